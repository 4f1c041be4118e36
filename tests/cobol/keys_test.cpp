// KEYS.cob, compiled with the README's command and run in a real terminal:
// the routines that wait for keys, the cursor routines, the field input and
// the map input, driven with typed keys.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness/tmux_session.hpp"

namespace {

using namespace std::chrono_literals;

std::string cursor(const harness::TmuxSession& session) {
    return session.tmux("display-message -p -t test '#{cursor_x},#{cursor_y},#{cursor_flag}'");
}

TEST(CobolKeys, TheRoutinesThatWaitForKeysInATerminal) {
    char pattern[] = "/tmp/cobol-keys-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string directory = pattern;
    const std::string dir = harness::shell_quote(COBOL_TEST_DIR);
    harness::TmuxSession session(harness::cobol_compile_command() + " -I " + dir + " " + dir +
                                     "/KEYS.cob -o keys && ./keys; echo EXITED $?; sleep 60",
                                 directory);

    // Each step: the program shows it, then takes these keys.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"STEP 1", "F1"},
        {"STEP 2", "z"},
        {"STEP 3", "a"},
        {"STEP 4", "a"},
        {"STEP 5", "Escape"},
        {"STEP 6", "y"},
        {"STEP 7", "-l HELLO"},
    };
    for (const auto& [step, keys] : steps) {
        // The first step may wait for the library to be built.
        ASSERT_TRUE(session.wait_for(step, step == "STEP 1" ? 300s : 5s)) << session.screen();
        // The cursor where it was put and shown, then hidden.
        if (step == "STEP 3") {
            EXPECT_EQ(cursor(session), "5,20,1\n");
        } else if (step == "STEP 4") {
            const std::string hidden = cursor(session);
            EXPECT_EQ(hidden.substr(hidden.rfind(',')), ",0\n") << hidden;
        }
        session.keys(keys);
    }
    ASSERT_TRUE(session.wait_for("HELLO", 5s)) << session.screen();
    session.keys("Enter");
    ASSERT_TRUE(session.wait_for("STEP 8", 5s)) << session.screen();
    session.keys("-l XY");
    session.keys("Tab");
    session.keys("-l Z");
    ASSERT_TRUE(session.wait_for("Zefg", 5s)) << session.screen();
    session.keys("F1");
    ASSERT_TRUE(session.wait_for("STEP 9", 5s)) << session.screen();

    // The case, RETURN-CODE, and what it left: a key is character and scan
    // code; the field input's key, offset and text.
    const std::vector<std::string> lines = {
        "READ-CHAR-W: 00 003B",
        "READ-CHAR-NW: 00 7A2C",
        "READ-CHAR-NW NO KEY: 00 0000",
        "KEYBOARD-STATUS: 00 4E4E4E4E4E4E4E4E",
        "READ-STRING ESC: 00 1B01004142432020202020",
        "READ-STRING ANSWER: 00 7915017920202020202020",
        "READ-STRING ENTER: 00 0D1C0548454C4C4F202020",
        // The map input's key, current field and texts.
        "READ-MAP: 00 003B025859435A656667",
    };
    const std::string screen = session.screen();
    for (const std::string& line : lines)
        EXPECT_NE(screen.find(line + "\n"), std::string::npos) << line << "\n" << screen;

    session.keys("x");
    ASSERT_TRUE(session.wait_for("EXITED 0", 5s)) << session.screen();
    EXPECT_FALSE(session.alternate_screen());
    std::filesystem::remove_all(directory);
}

}  // namespace
