// A save cut short by SIGTERM or SIGHUP at any moment, from before it starts
// to after it ends: the painter's own save, with the terminal's own signal
// handlers and the rescue of a changed form, in a child process.  The test
// traces the child and stops it at each of the save's system calls, on the
// way in and on the way out, and sends the signal there; what the handlers
// see changes only at system calls and at the setting of the form's flag,
// so these moments are all the different ones there are.  Whatever the
// moment, the directory then holds either the old form file and a rescue
// file of the new form, or the new form file and no rescue file, and never
// a temporary file.

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "painter/form_file.hpp"
#include "painter/painter_state.hpp"
#include "painter/rescue.hpp"
#include "pc/terminal/signals.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/system_call_stops.hpp"
#include "tests/harness/temporary_directory.hpp"

namespace {

namespace fs = std::filesystem;

const std::string form_file = "FORM.SCR";
const std::string rescue_file = "RESCUE00.SCR";
const std::string old_form(8000, 'O');

// What the child tells once the save is over, one byte.
constexpr char saved = 's';
constexpr char not_saved = 'n';

std::string content_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> entries() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
}

std::string listing() {
    std::string text;
    for (const std::string& name : entries()) text += " " + name + " (" + std::to_string(fs::file_size(name)) + ")";
    return text;
}

painter::FormImage new_form() {
    painter::FormImage form{};
    form.screen_text.fill('N');
    form.screen_attributes.fill(0x07);
    form.screen_pictures.fill(' ');
    form.screen_field_names.fill(' ');
    painter::field_name_count(form) = 0;
    return form;
}

std::string file_image(const painter::FormImage& form) {
    std::string bytes;
    for (const painter::Layer* layer :
         {&form.screen_text, &form.screen_attributes, &form.screen_pictures, &form.screen_field_names})
        bytes.append(layer->begin(), layer->end());
    return bytes;
}

// The painter as far as a save needs it: a changed form kept for the rescue,
// the restore handlers on a terminal that is /dev/null.  Then it stops for
// the tracer, saves the form as FORM.SCR (the name prompt taken with Enter),
// tells, and waits for the signal.  Never returns.
[[noreturn]] void save_in_child(int to_parent) {
    // An ignored signal would stay ignored under the handlers.
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGHUP, SIG_DFL);
    harness::HeadlessSession session("Enter");
    auto state = std::make_unique<painter::PainterState>();
    state->form = new_form();
    state->modified_flag = 'Y';
    const std::string_view name = "FORM    ";
    std::copy(name.begin(), name.end(), state->screen_name.begin());
    const int terminal = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    pc::terminal::install_restore_handlers(terminal, termios{}, "", false);
    const auto rescue = painter::keep_form_on_abnormal_end(*state);
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(1);
    ::raise(SIGSTOP);
    const char byte = painter::save_form(*state) ? saved : not_saved;
    if (::write(to_parent, &byte, 1) != 1) ::_exit(1);
    for (;;) ::pause();
}

// One child, the signal sent at its system call stop number `at`, or at
// the first stop after it told that the save is over, whichever comes first.
harness::TracedEnd save_and_signal(int signal_number, int at) {
    std::array<int, 2> pipe{};
    if (::pipe2(pipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) save_in_child(pipe[1]);
    ::close(pipe[1]);
    const auto told_saved = [&pipe] {
        char byte = 0;
        return ::read(pipe[0], &byte, 1) == 1 && byte == saved;
    };
    const harness::TracedEnd end = harness::signal_at_system_call_stop(child, signal_number, at, told_saved);
    ::close(pipe[0]);
    return end;
}

enum class Outcome { old_file_and_rescue, new_file, neither };

Outcome outcome_in_directory() {
    const std::string new_image = file_image(new_form());
    const std::set<std::string> names = entries();
    if (names == std::set<std::string>{form_file, rescue_file} && content_of(form_file) == old_form &&
        content_of(rescue_file) == new_image)
        return Outcome::old_file_and_rescue;
    if (names == std::set<std::string>{form_file} && content_of(form_file) == new_image) return Outcome::new_file;
    return Outcome::neither;
}

// The child's end and what it left, in a fresh directory holding the old
// form file.
Outcome signal_at(int signal_number, int at, harness::TracedEnd& end) {
    harness::TemporaryDirectory directory("quorvane-save-signal");
    std::ofstream(form_file, std::ios::binary) << old_form;
    end = save_and_signal(signal_number, at);
    EXPECT_EQ(end.ended_by, signal_number);
    const Outcome outcome = outcome_in_directory();
    EXPECT_NE(outcome, Outcome::neither) << "left:" << listing();
    return outcome;
}

TEST(SaveCutBySignal, LeavesTheOldFileAndARescueOrTheNewFileAndNoTemporaryFile) {
    constexpr int after_the_save = std::numeric_limits<int>::max();
    for (const int signal_number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal_number));
        // The whole save first, to count its stops.
        harness::TracedEnd end;
        EXPECT_EQ(signal_at(signal_number, after_the_save, end), Outcome::new_file);
        ASSERT_TRUE(end.finished);
        const int stops = end.stops_passed;
        EXPECT_GT(stops, 20) << "the save was not stopped at its system calls";
        for (int at = 0; at < stops; ++at) {
            SCOPED_TRACE(testing::Message() << "at stop " << at << " of " << stops);
            const Outcome outcome = signal_at(signal_number, at, end);
            if (at == 0) {
                EXPECT_EQ(outcome, Outcome::old_file_and_rescue) << "before the save";
            }
        }
    }
}

}  // namespace
