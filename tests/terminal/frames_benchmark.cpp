// What whole painter steps cost at the terminal: the painter driven headless
// through the terminal front end into a stand-in terminal that counts every
// byte, frame and system call.  Each step is the difference between a run
// with its keys and a run without them.  Beside its bytes stands the
// shortest stream for the same changes of the screen, key by key as the
// user sees them (a model: the shortest cursor movement and SGR before each
// cell whose look changed, its glyph's bytes, and the cursor put where it
// goes).  Argument erase: 1 a terminal that erases in the background colour
// (and says so), 0 one that does not.
//
// Counters: bytes, frames, shortest, ratio = bytes / shortest, and for the
// keys in the data mode system_calls per key.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "painter/form_file.hpp"
#include "pc/cp437.hpp"
#include "pc/machine.hpp"
#include "pc/terminal/rendition.hpp"
#include "tests/harness/painter_run.hpp"
#include "tests/harness/terminal_stand_in.hpp"

namespace {

namespace fs = std::filesystem;
using pc::terminal::Frame;
using Keys = std::vector<std::string>;

// What xterm sends for the keys.
const std::string enter = "\r", down = "\x1b[B", up = "\x1b[A", right = "\x1b[C";
const std::string f2 = "\x1bOQ", f4 = "\x1bOS", alt_f3 = "\x1b[1;3R", alt_f5 = "\x1b[15;3~";

Keys operator+(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Keys times(const std::string& key, int n) { return Keys(static_cast<std::size_t>(n), key); }
Keys typed(const std::string& text) {
    Keys keys;
    for (const char c : text) keys.emplace_back(1, c);
    return keys;
}

struct Outcome {
    std::size_t bytes = 0;
    int frames = 0;
    long system_calls = 0;
    Frame screen;
};

// The painter from its start until the keys are used up, before it lets the
// terminal go.
Outcome run_painter(const Keys& keys, bool erases) {
    pc::machine().reset();
    auto terminal = std::make_shared<harness::StandInTerminal>();
    terminal->erases_in_background = erases;
    terminal->input.assign(keys.begin(), keys.end());
    pc::machine().attach(harness::front_end_on(terminal));
    harness::run_painter_until_keys_run_out();
    Outcome outcome{terminal->bytes_written(), 0, terminal->system_calls, pc::terminal::capture(pc::machine().video)};
    for (const auto& write : terminal->writes) outcome.frames += write.find_first_not_of('\a') != std::string::npos;
    pc::machine().attach(nullptr);
    return outcome;
}

std::size_t digits(int n) { return n >= 10 ? 2 : 1; }

// The shortest bytes of a move from one cell to another: CUP to another
// row, along a row CHA, CUF or the cells in between written again.
std::size_t move_bytes(int row_at, int column_at, int row, int column) {
    if (row == row_at && column == column_at) return 0;
    const std::size_t cup = column == 0 ? 3 + digits(row + 1) : 4 + digits(row + 1) + digits(column + 1);
    if (row != row_at) return cup;
    std::size_t best = std::min(cup, 3 + digits(column + 1));
    if (column > column_at) best = std::min({best, 3 + digits(column - column_at), std::size_t(column - column_at)});
    return best;
}

pc::terminal::Look look_at(const Frame& frame, int cell) {
    return pc::terminal::look_of(frame.cells[cell * 2], frame.cells[cell * 2 + 1], frame.monochrome,
                                 frame.blink_enabled);
}

// The shortest bytes that take the terminal from one screen to the other,
// the cursor and the pen where the first screen left them: before each
// cell whose look changed the shortest move to it and the SGR of its
// colours where they change, its glyph, then the cursor to its place.
std::size_t shortest_stream(const Frame& from, const Frame& to) {
    std::size_t bytes = 0;
    std::optional<pc::terminal::Rendition> pen;
    int row_at = from.cursor_row, column_at = from.cursor_column;
    for (int cell = 0; cell < 2000; ++cell) {
        const auto look = look_at(to, cell);
        if (pc::terminal::looks_alike(look_at(from, cell), look)) continue;
        const int row = cell / 80, column = cell % 80;
        bytes += move_bytes(row_at, column_at, row, column);
        std::string sgr;
        if (pen) pc::terminal::append_sgr(sgr, pen, look.rendition, false);
        bytes += sgr.size() + pc::cp437_glyph_utf8(look.glyph).size();
        pen = look.rendition;
        row_at = row;
        column_at = column + 1;
    }
    return bytes + move_bytes(row_at, column_at, to.cursor_row, to.cursor_column);
}

// The shortest stream of a step as the user sees it: the screen after each
// of its keys from the screen before it, summed.
std::size_t shortest_key_by_key(const Keys& before, const Keys& step, const Frame& screen_before, bool erases) {
    std::size_t bytes = 0;
    Frame seen = screen_before;
    Keys keys = before;
    for (const std::string& key : step) {
        keys.push_back(key);
        const Frame next = run_painter(keys, erases).screen;
        bytes += shortest_stream(seen, next);
        seen = next;
    }
    return bytes;
}

void report(benchmark::State& state, const Keys& before, const Keys& step) {
    const bool erases = state.range(0) != 0;
    Outcome without{}, with{};
    for (auto _ : state) {
        without = run_painter(before, erases);
        with = run_painter(before + step, erases);
    }
    const std::size_t bytes = with.bytes - without.bytes;
    const std::size_t shortest = shortest_key_by_key(before, step, without.screen, erases);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["frames"] = with.frames - without.frames;
    state.counters["shortest"] = static_cast<double>(shortest);
    state.counters["ratio"] = static_cast<double>(bytes) / static_cast<double>(shortest);
}

const Keys title = {enter};

// 24 rows of text, then back to the top of the form.
Keys text_form() {
    Keys keys = title;
    for (int row = 1; row <= 24; ++row)
        keys = keys + typed("Row " + std::to_string(row) + ": customer name and address, amount due") + Keys{enter};
    return keys + times(up, 24);
}

// 21 rows of pictures, painted in the data mode, back in the text mode.
Keys dense_form() {
    Keys keys = title + Keys{f2};
    for (int row = 1; row <= 21; ++row)
        keys = keys + typed("XXXXXXXXXXXXXXXX 999999 XXXXXXXXXX 99/99/99 ZZZ,ZZ9.99") + Keys{enter};
    return keys + Keys{f2};
}

// Twelve form files in the directory the painter works in, for the life of
// the object: 8000 bytes each, all stamped with one time, so that the list
// shows the same lines in every run.
class TwelveForms {
public:
    TwelveForms() {
        std::tm stamp{};
        stamp.tm_year = 2024 - 1900;
        stamp.tm_mon = 3 - 1;
        stamp.tm_mday = 1;
        stamp.tm_hour = 10;
        stamp.tm_min = 30;
        stamp.tm_isdst = -1;
        const std::time_t time = std::mktime(&stamp);
        const timespec times[2] = {{time, 0}, {time, 0}};
        for (int i = 1; i <= count; ++i) {
            const std::string name = form_name(i);
            std::ofstream(name, std::ios::binary) << std::string(painter::form_file_bytes, ' ');
            ::utimensat(AT_FDCWD, name.c_str(), times, 0);
        }
    }
    ~TwelveForms() {
        for (int i = 1; i <= count; ++i) fs::remove(form_name(i));
    }
    TwelveForms(const TwelveForms&) = delete;
    TwelveForms& operator=(const TwelveForms&) = delete;

private:
    static constexpr int count = 12;
    static std::string form_name(int i) {
        char name[16];
        std::snprintf(name, sizeof name, "FORM%02d.SCR", i);
        return name;
    }
};

void start_up_to_the_title(benchmark::State& state) {
    // Against the screen of a terminal just cleared.
    Outcome empty{};
    for (auto _ : state) empty = run_painter({}, state.range(0) != 0);
    Frame blank;
    for (std::size_t i = 0; i < blank.cells.size(); i += 2) {
        blank.cells[i] = ' ';
        blank.cells[i + 1] = 0x07;
    }
    const std::size_t shortest = shortest_stream(blank, empty.screen);
    state.counters["bytes"] = static_cast<double>(empty.bytes);
    state.counters["frames"] = empty.frames;
    state.counters["shortest"] = static_cast<double>(shortest);
    state.counters["ratio"] = static_cast<double>(empty.bytes) / static_cast<double>(shortest);
}

void type_one_character(benchmark::State& state) { report(state, title + typed("Hello"), typed("!")); }
void cursor_right(benchmark::State& state) { report(state, title + typed("Hello"), {right}); }
void scroll_the_view_one_row(benchmark::State& state) { report(state, text_form() + times(down, 20), {down}); }
void the_file_list_pops_up(benchmark::State& state) {
    const TwelveForms forms;
    report(state, title + Keys{alt_f3}, {f2});
}
void zarke_both_on_a_dense_form(benchmark::State& state) {
    report(state, dense_form(), {alt_f5, f2, enter, enter, f4});
}

// System calls per key of the data mode on the dense form.
void data_mode_keys(benchmark::State& state) {
    constexpr int keys = 20;
    const Keys before = dense_form() + Keys{f2};
    const bool erases = state.range(0) != 0;
    Outcome without{}, with{};
    for (auto _ : state) {
        without = run_painter(before, erases);
        with = run_painter(before + times(right, keys), erases);
    }
    state.counters["system_calls"] = static_cast<double>(with.system_calls - without.system_calls) / keys;
    state.counters["frames"] = static_cast<double>(with.frames - without.frames) / keys;
    state.counters["bytes"] = static_cast<double>(with.bytes - without.bytes) / keys;
}

#define STEP(name) BENCHMARK(name)->ArgName("erase")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)
STEP(type_one_character);
STEP(cursor_right);
STEP(scroll_the_view_one_row);
STEP(the_file_list_pops_up);
STEP(start_up_to_the_title);
STEP(zarke_both_on_a_dense_form);
STEP(data_mode_keys);

}  // namespace

int main(int argc, char** argv) {
    // The 16 colours, whatever the terminal the benchmark runs in; ZARKE from
    // beside the benchmark, found in the directory the painter works in.
    ::unsetenv("COLORTERM");
    const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    const fs::path directory = fs::temp_directory_path() / ("frames-benchmark-" + std::to_string(::getpid()));
    fs::create_directories(directory);
    fs::copy_file(bin / "ZARKE.EXE", directory / "ZARKE.EXE", fs::copy_options::overwrite_existing);
    fs::current_path(directory);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::current_path(bin);
    fs::remove_all(directory);
    return 0;
}
