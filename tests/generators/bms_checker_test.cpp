// The BMS source checker: sound source passes, and each rule it checks is
// caught where one line breaks it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bms_checker.hpp"

namespace generators_test {
namespace {

std::string continued(std::string text) {
    text.resize(71, ' ');
    return text + "X";
}

const std::vector<std::string> sound_lines = {
    continued("DEMO     DFHMSD TYPE=&SYSPARM,LANG=COBOL,TIOAPFX=YES,MODE=INOUT,"),
    "               STORAGE=AUTO,CTRL=(FREEKB,FRSET),TERM=3270,DATA=FIELD",
    "DEMO     DFHMDI SIZE=(24,80)",
    continued("         DFHMDF POS=(02,02),LENGTH=06,ATTRB=(ASKIP,NORM),"),
    "               INITIAL='It''s '",
    "NAME     DFHMDF POS=(02,09),LENGTH=10,ATTRB=(UNPROT,NORM)",
    // A value cut inside a doubled apostrophe, then where a blank stands in column 16.
    continued("         DFHMDF POS=(03,01),LENGTH=105,ATTRB=(ASKIP,BRT),"),
    continued("               INITIAL='" + std::string(46, 'A') + "'"),
    continued("               '" + std::string(55, 'B')),
    "                C&&'",
    continued("ABCDEFGHIJKLMNOPQRSTUVWXYZ-12 DFHMDF POS=(23,80),LENGTH=80,"),
    "               ATTRB=(NUM,BRT,IC,FSET)",
    "         DFHMSD TYPE=FINAL",
};

std::string source(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return bytes;
}

// The sound lines with line i (0-based) replaced, or removed when the text is empty.
std::vector<std::string> with(std::size_t i, const std::string& line) {
    auto lines = sound_lines;
    if (line.empty())
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    else
        lines[i] = line;
    return lines;
}

TEST(BmsChecker, SoundSourcePasses) {
    const auto faults = bms_source_faults(source(sound_lines));
    EXPECT_TRUE(faults.empty()) << faults.front();
    const auto statements = bms_statements(source(sound_lines));
    ASSERT_EQ(statements.size(), 7u);
    EXPECT_EQ(statements[4].operands.back(),
              "INITIAL='" + std::string(46, 'A') + "''" + std::string(55, 'B') + " C&&'");
    EXPECT_EQ(statements[5].label, "ABCDEFGHIJKLMNOPQRSTUVWXYZ-12");
}

TEST(BmsChecker, EachBrokenRuleIsFound) {
    const struct {
        const char* what;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"a record past column 72", source(with(5, sound_lines[5] + std::string(20, ' ') + "AB")), "past column 72"},
        {"a trailing blank", source(with(2, sound_lines[2] + " ")), "trailing blank"},
        {"a bare LF", source(sound_lines) + "\n", "does not end with CR LF"},
        {"a control character", source(with(4, "               INITIAL='It''s\x1A'")), "control character"},
        {"a label out of column 1", source(with(5, " NAME    DFHMDF POS=(02,09),LENGTH=10")),
         "macro name in column 2, not 10"},
        {"a long label run into the macro name", source(with(5, "CUSTOMERSDFHMDF POS=(02,09),LENGTH=10")),
         "among the fields"},
        {"two blanks before the operands", source(with(5, "NAME     DFHMDF  POS=(02,09),LENGTH=10")), "not one blank"},
        {"a blank among the operands", source(with(5, "NAME     DFHMDF POS=(02,09), LENGTH=10")),
         "a blank inside the operands"},
        {"a continuation in column 17", source(with(1, "                STORAGE=AUTO,DATA=FIELD")), "column 16"},
        {"a continuation with text in columns 1-15", source(with(1, "X              STORAGE=AUTO,DATA=FIELD")),
         "columns 1-15"},
        {"a continuation after the last operand", source(with(3, continued("         DFHMDF POS=(02,02),LENGTH=06"))),
         "no comma before it"},
        {"a continuation mark on the last record", source(with(12, continued("         DFHMSD TYPE=FINAL"))),
         "continuation mark on the last record"},
        {"an unclosed value", source(with(4, "               INITIAL='It''s ")), "not closed"},
        {"a mapset not for &SYSPARM", source(with(0, continued("DEMO     DFHMSD TYPE=MAP,LANG=COBOL,"))),
         "not DFHMSD TYPE=&SYSPARM"},
        {"a map without SIZE", source(with(2, "DEMO     DFHMDI LINE=1")), "without SIZE"},
        {"no map", source(with(2, "")), "the second statement is not DFHMDI"},
        {"a map among the fields", source(with(5, "NAME     DFHMDI SIZE=(24,80)")), "DFHMDI among the fields"},
        {"an END after the final macro", source(sound_lines) + "         END\r\n", "not DFHMSD TYPE=FINAL"},
        {"a final macro of another mapset", source(with(12, "OTHER    DFHMSD TYPE=FINAL")), "TYPE=FINAL label"},
        {"line 25", source(with(5, "NAME     DFHMDF POS=(25,09),LENGTH=10")), "inside the map"},
        {"column 0", source(with(5, "NAME     DFHMDF POS=(02,00),LENGTH=10")), "inside the map"},
        {"no POS", source(with(5, "NAME     DFHMDF LENGTH=10")), "inside the map"},
        {"LENGTH 0", source(with(5, "NAME     DFHMDF POS=(02,09),LENGTH=00")), "LENGTH of at least 1"},
        {"a field past the end of the map", source(with(5, "NAME     DFHMDF POS=(24,79),LENGTH=02")),
         "past the end of the map"},
        {"a value longer than LENGTH", source(with(4, "               INITIAL='It''s   '")), "longer than LENGTH"},
        {"a single apostrophe", source(with(4, "               INITIAL='It's'")), "single apostrophe"},
        {"a single ampersand", source(with(4, "               INITIAL='A&B'")), "single apostrophe or ampersand"},
        {"an unknown attribute", source(with(5, "NAME     DFHMDF POS=(02,09),LENGTH=10,ATTRB=(UNPROT,BLINK)")),
         "does not know: BLINK"},
        {"two protections", source(with(5, "NAME     DFHMDF POS=(02,09),LENGTH=10,ATTRB=(ASKIP,UNPROT)")),
         "two of one kind"},
        {"an operand this map does not use", source(with(5, "NAME     DFHMDF POS=(02,09),LENGTH=10,COLOR=RED")),
         "does not use: COLOR"},
        {"an empty operand", source(with(5, "NAME     DFHMDF POS=(02,09),,LENGTH=10")), "not KEYWORD=VALUE"},
        {"an operand twice", source(with(5, "NAME     DFHMDF POS=(02,09),LENGTH=10,LENGTH=10")), "LENGTH twice"},
        {"a mapset label of 8", source(with(0, continued("DEMODEMO DFHMSD TYPE=&SYSPARM,LANG=COBOL,"))),
         "mapset label \"DEMODEMO\""},
        {"a map label from a digit", source(with(2, "1DEMO    DFHMDI SIZE=(24,80)")), "map label \"1DEMO\""},
        {"a field label of 30", source(with(5, "ABCDEFGHIJKLMNOPQRSTUVWXYZ-123 DFHMDF POS=(02,09),LENGTH=10")),
         "1-29 characters"},
        {"a field label with _", source(with(5, "NA_ME    DFHMDF POS=(02,09),LENGTH=10")), "field label \"NA_ME\""},
        {"a field labelled as the map", source(with(5, "demo     DFHMDF POS=(02,09),LENGTH=10")), "demo twice"},
        {"two fields of one label",
         source(with(3, continued("NAME     DFHMDF POS=(02,02),LENGTH=06,ATTRB=(ASKIP,NORM),"))), "NAME twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto faults = bms_source_faults(c.bytes);
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        EXPECT_NE(all.find(c.fault), std::string::npos) << all;
    }
}

}  // namespace
}  // namespace generators_test
