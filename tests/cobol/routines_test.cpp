// ROUTINES.cob, compiled with the README's command and run without a
// terminal, calls every routine that needs none (and the screen routines,
// whose screen it reads back); each of its lines is one case.  And the
// command itself, when there is nothing to build.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/cobol/shell_command.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "tests/harness/tmux_session.hpp"

namespace {

using cobol_test::Outcome;
using cobol_test::run;

// "NAME: RC HEX" lines by name.
std::map<std::string, std::string> cases_of(const std::string& output) {
    std::map<std::string, std::string> cases;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        if (const std::size_t colon = line.find(": "); colon != std::string::npos)
            cases[line.substr(0, colon)] = line.substr(colon + 2);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return cases;
}

// Each case: its RETURN-CODE, then the bytes it left (cells are character
// and attribute).  91: too few arguments; 92: an argument too short; 93: no
// terminal for a key.  A refused call leaves the bytes as they were.
const std::map<std::string, std::string> expected = {
    {"CLEAR-SCREEN", "00 20072007"},
    {"DISPLAY-WINDOW ROW 3", "00 2007411E421E2007"},
    {"DISPLAY-WINDOW ROW 4", "00 2007437044702007"},
    {"DISPLAY-WINDOW SHORT CELLS", "92 20072007"},
    {"DISPLAY-WINDOW CLIPPED", "00 2007411E2007"},
    {"COLOR-STRING ROW 10", "00 2007304F314F324F334F344F"},
    {"COLOR-STRING ROW 11", "00 354F364F374F384F394F2007"},
    {"COLOR-STRING SHORT CHARS", "92 2007"},
    {"COLOR-STRING NO ATTRS", "91 2007"},
    {"COLOR-STRING SHORT ATTRS", "92 2007"},
    {"SHADOW-WINDOW ROW 10", "00 200730073107324F"},
    {"DISPLAY-CHAR-A-NC", "00 4117411741172007"},
    {"HIGHLIGHT-SCREEN", "00 411F411F411F200F"},
    {"SCROLL-WINDOW-DOWN", "00 20702070411F200F"},
    {"SCROLL-WINDOW-UP", "00 20072007411F200F"},
    {"SAVE-SCREEN SHORT", "92 7373"},
    {"SAVE-SCREEN 3999", "92 7373"},
    {"RESTORE-SCREEN 3999", "92 20072007411F200F"},
    {"RESTORE-SCREEN", "00 21072107"},
    {"DISSOLVE-SCREEN", "00 20072007"},
    {"SIL-FILE MISSING", "01 20072007"},
    {"SIL-FILE SHORT NAME", "92 20072007"},
    {"READ-CHAR-NW", "00 0000"},
    {"READ-CHAR-W", "93 6B6B"},
    {"KEYBOARD-STATUS", "00 4E4E4E4E4E4E4E4E"},
    {"KEYBOARD-STATUS SHORT", "92 73737373"},
    {"MONITOR-TYPE", "00 56474120"},
    {"SET-CURSOR-POS MISSING COL", "91 2007"},
    {"DISABLE-BLINKING", "00 2007"},
    {"ENABLE-BLINKING", "00 2007"},
    {"CURSOR-OFF", "00 2007"},
    {"CREATE-FILE", "00 00"},
    {"OPEN-FILE FOR WRITING", "00 00"},
    {"WRITE-FILE2", "00 000500"},
    {"WRITE-FILE2 SHORT DATA", "92 1E6173"},
    {"CLOSE-FILE", "00 00"},
    {"FIND-FILE FIRST", "00 00412E534352002020202020202000000005"},
    {"FIND-FILE NEXT", "00 0172"},
    {"FIND-FILE NO RECORD", "91 73"},
    {"READ-FILE2", "00 00050048454C4C4F2A2A2A2A2A"},
    {"READ-FILE2 AT END", "00 000000"},
    {"READ-FILE2 SHORT DATA", "92 1E617373737373"},
    {"OPEN-FILE SHORT NAME", "92 270F73"},
    {"OPEN-FILE AFTER DELETE", "00 02"},
    {"GET-ENVIRONMENT", "00 51554F5256414E455F544553543D59455300"},
    {"GET-ENVIRONMENT SHORT DATA", "92 6565"},
    {"HEX-CHARACTER 0E", "00 0E3045"},
    {"HEX-CHARACTER FF", "00 FF4646"},
    {"HEX-CHARACTER SHORT FIELD", "92 FF4646"},
    {"HEX-CONVERT 4E", "00 4E3445"},
    {"HEX-CONVERT 1a", "00 3A3161"},
    {"UPPER-CASE 7", "00 4142432D58595A"},
    {"UPPER-CASE 3", "00 4142432D58797A"},
    {"UPPER-CASE SHORT TEXT", "92 6162632D58797A"},
    {"AND-NUMBERS 0017 000F", "00 0007"},
    {"AND-NUMBERS NO RESULT", "91 0007"},
    {"DATA-LENGTH AB  D", "00 05"},
    {"DATA-LENGTH AB", "00 02"},
    {"DATA-LENGTH EMPTY", "00 00"},
    {"DATA-LENGTH SHORT TEXT", "92 00"},
    {"SND-THUD", "00 2007"},
    // The key, the text and two cells of row 24: nothing shown, nothing changed.
    {"READ-STRING NO TERMINAL", "93 6B6B544558542020202020072007"},
    {"READ-STRING SHORT TEXT", "92 6B6B544558542020202020072007"},
    {"READ-STRING NO TEXT", "91 6B6B544558542020202020072007"},
    // The key, the current field, the texts and two cells where field 1 lies.
    {"READ-MAP NO TERMINAL", "93 6B6B014142436465666720072007"},
    {"READ-MAP SHORT TABLE", "92 6B6B014142436465666720072007"},
    {"READ-MAP SHORT TEXTS", "92 6B6B014142436465666720072007"},
    {"READ-MAP NO TEXTS", "91 6B6B014142436465666720072007"},
};

TEST(CobolRoutines, EveryCallWithoutATerminal) {
    harness::TemporaryDirectory directory("cobol-test");
    const Outcome compiled =
        run(harness::cobol_compile_command() + " " + harness::shell_quote(COBOL_TEST_DIR "/ROUTINES.cob") +
            " -I " + harness::shell_quote(COBOL_TEST_DIR) + " -o routines");
    ASSERT_EQ(compiled.exit_code, 0) << compiled.output;

    // A session of its own has no controlling terminal; the environment
    // holds one variable, which the environment case reads back.
    const Outcome ran = run("setsid -w env -i QUORVANE_TEST=YES ./routines");
    ASSERT_EQ(ran.exit_code, 0) << ran.output;
    const auto cases = cases_of(ran.output);
    for (const auto& [name, result] : expected) {
        const auto found = cases.find(name);
        if (found == cases.end())
            ADD_FAILURE() << name << ": not run";
        else
            EXPECT_EQ(found->second, result) << name;
    }
    EXPECT_EQ(cases.size(), expected.size()) << ran.output;
}

// The compile command builds the library first, and a build with nothing
// to do says nothing: the second of two compiles prints nothing at all.
TEST(CobolCompile, SaysNothingWhenThereIsNothingToBuild) {
    const std::string command = harness::cobol_compile_command() + " " +
                                harness::shell_quote(COBOL_TEST_DIR "/ROUTINES.cob") + " -fsyntax-only -I " +
                                harness::shell_quote(COBOL_TEST_DIR);
    const Outcome first = run(command);
    ASSERT_EQ(first.exit_code, 0) << first.output;
    const Outcome second = run(command);
    EXPECT_EQ(second.exit_code, 0);
    EXPECT_EQ(second.output, "");
}

}  // namespace
