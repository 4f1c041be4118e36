// ZARKE's Screen Section: the golden files of the fixture form, and the
// entries of literals and fields.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cobol_compiler.hpp"
#include "generators/core/working_storage.hpp"
#include "generators/screen_section/screen_section.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

const Entry zarke = screen_section::generator_entry;

// The cast makes the count unsigned, so a count below zero would ask for an enormous string;
// callers pass small positive counts.
std::string times(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }

// Gives each test its own directory object and one helper, section, that runs the module and hands
// back the screen records. Generated files are read back by bare names, so they are looked up in
// the current directory.
class ScreenSection : public ::testing::Test {
protected:
    harness::TemporaryDirectory directory{"generators-test"};

    // The Screen Section records of a form, from column 8 on.
    std::vector<std::string> section(TestForm& form, const char* key = "F3") {
        // Only the first letter of the form's name picks the file to read, so a test that uses
        // this helper names its form "S" or keeps "DEMO". The key must be one that writes the .SS
        // file, F3 or F4.
        run_module(zarke, form, key);
        std::vector<std::string> out;
        for (const auto& r : records(read_generated_text(form.screen_name[0] == 'S' ? "S.SS" : "DEMO.SS")))
            out.push_back(r.substr(7));
        // The first seven characters, six digits and the blank of column 7, are gone, so index 0
        // of a returned string is column 8. A width counted in these strings reaches column 72 at
        // 65 characters.
        return out;
    }
};

TEST_F(ScreenSection, GoldenFilesOfTheFixture) {
    for (const char* key : {"F2", "F3", "F4"}) {
        // Each key starts without the files of the key before it. Otherwise a run that failed to
        // write its file could still be compared with the one left behind. Removing a file that
        // does not exist is no error.
        for (const char* name : {"DEMO.WSS", "DEMO.SS"}) std::filesystem::remove(name);
        TestForm form = fixture_form();
        run_module(zarke, form, key);
        const std::string k = key;
        // F2 is compared on the .WSS file alone, F3 on the .SS file alone and F4 on both, which
        // makes four golden files in all.
        if (k != "F3") expect_golden("ZARKE-" + k + ".WSS", read_generated_text("DEMO.WSS"));
        if (k != "F2") expect_golden("ZARKE-" + k + ".SS", read_generated_text("DEMO.SS"));
    }
}

TEST_F(ScreenSection, ARowOfOneAttributeIsCutAfterFiftyOneCharacters) {
    TestForm form("S");
    form.paint(1, 1, std::string(80, 'A'), 0x1E).mark(1, 1, 1, 80);
    const auto s = section(form);
    // One header record, then two entries of four records: the position line, the literal and two
    // colour lines. The 80 characters are split as 51 and 29, so the second entry starts in column
    // 52.
    ASSERT_EQ(s.size(), 1u + 8u);
    EXPECT_EQ(s[0], "01  S-SCREEN.");
    EXPECT_EQ(s[1], "    05  LINE 01 COLUMN 01       PICTURE X(51) FROM");
    EXPECT_EQ(s[2], "        '" + std::string(51, 'A') + "'");
    // 0x1E is 0001 1110 in binary. The low three bits give foreground 6, bit 3 gives HIGHLIGHT and
    // bits 4 to 6 give background 1; bit 7 is clear, so BLINK stays out of the next line.
    EXPECT_EQ(s[3], "                    HIGHLIGHT   FOREGROUND-COLOR    06");
    EXPECT_EQ(s[4], "                                BACKGROUND-COLOR    01.");
    EXPECT_EQ(s[5], "    05  LINE 01 COLUMN 52       PICTURE X(29) FROM");
}

TEST_F(ScreenSection, ColoursOfEachAttribute) {
    TestForm form("S");
    // Three neighbouring cells with different attributes cannot share an entry, hence 1 + 3 * 4 =
    // 13 records. 0x8F sets both the blink and the highlight bit, while 0x07 and 0x70 swap
    // foreground and background.
    form.paint(2, 1, "A", 0x8F).paint(2, 2, "B", 0x07).paint(2, 3, "C", 0x70).mark(2, 1, 2, 3);
    const auto s = section(form);
    ASSERT_EQ(s.size(), 13u);
    EXPECT_EQ(s[3], "                    HIGHLIGHT   FOREGROUND-COLOR    07");
    EXPECT_EQ(s[4], "                    BLINK       BACKGROUND-COLOR    00.");
    EXPECT_EQ(s[7], "                                FOREGROUND-COLOR    07");
    EXPECT_EQ(s[8], "                                BACKGROUND-COLOR    00.");
    EXPECT_EQ(s[11], "                                FOREGROUND-COLOR    00");
    EXPECT_EQ(s[12], "                                BACKGROUND-COLOR    07.");
}

TEST_F(ScreenSection, ApostrophesAreDoubledAndALiteralNeverPassesColumn72) {
    TestForm form("S");
    form.paint(1, 1, std::string(51, '\''), 0x07).mark(1, 1, 1, 51);
    const auto s = section(form);
    // 51 apostrophes take 102 columns: two literals, 27 and 24 characters.
    ASSERT_EQ(s.size(), 9u);
    // The opening quote stands in column 16. 27 doubled apostrophes make 54 characters and put the
    // closing quote in column 71; a 28th would push it to column 73. The cut therefore depends on
    // the written width, not on the 51 characters a plain literal may hold.
    EXPECT_EQ(s[1], "    05  LINE 01 COLUMN 01       PICTURE X(27) FROM");
    EXPECT_EQ(s[2], "        '" + std::string(54, '\'') + "'");
    EXPECT_EQ(s[5], "    05  LINE 01 COLUMN 28       PICTURE X(24) FROM");
    EXPECT_EQ(s[6], "        '" + std::string(48, '\'') + "'");
}

TEST_F(ScreenSection, AControlCharacterIsWrittenInHexadecimal) {
    TestForm form("S");
    // The literal is written in two pieces because C is a hexadecimal digit and would otherwise be
    // read as part of the \x00 escape. The length 7 is given since the string holds a zero byte,
    // at which a plain conversion would stop.
    form.paint(1, 1, std::string("AB\x1B\x00" "C'D", 7), 0x07).mark(1, 1, 1, 7);
    const auto s = section(form);
    ASSERT_EQ(s.size(), 13u);
    EXPECT_EQ(s[1], "    05  LINE 01 COLUMN 01       PICTURE X(02) FROM");
    EXPECT_EQ(s[2], "        'AB'");
    EXPECT_EQ(s[5], "    05  LINE 01 COLUMN 03       PICTURE X(02) FROM");
    // Neighbouring control characters share one hexadecimal literal, and PICTURE counts the
    // characters, not the digits: X(02) for four digits. The text splits into 2, 2 and 3
    // characters, starting in columns 1, 3 and 5.
    EXPECT_EQ(s[6], "        X\"1B00\"");
    EXPECT_EQ(s[9], "    05  LINE 01 COLUMN 05       PICTURE X(03) FROM");
    EXPECT_EQ(s[10], "        'C''D'");
}

TEST_F(ScreenSection, FieldEntriesFollowTheLiterals) {
    TestForm form("S");
    form.paint(3, 10, "     ", 0x1E).picture(3, 10, "XXXXX").picture(3, 20, "+999").picture(3, 30, "99.99");
    // Blanks are painted under the first two fields only to give them an attribute, from which
    // their colour lines come. The third field keeps the form's default 0x07.
    form.paint(3, 20, "    ", 0x8F).name_field(3, 20, "SIGNED-AMOUNT").mark(3, 1, 3, 40);
    const auto s = section(form, "F4");
    // Three fields of four records each, counted from the end, so the test does not depend on how
    // many literals come before them. The numbers in S-SD-01 and S-SD-02 count unnamed fields
    // only: the named one between them uses up no number.
    const std::vector<std::string> fields(s.end() - 12, s.end());
    EXPECT_EQ(fields, (std::vector<std::string>{
                          "    05  LINE 03 COLUMN 10         PICTURE X(05)",
                          "                                    USING S-SD-01",
                          "                    HIGHLIGHT   FOREGROUND-COLOR    06",
                          "                                BACKGROUND-COLOR    01.",
                          "    05  LINE 03 COLUMN 20         PICTURE +999",
                          "                                    USING SIGNED-AMOUNT",
                          "                    HIGHLIGHT   FOREGROUND-COLOR    07",
                          "                    BLINK       BACKGROUND-COLOR    00.",
                          "    05  LINE 03 COLUMN 30         PICTURE 9(02).9(02)",
                          "                                    USING S-SD-02",
                          "                                FOREGROUND-COLOR    07",
                          "                                BACKGROUND-COLOR    00.",
                      }));
}

TEST_F(ScreenSection, APictureTooLongToShowAsPaintedIsTheDataItems) {
    TestForm form("S");
    form.picture(5, 1, times(40, 'Z')).mark(5, 1, 5, 40);
    const auto s = section(form, "F4");
    // The last field's four records without its two colour lines.
    const std::vector<std::string> field(s.end() - 4, s.end() - 2);
    EXPECT_EQ(field, (std::vector<std::string>{
                         "    05  LINE 05 COLUMN 01         PICTURE 9(38)",
                         "                                    USING S-SD-01",
                     }));
    const auto wss = records(read_generated_text("S.WSS"));
    ASSERT_FALSE(wss.empty());
    EXPECT_EQ(wss.back().substr(7), "    05  S-SD-01" + std::string(24, ' ') + "PIC 9(38).");
}

TEST_F(ScreenSection, ALowerCaseNameReplacesTheFilesWhoseNamesDifferOnlyInCase) {
    // The stream is a temporary and closes at the end of the statement, so the file is on disk
    // before the module runs.
    std::ofstream("DEMO.WSS", std::ios::binary) << "old";
    std::ofstream("DEMO.SS", std::ios::binary) << "old";
    TestForm form("demo");
    form.picture(3, 1, "999").mark(3, 1, 3, 10);
    run_module(zarke, form, "F4");
    EXPECT_FALSE(std::filesystem::exists("demo.WSS"));
    EXPECT_FALSE(std::filesystem::exists("demo.SS"));
    // Finding a sound file here also shows that the old content is gone: "old" in front of the
    // first record would be reported as a wrong number. The item name in the .SS file keeps the
    // lower case of the form's name; only the file names follow those on disk.
    EXPECT_NE(read_generated_text("DEMO.WSS").find("PIC 9(03)."), std::string::npos);
    EXPECT_NE(read_generated_text("DEMO.SS").find("USING demo-SD-01"), std::string::npos);
}

TEST_F(ScreenSection, AClauseThatWouldPassColumn72StandsOnItsOwnLine) {
    TestForm form("S");
    // On the entry's own line a picture starts in column 50, so 30 characters would end in column
    // 79. After PICTURE on a line of its own it starts in column 28 and ends in column 57.
    form.picture(5, 1, std::string(30, 'Z')).name_field(5, 1, "A-NAME-OF-EXACTLY-THIRTY-CHARS").mark(5, 1, 5, 30);
    const auto s = section(form, "F4");
    const std::vector<std::string> field(s.end() - 5, s.end() - 2);
    EXPECT_EQ(field, (std::vector<std::string>{
                         "    05  LINE 05 COLUMN 01",
                         "            PICTURE " + std::string(30, 'Z'),
                         "            USING A-NAME-OF-EXACTLY-THIRTY-CHARS",
                     }));
}

// A USING name that ends exactly in column 72 stays on the clause's line;
// one character more and it stands on a line of its own.
TEST_F(ScreenSection, AUsingNameEndingInColumn72StaysOnItsLine) {
    const std::string ends_in_72 = "NAME-ENDING-IN-COLUMN-7";  // 23 characters from column 50
    const std::string one_more = ends_in_72 + "2";
    struct Case {
        std::string name;
        std::string using_line;  // from column 8
    };
    const Case cases[] = {
        {ends_in_72, std::string(25, ' ') + "           USING " + ends_in_72},
        {one_more, "            USING " + one_more},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestForm form("S");
        form.picture(5, 1, "ZZ").name_field(5, 1, c.name).mark(5, 1, 5, 2);
        const auto s = section(form, "F4");
        const std::vector<std::string> field(s.end() - 4, s.end() - 2);
        // The PICTURE clause stays on the entry's line in both cases, because each clause is
        // measured by itself and only the long USING name moves.
        EXPECT_EQ(field, (std::vector<std::string>{"    05  LINE 05 COLUMN 01         PICTURE ZZ", c.using_line}));
    }
}

// A program that shows one item of the picture item_picture through a
// screen entry of the picture shown.
CobolProgram picture_program(const std::string& label, const std::string& item_picture, const std::string& shown) {
    // The lines follow the fixed format, with level 01 in column 8. PICTURE has a line to itself,
    // so the longest picture shown, 30 characters from column 24, ends well before column 72.
    return {label,
            "       01  D.\r\n           05  N PIC " + item_picture + ".\r\n",
            "       01  S.\r\n           05  LINE 01 COLUMN 01\r\n               PICTURE " + shown +
                "\r\n               USING N.\r\n"};
}

// The line between the painted pictures shown as painted and those shown as
// their data item's, drawn by cobc itself: every picture of the table is
// compiled as painted, and it is shown so exactly where cobc takes it.  What
// is shown always compiles.
TEST(ScreenPicture, ShowsThePaintedPictureExactlyWhereCobcTakesIt) {
    struct Case {
        std::string painted;
        std::string shown;
    };
    // An 8 is shown as a 9, as in ZZ8.88, and a comma is dropped, as in ZZ,ZZ9.99. In the rows on
    // the 38-digit limit the digits before the point are kept first and the fraction gets the
    // rest: one digit and 78 decimals become 9(01).9(37).
    const Case cases[] = {
        // Shown as painted.
        {"ZZ9.99", "ZZ9.99"}, {"ZZ8.88", "ZZ9.99"}, {"ZZ,ZZ9.99", "ZZZZ9.99"}, {".99", ".99"},
        {"$$$9.99", "$$$9.99"}, {"+999", "+999"}, {"-99.9", "-99.9"}, {"ZZ.ZZ", "ZZ.ZZ"},
        {"+ZZ9", "+ZZ9"}, {"+.99", "+.99"}, {"BXX", "BXX"}, {"B99", "B99"}, {"BX9X", "BX9X"},
        {"ZZB99", "ZZB99"}, {"$ZZ9.99", "$ZZ9.99"}, {"Z9$", "Z9$"}, {".Z$", ".Z$"}, {"BZ$", "BZ$"},
        {"$$.$$", "$$.$$"}, {"++.++", "++.++"}, {"ZZZ+", "ZZZ+"}, {"Z.ZZ-", "Z.ZZ-"}, {"$9+", "$9+"},
        {"+$99", "+$99"}, {"+B+9", "+B+9"}, {"$B$9", "$B$9"}, {"$$", "$$"}, {"--", "--"}, {"+Z$", "+Z$"},
        {times(30, 'Z'), times(30, 'Z')},
        // Refused by cobc: the data item's picture.
        {"$", "9(01)"}, {"+", "9(01)"}, {"B", "9(01)"}, {"$B", "9(01)"}, {"Z$", "9(02)"}, {"ZZ$", "9(03)"},
        {"ZX", "9(02)"}, {"ZZX", "9(03)"}, {"+-9", "9(02)"}, {".XX", ".9(02)"}, {"Z.9Z", "9(01).9(02)"},
        {"Z9Z", "9(03)"}, {"ZZ.", "9(02)"}, {"$B$", "9(02)"}, {"++$", "9(02)"}, {"$$.$+", "9(01).9(02)"},
        {"$$.$B+", "9(01).9(03)"}, {"+9+", "9(02)"}, {"+.+9", ".9(02)"}, {"Z$Z", "9(03)"}, {"BYY", "9(03)"}, {"$.$$", ".9(02)"},
        {"9.Z", "9(01).9(01)"},
        // Not painted pictures: fields led by X or 9, and those too long
        // for the table, are the data item's.
        {"XXXXX", "X(05)"}, {"99.99", "9(02).9(02)"}, {"8889", "9(03)"},
        // 38 digits at most.
        {times(40, '9'), "9(38)"},
        {times(80, '9'), "9(38)"},
        {times(40, 'Z'), "9(38)"},
        {times(80, 'Z'), "9(38)"},
        {times(20, '9') + "." + times(20, '9'), "9(20).9(18)"},
        {times(20, 'Z') + "." + times(20, '9'), "9(20).9(18)"},
        {"9." + times(78, '9'), "9(01).9(37)"},
        {"+" + times(39, '9'), "9(38)"},
        {"-" + times(19, '9') + "." + times(20, '9'), "9(19).9(19)"},
    };
    std::vector<CobolProgram> shown_programs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.painted);
        TestForm form;
        form.picture(1, 1, c.painted).mark(1, 1, 1, 80);
        auto areas = form.areas();
        const auto parameters = *gen::parameters_from(areas.data(), 6);
        const auto fields = gen::scan_fields(parameters);
        // This must end the test, since fields[0] is read next. It ends the whole table, not just
        // the current row.
        ASSERT_FALSE(fields.empty());
        const auto pictures = gen::field_pictures(fields[0]);
        gen::GeneratedFieldEntry entry{"N", pictures.table, pictures.item, pictures.table_as_painted, 1, 1, 1, 7};
        const std::string shown = screen_section::screen_picture(entry);
        EXPECT_EQ(shown, c.shown);
        shown_programs.push_back(picture_program(c.painted + " shown as " + shown, pictures.item, shown));
        if (!entry.picture_as_painted) continue;
        std::string painted = entry.picture;
        // Shown pictures have 9 for 8, so the painted one gets the same change first; without it
        // ZZ8.88 would count as different from its shown form ZZ9.99.
        std::ranges::replace(painted, '8', '9');
        // From here on the picture was replaced by the data item's, so cobc has to refuse the
        // painted one. A row where cobc accepts it means the replacement was needless.
        if (shown == painted) continue;  // compiled with the shown ones
        // Each alone: a picture that ends in "." ends its entry, and what
        // cobc says after that is no longer about the picture.
        EXPECT_FALSE(compile_failures({picture_program(painted, pictures.item, painted)}).empty())
            << "cobc takes " << painted << ", which is shown as " << shown;
    }
    const auto failures = compile_failures(shown_programs);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(failures.empty()) << failures.size() << " shown pictures do not compile; the first:\n"
                                  << failures.front();
}

}  // namespace
}  // namespace generators_test
