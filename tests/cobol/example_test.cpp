// The example program examples/ORDER.cob and its files.  The files are what
// the tools write today: the two forms, FENTAK's screen image of ORDER and
// HOBLIN's window tables of HINT.  Built with the README's command and run
// in a real terminal, the program shows the order form exactly as the
// painter shows it, takes a name into its field and ends on a key.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "generators/screen_image/screen_image.hpp"
#include "generators/window/window_file.hpp"
#include "tests/cobol/shell_command.hpp"
#include "tests/generators/test_form.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "tests/harness/tmux_session.hpp"

namespace {

using namespace std::chrono_literals;
using generators_test::TestForm;
namespace fs = std::filesystem;

const std::string box_top = "\xC9" + std::string(58, '\xCD') + "\xBB";
const std::string box_bottom = "\xC8" + std::string(58, '\xCD') + "\xBC";
const std::string box_side = "\xBA";

// An order entry screen in a double-lined blue box: form rows 2 to 12,
// columns 11 to 70, with the field CUSTOMER-NAME at row 5, column 25.
TestForm order_form() {
    TestForm form("ORDER");
    form.paint(2, 11, box_top, 0x1F).paint(2, 34, " Order entry ", 0x1E);
    for (int row = 3; row <= 11; ++row)
        form.paint(row, 11, box_side, 0x1F).paint(row, 12, std::string(58, ' '), 0x17).paint(row, 70, box_side, 0x1F);
    form.paint(12, 11, box_bottom, 0x1F);
    form.paint(5, 14, "Customer:", 0x17).paint(5, 25, std::string(20, ' '), 0x70);
    form.picture(5, 25, std::string(20, 'X')).name_field(5, 25, "CUSTOMER-NAME");
    form.paint(7, 14, "Ordered:", 0x17).paint(7, 25, "31.12.2026", 0x1B);
    form.paint(9, 14, "\x10 Status:", 0x17).paint(9, 25, "open \xFB", 0x1A);
    return form.mark(2, 11, 12, 70);
}

// A single-lined red window with the hint: form rows 15 to 17, columns 21 to 60.
TestForm hint_form() {
    TestForm form("HINT");
    form.paint(15, 21, "\xDA" + std::string(38, '\xC4') + "\xBF", 0x4F);
    form.paint(16, 21, "\xB3", 0x4F).paint(16, 22, " Type a name, Enter, then any key.    ", 0x4E);
    form.paint(16, 60, "\xB3", 0x4F);
    form.paint(17, 21, "\xC0" + std::string(38, '\xC4') + "\xD9", 0x4F);
    return form.mark(15, 21, 17, 60);
}

std::string form_file(const TestForm& form) {
    std::string bytes;
    for (const auto* layer : {&form.text, &form.attributes, &form.pictures, &form.field_names})
        bytes.append(layer->begin(), layer->end());
    return bytes;
}

TEST(Example, TheFilesAreWhatTheToolsWrite) {
    harness::TemporaryDirectory directory("cobol-example");
    TestForm order = order_form();
    generators_test::run_module(screen_image::generator_entry, order, "F3");
    TestForm hint = hint_form();
    generators_test::run_module(window_file::generator_entry, hint, "F3");
    generators_test::expect_golden("ORDER.SCR", form_file(order));
    generators_test::expect_golden("HINT.SCR", form_file(hint));
    generators_test::expect_golden("ORDER.SIF", generators_test::read_file("ORDER.SIF"));
    generators_test::expect_golden("HINT.WSS", generators_test::read_file("HINT.WSS"));
}

// A fresh directory with the example's files; removed when done.
struct ExampleDirectory {
    std::string path;
    ExampleDirectory() {
        char pattern[] = "/tmp/cobol-example-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) return;
        path = pattern;
        for (const char* name : {"ORDER.cob", "ORDER.SCR", "HINT.SCR", "ORDER.SIF", "HINT.WSS"})
            fs::copy_file(fs::path(EXAMPLES_DIR) / name, fs::path(path) / name);
    }
    ~ExampleDirectory() {
        if (!path.empty()) fs::remove_all(path);
    }
};

// Screen rows 1 to 11 (the order form) with their colours.
std::string form_rows(const harness::TmuxSession& session) {
    const std::string screen = session.screen_as_seen();
    const std::size_t start = screen.find('\n') + 1;
    std::size_t end = start;
    for (int row = 1; row <= 11; ++row) end = screen.find('\n', end) + 1;
    return screen.substr(start, end - start);
}

TEST(Example, InATerminalItShowsTheFormAsThePainterDoes) {
    const ExampleDirectory directory;
    ASSERT_FALSE(directory.path.empty());

    std::string painted;
    {
        harness::TmuxSession painter(harness::run_command() + "; sleep 60", directory.path);
        ASSERT_TRUE(harness::pass_painter_title(painter, 300s)) << painter.screen();
        painter.keys("M-F3");
        ASSERT_TRUE(painter.wait_for("Load Form: [NEW", 5s)) << painter.screen();
        painter.keys("-l ORDER");
        painter.keys("Enter");
        ASSERT_TRUE(painter.wait_for("Screen:ORDER", 5s)) << painter.screen();
        painted = form_rows(painter);
    }
    EXPECT_NE(painted.find("Order entry"), std::string::npos) << painted;
    EXPECT_NE(painted.find("\u2554"), std::string::npos) << painted;  // the box's corner

    harness::TmuxSession session(harness::cobol_compile_command() +
                                     " ORDER.cob && ./ORDER; echo EXITED $?; stty -a; sleep 60",
                                 directory.path);
    // The first run may build the library.
    ASSERT_TRUE(session.wait_for("Type a name, Enter, then any key.", 300s)) << session.screen();
    EXPECT_EQ(form_rows(session), painted);
    const std::string before = session.screen_with_colours();

    session.keys("-l 'Ada Lovelace'");
    ASSERT_TRUE(session.wait_for("Customer:  Ada Lovelace", 5s)) << session.screen();
    session.keys("Enter");
    // After Enter the field shows in its after attribute.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (session.screen_with_colours() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    EXPECT_NE(session.screen_with_colours(), before);
    EXPECT_FALSE(session.wait_for("EXITED", 200ms)) << "ended before its key";

    session.keys("x");
    ASSERT_TRUE(session.wait_for("EXITED 0", 5s)) << session.screen();
    EXPECT_FALSE(session.alternate_screen());
    const std::string after = session.screen();
    // Cooked mode again: stty tells "icanon" and "echo", not "-icanon" and "-echo".
    EXPECT_NE(after.find(" icanon "), std::string::npos) << after;
    EXPECT_NE(after.find(" echo "), std::string::npos) << after;
}

// Ended by a signal while it waits in its field, the program gives the
// terminal back too.
TEST(Example, ASignalGivesTheTerminalBack) {
    const ExampleDirectory directory;
    ASSERT_FALSE(directory.path.empty());
    harness::TmuxSession session(harness::cobol_compile_command() +
                                     " ORDER.cob && sh -c 'echo $$ > ORDER.pid; exec ./ORDER';"
                                     " echo EXITED $?; stty -a; sleep 60",
                                 directory.path);
    ASSERT_TRUE(session.wait_for("Type a name, Enter, then any key.", 300s)) << session.screen();
    ASSERT_TRUE(session.alternate_screen());
    const pid_t pid = std::stoi(generators_test::read_file(fs::path(directory.path) / "ORDER.pid"));
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    // libcob's own handler ends the program after ours, closing its files
    // (status 15 here), where a plain program ends by the signal (143).
    ASSERT_TRUE(session.wait_for("EXITED 1", 5s)) << session.screen();
    EXPECT_EQ(session.screen().find("EXITED 0"), std::string::npos) << session.screen();
    EXPECT_FALSE(session.alternate_screen());
    const std::string after = session.screen();
    EXPECT_NE(after.find(" icanon "), std::string::npos) << after;
    EXPECT_NE(after.find(" echo "), std::string::npos) << after;
}

// A copy of the program that goes wrong says which call failed and ends
// with that call's RETURN-CODE.  Without a terminal the field input cannot
// wait for a key (93); with a name item shorter than 70 characters the open
// does not fit (92) and leaves FILE-STATUS at 0, which must not pass for an
// open file.
TEST(Example, ACallThatFailsIsNamedWithItsReturnCode) {
    struct Case {
        const char* copy;
        std::string changed_from, changed_to;  // in ORDER.cob
        std::string message;
        int exit_code;
    };
    const Case cases[] = {
        {"as it is", "", "", "ORDER: __KEY-READ-STRING handed back RETURN-CODE 93", 93},
        {"with a short name item", "SIF-NAME                 PIC X(70)", "SIF-NAME                 PIC X(12)",
         "ORDER: __FLE_OPEN_FILE handed back RETURN-CODE 92", 92},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        const ExampleDirectory directory;
        ASSERT_FALSE(directory.path.empty());
        const fs::path source = fs::path(directory.path) / "ORDER.cob";
        if (!c.changed_from.empty()) {
            std::string text = generators_test::read_file(source);
            const std::size_t at = text.find(c.changed_from);
            ASSERT_NE(at, std::string::npos) << c.changed_from;
            text.replace(at, c.changed_from.size(), c.changed_to);
            std::ofstream(source, std::ios::binary) << text;
        }
        const std::string in_directory = "cd " + harness::shell_quote(directory.path) + " && ";
        const auto compiled = cobol_test::run(in_directory + harness::cobol_compile_command() + " ORDER.cob");
        ASSERT_EQ(compiled.exit_code, 0) << compiled.output;
        // A session of its own: no controlling terminal.
        const auto ran = cobol_test::run(in_directory + "setsid -w ./ORDER");
        EXPECT_EQ(ran.exit_code, c.exit_code) << ran.output;
        EXPECT_NE(ran.output.find(c.message), std::string::npos) << ran.output;
    }
}

}  // namespace
