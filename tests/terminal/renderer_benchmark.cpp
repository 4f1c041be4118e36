// How many bytes the renderer writes to the terminal for typical changes of
// the screen, and how that compares with the UTF-8 bytes of the glyphs that
// changed.  Each case renders two frames in turn, so that every render after
// the first is the change from one to the other.  Argument truecolor: 0 the
// 16 ANSI colours, 1 the exact PC colours.
//
// Counters per render: bytes written, glyph_bytes (the UTF-8 bytes of the
// changed cells' glyphs) and ratio = bytes / glyph_bytes.

#include <cstdint>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "pc/cp437.hpp"
#include "pc/terminal/renderer.hpp"

namespace {

using pc::terminal::Frame;
using pc::terminal::Renderer;
using pc::terminal::RendererOptions;

constexpr int cells = pc::screen_rows * pc::screen_columns;

Frame blank_screen() {
    Frame frame;
    for (int cell = 0; cell < cells; ++cell) {
        frame.cells[cell * 2] = ' ';
        frame.cells[cell * 2 + 1] = 0x07;
    }
    frame.cursor_row = 24;
    return frame;
}

void set(Frame& frame, int cell, std::uint8_t character, std::uint8_t attribute) {
    frame.cells[cell * 2] = character;
    frame.cells[cell * 2 + 1] = attribute;
}

std::size_t changed_glyph_bytes(const Frame& from, const Frame& to) {
    std::size_t bytes = 0;
    for (int cell = 0; cell < cells; ++cell) {
        if (from.cells[cell * 2] != to.cells[cell * 2] || from.cells[cell * 2 + 1] != to.cells[cell * 2 + 1])
            bytes += pc::cp437_glyph_utf8(to.cells[cell * 2]).size();
    }
    return bytes;
}

void render_in_turn(benchmark::State& state, const Frame& a, const Frame& b) {
    Renderer renderer(RendererOptions{state.range(0) != 0});
    renderer.render(a);
    const std::size_t glyphs_to_b = changed_glyph_bytes(a, b);
    const std::size_t glyphs_to_a = changed_glyph_bytes(b, a);
    std::size_t bytes = 0, glyph_bytes = 0;
    bool to_b = true;
    for (auto _ : state) {
        const std::string out = renderer.render(to_b ? b : a);
        benchmark::DoNotOptimize(out.data());
        bytes += out.size();
        glyph_bytes += to_b ? glyphs_to_b : glyphs_to_a;
        to_b = !to_b;
    }
    using benchmark::Counter;
    state.counters["bytes"] = Counter(static_cast<double>(bytes), Counter::kAvgIterations);
    state.counters["glyph_bytes"] = Counter(static_cast<double>(glyph_bytes), Counter::kAvgIterations);
    state.counters["ratio"] = glyph_bytes ? static_cast<double>(bytes) / static_cast<double>(glyph_bytes) : 0.0;
}

// A letter typed into a field in the middle of the screen.
void one_cell(benchmark::State& state) {
    Frame a = blank_screen(), b = blank_screen();
    set(a, 12 * 80 + 40, 'A', 0x1F);
    set(b, 12 * 80 + 40, 'B', 0x1F);
    render_in_turn(state, a, b);
}

// A status line rewritten: every glyph of row 12 changes, the attribute stays.
void one_row(benchmark::State& state) {
    Frame a = blank_screen(), b = blank_screen();
    for (int column = 0; column < 80; ++column) {
        set(a, 12 * 80 + column, static_cast<std::uint8_t>(column), 0x70);
        set(b, 12 * 80 + column, static_cast<std::uint8_t>(column + 1), 0x70);
    }
    render_in_turn(state, a, b);
}

// Every glyph of the screen changes, all in one attribute; the glyphs run
// through all 256 codes.
void full_screen_one_attribute(benchmark::State& state) {
    Frame a = blank_screen(), b = blank_screen();
    for (int cell = 0; cell < cells; ++cell) {
        set(a, cell, static_cast<std::uint8_t>(cell), 0x1F);
        set(b, cell, static_cast<std::uint8_t>(cell + 1), 0x1F);
    }
    render_in_turn(state, a, b);
}

// Every glyph and every attribute of the screen changes, and each cell's
// attribute differs from its neighbour's: an SGR before every glyph.
void full_screen_attribute_per_cell(benchmark::State& state) {
    Frame a = blank_screen(), b = blank_screen();
    std::mt19937 random(1987);
    std::uint8_t last_a = 0, last_b = 0;
    for (int cell = 0; cell < cells; ++cell) {
        std::uint8_t attribute_a, attribute_b;
        do attribute_a = static_cast<std::uint8_t>(random()); while (attribute_a == last_a);
        do attribute_b = static_cast<std::uint8_t>(random()); while (attribute_b == last_b || attribute_b == attribute_a);
        set(a, cell, static_cast<std::uint8_t>(cell), attribute_a);
        set(b, cell, static_cast<std::uint8_t>(cell + 1), attribute_b);
        last_a = attribute_a;
        last_b = attribute_b;
    }
    render_in_turn(state, a, b);
}

BENCHMARK(one_cell)->ArgName("truecolor")->Arg(0)->Arg(1);
BENCHMARK(one_row)->ArgName("truecolor")->Arg(0)->Arg(1);
BENCHMARK(full_screen_one_attribute)->ArgName("truecolor")->Arg(0)->Arg(1);
BENCHMARK(full_screen_attribute_per_cell)->ArgName("truecolor")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
