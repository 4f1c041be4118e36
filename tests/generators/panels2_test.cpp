// MIRDOL2: the option line, the file of the fixture form, and each group of
// the Panels2 tables in text and graphics units.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cobol_compiler.hpp"
#include "generators/core/generated_line.hpp"
#include "generators/core/generator_parameters.hpp"
#include "generators/core/message_window.hpp"
#include "generators/panels2/control_groups.hpp"
#include "generators/panels2/field_data.hpp"
#include "generators/panels2/panels2.hpp"
#include "pc/programs.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;
const Entry mirdol2 = panels2::generator_entry;
// The byte that frames a button in a painted form. With text between two of them the cells make a
// push button with that caption, and two side by side make a radio button.
const std::string B = "\x08";

// The fixture form with a push button, a radio button, a caption with an
// apostrophe and both scroll marks in its region.
TestForm panels2_fixture() {
    TestForm form = fixture_form();
    // The arguments of paint are row, column, cell text and attribute byte. OK and Don't become
    // push buttons, and the bare pair at 3,50 becomes a radio button. The apostrophe has to be
    // doubled inside a COBOL literal, so the golden and compile checks cover that as well.
    form.paint(3, 40, B + "OK" + B, 0x70).paint(3, 50, B + B, 0x07).paint(8, 20, B + "Don't" + B, 0x1F);
    // The pair 18 19 asks for a vertical scroll bar and 1B 1A for a horizontal one.
    form.paint(9, 45, "\x18\x19", 0x07).paint(9, 50, "\x1B\x1A", 0x07);
    return form;
}

// GoogleTest builds a new Panels2 object for each test, so each gets its own TemporaryDirectory.
// Several tests compare the whole directory listing and would fail on files left by another test.
class Panels2 : public ::testing::Test {
protected:
    harness::TemporaryDirectory directory{"generators-test"};

    // The records of the form's .WSS, from column 8 on.
    std::vector<std::string> wss(TestForm& form, const char* key = "F2") {
        // A test may call wss several times with one form name, for example for F2 and then F3.
        // Emptying the directory first means that a run which writes nothing cannot pass off the
        // previous file as its own.
        for (const auto& name : directory_entries()) fs::remove(name);
        run_module(mirdol2, form, key);
        std::vector<std::string> out;
        // The result starts at column 8, so index 0 of a returned line is column 8 of the source.
        // A record shorter than seven characters makes substr throw std::out_of_range and ends the
        // test.
        for (const auto& r : records(read_generated_text(gen::base_name(form.screen_name) + ".WSS")))
            out.push_back(r.substr(7));
        return out;
    }
};

TEST_F(Panels2, GoldenFilesOfTheFixtureCompile) {
    std::vector<CobolProgram> programs;
    for (const std::string key : {"F2", "F3"}) {
        TestForm form = panels2_fixture();
        // Both keys write the same file name, so the F2 output goes before F3 runs. On the first
        // pass there is nothing to remove, and fs::remove then just returns false.
        fs::remove("DEMO.WSS");
        run_module(mirdol2, form, key.c_str());
        const std::string text = read_generated_text("DEMO.WSS");
        expect_golden("MIRDOL2-" + key + ".WSS", text);
        programs.push_back({"fixture " + key, text, ""});
    }
    // Both programs go to the compiler in one call after the loop.
    const auto failures = compile_failures(programs);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(Panels2, TheOptionLine) {
    TestForm form = panels2_fixture();
    // The session holds the scripted key and has to exist before the module is called. It stays
    // open to the end of the test because the screen is read back after the call.
    harness::HeadlessSession session("Esc");
    auto areas = form.areas();
    mirdol2(areas.data(), 6);
    EXPECT_EQ(harness::row_text(22, 0, 80), "Generate Panels2 Code :" + std::string(57, ' '));
    EXPECT_EQ(harness::row_text(23, 0, 80),
              "F1=Help  F2=Text-Working-Storage  F3=Graphics-Working-Storage  Esc" + std::string(14, ' '));
    EXPECT_EQ(harness::row_text(24, 0, 80), std::string(80, ' '));
    // row_attributes gives two hexadecimal digits for each cell, so two cells compare as four
    // characters.
    EXPECT_EQ(harness::row_attributes(22, 0, 2), "0E0E");
    // Key names bright, the texts behind them dim.
    EXPECT_EQ(harness::row_attributes(23, 0, 13), "0E0E" "06060606060606" "0E0E" "0606");
    // Columns 32 and 33 are the blanks before F3, which starts at column 34.
    EXPECT_EQ(harness::row_attributes(23, 32, 4), "06060E0E");
    // Columns 61 and 62 are blanks, and Esc fills 63 to 65 in full brightness.
    EXPECT_EQ(harness::row_attributes(23, 61, 5), "06060E0E0E");
}

TEST_F(Panels2, OtherKeysAreIgnoredF1ShowsHelpTopicFourteenAndEscWritesNothing) {
    std::vector<int> topics;
    pc::programs::register_program("SORNEKA", [&](unsigned char* const* areas, int count) {
        if (count >= 1) topics.push_back(areas[0][0]);
        return 0;
    });
    // The temporary stream is destroyed at the end of this statement, which closes the file, so
    // its content is on disk before the module runs.
    std::ofstream("DEMO.WSS", std::ios::binary) << "kept";
    TestForm form = panels2_fixture();
    // The keys with a modifier come first. If one of them were taken as plain F2 or F3, DEMO.WSS
    // would be overwritten and the last check would fail. Esc at the end leaves the option line.
    run_module(mirdol2, form, "Shift-F2 Alt-F2 Ctrl-F3 F4 Enter \"a\" F1 Esc");
    pc::programs::unregister_program("SORNEKA");
    EXPECT_EQ(topics, (std::vector<int>{14}));
    EXPECT_EQ(directory_entries(), (std::vector<std::string>{"DEMO.WSS"}));
    EXPECT_EQ(read_file("DEMO.WSS"), "kept");
}

TEST_F(Panels2, TheEchoShowsTheLastLines) {
    TestForm form("E");
    // The arguments of mark are top row, left column, bottom row and right column, so this region
    // is a single cell.
    form.mark(1, 1, 1, 1);
    harness::HeadlessSession session("F2");
    auto areas = form.areas();
    mirdol2(areas.data(), 6);
    const auto written = records(read_generated_text("E.WSS"));
    // Five location lines, the attribute group and its run, the text group
    // and the two lines of its item.
    ASSERT_EQ(written.size(), 10u);
    expect_echo_of(written);
}

TEST_F(Panels2, AFormWithoutAUsableNameIsToldSoAndNothingIsWritten) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"", gen::needs_name_message}, {" ABC", gen::needs_name_message}, {"A.B", gen::unusable_name_message}};
    // An empty name and one that begins with a blank both count as no name, while A.B has a name
    // that cannot be used and gets the other message.
    for (const auto& [name, message] : cases) {
        TestForm form = panels2_fixture();
        form.rename(name);
        run_module(mirdol2, form, "F2 Enter");
        // The comparison covers as many cells as the message is long, so whatever stands behind it
        // on the row is not checked.
        EXPECT_EQ(harness::row_text(22, 0, static_cast<int>(message.size())), message);
        EXPECT_TRUE(directory_entries().empty()) << name;
    }
}

TEST_F(Panels2, AFileThatCannotBeCreatedIsReported) {
    // A directory that already has the output's name makes opening the file fail, without relying
    // on file permissions.
    fs::create_directory("DEMO.WSS");
    TestForm form = panels2_fixture();
    run_module(mirdol2, form, "F3 Enter");
    EXPECT_EQ(harness::row_text(22, 0, 47), "Error : The file DEMO.WSS could not be written.");
}

// The first groups for a region in both units: the locations, the attribute
// runs and the text items.
TEST_F(Panels2, LocationsAttributesAndTextOfARegion) {
    // One region and the lines expected for it. The corners are top, left, bottom, right. The
    // location values keep their leading blanks because the generator right-aligns them in four
    // columns.
    struct RegionCase {
        const char* what;
        std::array<Byte, 4> marked;
        const char* key;
        std::array<const char*, 4> locations;  // X, Y, HEIGHT, WIDTH
        std::vector<std::string> runs;         // PIC X(nnnn) VALUE ALL X'aa'
        std::vector<std::string> items;        // the hexadecimal digits of each text item
    };
    // Writes each cell as two hexadecimal digits and appends zeros up to the 40 digits of a PIC
    // X(20) item: "A" gives 41 and 38 zeros. The cast to Byte matters because a negative char
    // would index before the digit table.
    const auto hex = [](const std::string& cells, std::size_t zeros) {
        std::string h;
        for (char c : cells) {
            static const char* d = "0123456789ABCDEF";
            h += d[static_cast<Byte>(c) >> 4];
            h += d[static_cast<Byte>(c) & 15];
        }
        return h + std::string(zeros, '0');
    };
    // Graphics units are text units times 8, for positions as well as sizes: column 10 becomes 80,
    // not 72. Three rows of 10 give 30 cells, in attribute runs of 1, 2 and 27 that go on across
    // row ends, and in text items of 20 and 10 cells. Corners 0,200 and 30,79 are brought to rows
    // 1 to 25 and columns 79 to 80, hence X 632, HEIGHT 200, WIDTH 16 and 50 cells.
    const RegionCase cases[] = {
        {"one cell", {2, 2, 2, 2}, "F2", {"   2", "   2", "   1", "   1"}, {"0001) VALUE ALL X'1E'"}, {hex("A", 38)}},
        {"one cell, graphics units", {2, 2, 2, 2}, "F3", {"  16", "  16", "   8", "   8"}, {"0001) VALUE ALL X'1E'"},
         {hex("A", 38)}},
        {"3 rows of 10: two items, the second padded", {2, 1, 4, 10}, "F2", {"   1", "   2", "   3", "  10"},
         {"0001) VALUE ALL X'07'", "0002) VALUE ALL X'1E'", "0027) VALUE ALL X'07'"},
         {hex(" AB" + std::string(17, ' '), 0), hex(std::string(10, ' '), 20)}},
        {"2 rows of 10: one item, no empty one", {3, 1, 4, 10}, "F2", {"   1", "   3", "   2", "  10"},
         {"0020) VALUE ALL X'07'"}, {hex(std::string(20, ' '), 0)}},
        {"rows 3-7, columns 10-49, graphics units", {3, 10, 7, 49}, "F3", {"  80", "  24", "  40", " 320"},
         {"0200) VALUE ALL X'07'"}, std::vector<std::string>(10, hex(std::string(20, ' '), 0))},
        {"corners marked the wrong way round", {7, 49, 3, 10}, "F2", {"  10", "   3", "   5", "  40"},
         {"0200) VALUE ALL X'07'"}, std::vector<std::string>(10, hex(std::string(20, ' '), 0))},
        {"corners outside the form", {0, 200, 30, 79}, "F3", {" 632", "   8", " 200", "  16"},
         {"0050) VALUE ALL X'07'"},
         {hex(std::string(20, ' '), 0), hex(std::string(20, ' '), 0), hex(std::string(10, ' '), 20)}},
    };
    for (const auto& c : cases) {
        TestForm form("R");
        form.paint(2, 2, "AB", 0x1E);
        // The corners are stored exactly as the case gives them, so the ordering and limiting that
        // the last two cases expect has to happen after this point.
        form.region = c.marked;
        const auto w = wss(form, c.key);
        // Indexes 0 to 4 hold the location group and its four items, and 5 the attribute group
        // line, so the runs begin at 6 and the text group follows the last run.
        const std::size_t runs_at = 6, text_at = runs_at + c.runs.size();
        // Each text item takes two lines, after one group line. This must be an ASSERT because the
        // checks below index w by these positions.
        ASSERT_EQ(w.size(), text_at + 1 + 2 * c.items.size()) << c.what;
        EXPECT_EQ(w[0], "01  R-PANEL2-LOCATIONS             COMP.") << c.what;
        const char* items[] = {"X", "Y", "HEIGHT", "WIDTH"};
        for (std::size_t i = 0; i < 4; ++i) {
            std::string name = std::string("R-P2-LOC-") + items[i];
            name.resize(30, ' ');
            EXPECT_EQ(w[1 + i], "    05  " + name + "PIC 9(04) VALUE " + c.locations[i] + ".") << c.what;
        }
        EXPECT_EQ(w[5], "01  R-PANEL2-ATTRS.") << c.what;
        // Each run text begins inside the open parenthesis of PIC X( and carries its own closing
        // one.
        for (std::size_t i = 0; i < c.runs.size(); ++i)
            EXPECT_EQ(w[runs_at + i], "    05  FILLER" + std::string(22, ' ') + "PIC X(" + c.runs[i] + ".") << c.what;
        EXPECT_EQ(w[text_at], "01  R-PANEL2-TEXT.") << c.what;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(w[text_at + 1 + 2 * i], "    05  FILLER" + std::string(24, ' ') + "PIC X(20) VALUE") << c.what;
            EXPECT_EQ(w[text_at + 2 + 2 * i], "        X'" + c.items[i] + "'.") << c.what;
        }
    }
}

TEST_F(Panels2, TheWholeFormInOneAttribute) {
    TestForm form("W");
    const auto w = wss(form, "F3");
    // With no region marked the whole form of 25 by 80 is taken: five location lines, the
    // attribute group and one run, the text group, and 2000 / 20 = 100 items of two lines.
    ASSERT_EQ(w.size(), 5u + 2u + 1u + 200u);
    EXPECT_EQ(w[6], "    05  FILLER" + std::string(22, ' ') + "PIC X(2000) VALUE ALL X'07'.");
    // Index 54 is where the four-column value starts: 8 for the level number, 30 for the name and
    // 16 for "PIC 9(04) VALUE ".
    EXPECT_EQ(w[3].substr(54), " 200.");
    EXPECT_EQ(w[4].substr(54), " 640.");
}

TEST_F(Panels2, MarksAndCaptionsAreBlankInTheTextButKeepTheirAttributes) {
    TestForm form("M");
    // Seven cells: the framed caption takes four, the scroll pair two and the z one.
    form.paint(1, 1, B + "Hi" + B + "\x18\x19" + "z", 0x4F).mark(1, 1, 1, 7);
    const auto w = wss(form);
    EXPECT_EQ(w[6], "    05  FILLER" + std::string(22, ' ') + "PIC X(0007) VALUE ALL X'4F'.");
    // The button and the scroll pair leave six blanks (20), the z stays as 7A, and 13 unused bytes
    // are 26 zeros.
    EXPECT_EQ(w[9], "        X'2020202020207A" + std::string(26, '0') + "'.");
}


TEST(Panels2Fields, TheFieldsOfARegion) {
    struct FieldCase {
        const char* what;
        std::vector<std::pair<int, std::string>> rows;  // picture rows from column 1
        gen::Region region;
        std::vector<panels2::PanelField> expected;
    };
    // A change between 9 and 8, or between X and Y, starts a new field, so 9988 is two fields,
    // while 99XX stays one. In the region case, columns 3 and 4 cut both rows to XX, and the field
    // of row 1 does not continue into row 2.
    const FieldCase cases[] = {
        {"a blank ends a field; X after 9 is no twin", {{1, "999 99XX"}}, {1, 1, 1, 80}, {{1, 1, "999"}, {1, 5, "99XX"}}},
        {"twins part touching fields", {{1, "9988 XXYY"}}, {1, 1, 1, 80},
         {{1, 1, "99"}, {1, 3, "88"}, {1, 6, "XX"}, {1, 8, "YY"}}},
        {"every character counts, editing ones too", {{2, ".Z9,-"}}, {2, 1, 2, 80}, {{2, 1, ".Z9,-"}}},
        {"a field ends with its region row", {{1, "XXXXXX"}, {2, "XXXX"}}, {1, 3, 2, 4},
         {{1, 3, "XX"}, {2, 3, "XX"}}},
        {"pictures outside the region", {{5, "999"}}, {1, 1, 4, 80}, {}},
    };
    for (const auto& c : cases) {
        TestForm form;
        for (const auto& [row, picture] : c.rows) form.picture(row, 1, picture);
        auto areas = form.areas();
        const auto parameters = gen::parameters_from(areas.data(), 6);
        ASSERT_TRUE(parameters);
        // The region is replaced in a copy of the parameters, so the scan sees the case's region
        // instead of the form's.
        auto p = *parameters;
        p.region = c.region;
        const auto fields = panels2::scan_panel_fields(p);
        EXPECT_EQ(fields, c.expected) << c.what;
    }
}

// The line between the edited pictures written as painted and the fields
// written as text of their length, drawn by cobc itself: every picture kept
// compiles, and every one refused within the 48 characters is refused by
// cobc too.
TEST(Panels2Fields, ThePictureOfAFieldsDataItem) {
    const auto times = [](int n, char c) { return std::string(static_cast<std::size_t>(n), c); };
    const auto text = [](std::size_t length) { return "X(" + gen::digits(static_cast<int>(length), 4) + ")"; };
    // 48 characters, the most kept.
    std::string longest_kept;
    // Ten groups of three characters, then 17 Z and one 9: 30 + 18 = 48.
    for (int i = 0; i < 10; ++i) longest_kept += "ZZ,";
    longest_kept += times(17, 'Z') + "9";
    // Edited pictures kept, each 8 written as 9.
    const std::pair<std::string, std::string> kept[] = {
        {"ZZ9", "ZZ9"},
        {"ZZ,ZZ9.99", "ZZ,ZZ9.99"},
        {"$$$8.88", "$$$9.99"},
        {"+999", "+999"},
        {"-99.9", "-99.9"},
        {".99", ".99"},
        {"**,**9.99", "**,**9.99"},
        {"ZZ9.99CR", "ZZ9.99CR"},
        {"$Z,ZZ9.99DB", "$Z,ZZ9.99DB"},
        {"ZZBZZ9", "ZZBZZ9"},
        {"ZZ.ZZ", "ZZ.ZZ"},
        {"B99", "B99"},
        {"9B9", "9B9"},
        {"+Z$", "+Z$"},
        {"Z9$CR", "Z9$CR"},
        {"9BX", "9BX"},
        {"$$.$$", "$$.$$"},
        {times(38, 'Z'), times(38, 'Z')},
        // More than the 38 digits of a numeric item: cobc takes them edited.
        {times(39, 'Z') + "9", times(39, 'Z') + "9"},
        {longest_kept, longest_kept},
    };
    // Refused by cobc: text of the field's length.
    const std::vector<std::string> refused = {
        "8Z", "Z.Z.Z", "+99-", "99C", "-", "CR", "9O9", "9$", "Z$", "$$.$+", "9.Z", "+ZZ9DB", "Z**", "9,X", "9X,9",
    };
    // The module's own rules.
    const std::pair<std::string, std::string> own_rules[] = {
        // Only 9, 8, X and Y: a numeric item, of 38 digits at most.
        {"999", "9(0003)"},
        {"8888", "9(0004)"},
        {"99XX", "9(0004)"},
        {times(40, '9'), "9(0038)"},
        // Led by X or Y: alphanumeric.
        {"XXXX", "X(0004)"},
        {"X9Z.", "X(0004)"},
        {"YZZ", "X(0003)"},
        // Longer than 48 characters.
        {"B" + longest_kept, "X(0049)"},
        // A closing "," would be read as a separator.
        {"ZZ9,", "X(0004)"},
        {longest_kept + ",", "X(0049)"},
        // Characters the painter does not paint.
        {"9'9", "X(0003)"},
        {"9\x01" "9", "X(0003)"},
    };

    std::vector<std::string> written;
    for (const auto& [painted, picture] : kept) {
        EXPECT_EQ(panels2::field_item_picture(painted), picture) << painted;
        written.push_back(picture);
    }
    std::vector<std::string> refused_as_nines;
    for (const std::string& painted : refused) {
        EXPECT_EQ(panels2::field_item_picture(painted), text(painted.size())) << painted;
        std::string picture = painted;
        // The compiler gets the picture with 9 for 8. Otherwise 8Z would be refused for its 8
        // alone, which would say nothing about the order of the symbols.
        std::ranges::replace(picture, '8', '9');
        refused_as_nines.push_back(picture);
    }
    for (const auto& [painted, picture] : own_rules) EXPECT_EQ(panels2::field_item_picture(painted), picture) << painted;
    // Together the two checks hold the border from both sides: the compiler refuses none of the
    // kept pictures and, in the same order, every one that the module turned into text.
    EXPECT_EQ(refused_pictures(written), std::vector<std::string>{});
    EXPECT_EQ(refused_pictures(refused_as_nines), refused_as_nines);
}

TEST_F(Panels2, TheLinesOfAFieldInBothUnits) {
    TestForm form("F");
    form.picture(4, 10, "ZZ9.99").name_field(4, 10, "AMOUNT").picture(5, 1, "ZZZ,ZZZ,ZZZ,ZZ9.99-").mark(4, 1, 5, 80);
    for (const char* key : {"F2", "F3"}) {
        const auto all = wss(form, key);
        const bool graphics = std::string_view(key) == "F3";
        const auto data = std::find(all.begin(), all.end(), "01  F-PANEL2-DATA.");
        // One group line, five lines for AMOUNT and six for the other field, whose picture needs a
        // line of its own. A missing group gives 0 and stops here, before w[1] is read.
        ASSERT_EQ(all.end() - data, 1 + 5 + 6) << key;
        const std::vector<std::string> w(data, all.end());
        EXPECT_EQ(w[1], "    05  F-P2D-AMOUNT-AREA.");
        EXPECT_EQ(w[2], std::string("        10  AMOUNT-Y                   COMP PIC 9(04) VALUE ") + (graphics ? "  32." : "   4."));
        EXPECT_EQ(w[3], std::string("        10  AMOUNT-X                   COMP PIC 9(04) VALUE ") + (graphics ? "  80." : "  10."));
        // The length stays 6 under both keys, since a field's length counts characters. The LEN of
        // a push button does change with the unit.
        EXPECT_EQ(w[4], "        10  AMOUNT-LEN                 COMP PIC 9(04) VALUE    6.");
        EXPECT_EQ(w[5], "        10  AMOUNT                          PIC ZZ9.99.");
        EXPECT_EQ(w[6], "    05  F-P2D-FLD01-AREA.");
        EXPECT_EQ(w[9], "        10  F-FLD01-LEN                COMP PIC 9(04) VALUE   19.");
        // Too long to end by column 72: the picture on a line of its own.
        EXPECT_EQ(w[10], "        10  F-FLD01");
        EXPECT_EQ(w[11], "            PIC ZZZ,ZZZ,ZZZ,ZZ9.99-.");
    }
}

TEST_F(Panels2, NoFieldDataGroupWithoutAFieldInTheRegion) {
    TestForm blank("P");
    blank.mark(1, 1, 2, 10);
    TestForm outside("P");
    // The X at column 11 touches the region, which ends at column 10, and the 999 lies rows below
    // it.
    outside.picture(20, 1, "999").picture(1, 11, "X").mark(1, 1, 2, 10);
    for (TestForm* form : {&blank, &outside}) {
        const auto w = wss(*form);
        ASSERT_FALSE(w.empty());
        EXPECT_EQ(std::count(w.begin(), w.end(), "01  P-PANEL2-DATA."), 0);
        // The text group's one item ends the file.
        std::string blanks;
        // Two rows of ten cells fill the one item exactly, with no zeros behind.
        for (int i = 0; i < 20; ++i) blanks += "20";
        EXPECT_EQ(w.back(), "        X'" + blanks + "'.");
    }
}

// The names of fields, each case a form of its own: one field a row, at
// column 1, named by the entry given.
TEST_F(Panels2, TheNamesOfTheFields) {
    using Names = std::array<std::string, 5>;  // group, -Y, -X, -LEN, item
    struct NameCase {
        const char* what;
        std::vector<const char*> entries;  // nullptr: no entry
        std::vector<Names> expected;
    };
    const std::string n26 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // A named field puts the form's name into its group only; the items below carry the plain
    // field name.
    const auto named = [](const std::string& n) {
        return Names{"B-P2D-" + n + "-AREA", n + "-Y", n + "-X", n + "-LEN", n};
    };
    // A numbered field has the form's name in all five names.
    const auto numbered = [](const std::string& nn) {
        return Names{"B-P2D-FLD" + nn + "-AREA", "B-FLD" + nn + "-Y", "B-FLD" + nn + "-X", "B-FLD" + nn + "-LEN", "B-FLD" + nn};
    };
    // Group names are cut to 30 characters and the others to 26, suffix included: 24 letters and
    // -Y, 22 and -LEN. When two cut names collide, the second loses two more letters for a -2. The
    // names the form gives are taken into account before numbers are dealt out, so an unnamed
    // field ahead of B-FLD01 becomes B-FLD02. Names of the file's own groups are refused in either
    // case of letters, and a name whose cut leaves no letter is numbered.
    const NameCase cases[] = {
        {"a named field", {"CUSTOMER-NO"}, {named("CUSTOMER-NO")}},
        {"three unnamed and a named one between them", {nullptr, "TOTAL", nullptr, nullptr},
         {numbered("01"), named("TOTAL"), numbered("02"), numbered("03")}},
        {"the name up to its first blank", {"TWO WORDS"}, {named("TWO")}},
        {"a blank name entry, a reserved word and a name COBOL cannot take", {"", "DATE", "X.Y", "-LEAD"},
         {numbered("01"), numbered("02"), numbered("03"), numbered("04")}},
        {"a name of 30 characters: the stem is cut, the suffix kept", {"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"},
         {{"B-P2D-ABCDEFGHIJKLMNOPQRS-AREA", n26.substr(0, 24) + "-Y", n26.substr(0, 24) + "-X",
           n26.substr(0, 22) + "-LEN", n26}}},
        {"a cut leaves no hyphen at the end", {"ABCDEFGHIJKLMNOPQRSTUVWXY-Z"},
         {{"B-P2D-ABCDEFGHIJKLMNOPQRS-AREA", n26.substr(0, 24) + "-Y", n26.substr(0, 24) + "-X",
           n26.substr(0, 22) + "-LEN", n26.substr(0, 25)}}},
        {"two long names alike in their first 26 characters stay apart",
         {"ABCDEFGHIJKLMNOPQRSTUVWXYZ-ONE", "ABCDEFGHIJKLMNOPQRSTUVWXYZ-TWO"},
         {{"B-P2D-ABCDEFGHIJKLMNOPQRS-AREA", n26.substr(0, 24) + "-Y", n26.substr(0, 24) + "-X",
           n26.substr(0, 22) + "-LEN", n26},
          {"B-P2D-ABCDEFGHIJKLMNOPQ-2-AREA", n26.substr(0, 22) + "-2-Y", n26.substr(0, 22) + "-2-X",
           n26.substr(0, 20) + "-2-LEN", n26.substr(0, 24) + "-2"}}},
        {"a name taken already", {"TWIN", "TWIN"}, {named("TWIN"), numbered("01")}},
        {"a name of the file's own groups", {"B-PANEL2-DATA", "b-push-button01-y"}, {numbered("01"), numbered("02")}},
        {"a numbered name the form gives another field", {nullptr, "B-FLD01"}, {numbered("02"), named("B-FLD01")}},
        {"a name whose only letter is past the cut", {"1234567890123456789012345678A", "OK"},
         {numbered("01"), named("OK")}},
    };
    for (const auto& c : cases) {
        TestForm form("B");
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            const int row = 1 + static_cast<int>(i);
            form.picture(row, 1, "99");
            // A null entry leaves the field without a name entry, while an empty string makes an
            // entry with a blank name. Both end in a numbered name.
            if (c.entries[i] != nullptr) form.name_field(row, 1, c.entries[i]);
        }
        form.mark(1, 1, static_cast<int>(c.entries.size()), 10);
        const auto w = wss(form);
        std::vector<Names> names;
        // Takes the word from the given index up to a blank or a period. Names stand at index 8 on
        // level 05 lines and at 12 on level 10 lines.
        const auto first_word = [](const std::string& t, std::size_t from) {
            const auto end = t.find_first_of(" .", from);
            return t.substr(from, end - from);
        };
        for (std::size_t i = 0; i < w.size(); ++i) {
            // Other groups have level 05 lines too, so the -AREA. ending picks out the fields. The
            // four lines after it are Y, X, LEN and the item.
            if (!w[i].starts_with("    05  ") || !w[i].ends_with("-AREA.")) continue;
            ASSERT_LT(i + 4, w.size());
            names.push_back({first_word(w[i], 8), first_word(w[i + 1], 12), first_word(w[i + 2], 12),
                             first_word(w[i + 3], 12), first_word(w[i + 4], 12)});
        }
        EXPECT_EQ(names, c.expected) << c.what;
    }
}

TEST_F(Panels2, NumberedNamesGoOnPastNinetyNine) {
    TestForm form("N");
    // Twenty fields to a row, four columns apart, so two blanks part each from the next. The last
    // one, i = 100, lands at row 6, column 1.
    for (int i = 0; i < 101; ++i) form.picture(1 + i / 20, 1 + (i % 20) * 4, "99");
    const auto w = wss(form);
    std::vector<std::string> items;
    // The Y, X and LEN lines contain COMP and are skipped, which leaves one line for each field.
    for (const auto& t : w)
        if (t.starts_with("        10  N-FLD") && t.find("COMP") == std::string::npos) items.push_back(t.substr(12, t.find(' ', 12) - 12));
    ASSERT_EQ(items.size(), 101u);
    EXPECT_EQ(items[98], "N-FLD99");
    EXPECT_EQ(items[99], "N-FLD100");
    EXPECT_EQ(items[100], "N-FLD101");
}


// The lines behind the field data: from the group line of the first control
// group to the end.
std::vector<std::string> control_lines(const std::vector<std::string>& w) {
    // Returns an empty vector when there is no such group, since both iterators are then the end.
    const auto first = std::find_if(w.begin(), w.end(), [](const std::string& t) {
        return t.starts_with("01") && (t.find("SCROLL") != std::string::npos || t.find("BUTTONS") != std::string::npos);
    });
    return {first, w.end()};
}

TEST_F(Panels2, TheScrollBarsLieAlongTheRegionsEdgesInBothUnits) {
    TestForm form("CUST");
    // Where a pair is painted does not matter, nor does the order of its two marks. The horizontal
    // bar lies on the region's bottom row 20 from column 5 with length 60 - 5 + 1 = 56, and the
    // vertical one on column 60 from row 3 with length 18. F3 multiplies all of these by 8.
    form.paint(10, 30, "\x1B\x1A", 0x07).paint(4, 6, "\x19\x18", 0x07).mark(3, 5, 20, 60);
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"F2",
         {"01  CUST-PANEL2-HORZ-SCROLL-BAR    COMP.",
          "    05  CUST-HORZ-SB-Y                PIC 9(04) VALUE   20.",
          "    05  CUST-HORZ-SB-X                PIC 9(04) VALUE    5.",
          "    05  CUST-HORZ-SB-LEN              PIC 9(04) VALUE   56.",
          "01  CUST-PANEL2-VERT-SCROLL-BAR    COMP.",
          "    05  CUST-VERT-SB-Y                PIC 9(04) VALUE    3.",
          "    05  CUST-VERT-SB-X                PIC 9(04) VALUE   60.",
          "    05  CUST-VERT-SB-LEN              PIC 9(04) VALUE   18."}},
        {"F3",
         {"01  CUST-PANEL2-HORZ-SCROLL-BAR    COMP.",
          "    05  CUST-HORZ-SB-Y                PIC 9(04) VALUE  160.",
          "    05  CUST-HORZ-SB-X                PIC 9(04) VALUE   40.",
          "    05  CUST-HORZ-SB-LEN              PIC 9(04) VALUE  448.",
          "01  CUST-PANEL2-VERT-SCROLL-BAR    COMP.",
          "    05  CUST-VERT-SB-Y                PIC 9(04) VALUE   24.",
          "    05  CUST-VERT-SB-X                PIC 9(04) VALUE  480.",
          "    05  CUST-VERT-SB-LEN              PIC 9(04) VALUE  144."}},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(control_lines(wss(form, key)), expected) << key;
}

TEST_F(Panels2, AScrollBarGroupNameIsCutAtThirtyCharacters) {
    const std::pair<const char*, std::string> cases[] = {
        {"ABCDEFG", "01  ABCDEFG-PANEL2-VERT-SCROLL-BAR COMP."},
        {"ABCDEFGH", "01  ABCDEFGH-PANEL2-VERT-SCROLL-BA COMP."},
    };
    for (const auto& [base, group] : cases) {
        TestForm form(base);
        // The text behind the base name is 23 characters long, so seven letters give exactly 30
        // and an eighth pushes out the final R.
        form.paint(1, 1, "\x18\x19", 0x07).paint(1, 3, "\x18\x19", 0x07).mark(1, 1, 1, 4);
        const auto w = control_lines(wss(form));
        ASSERT_EQ(w.size(), 4u) << base;  // two pairs, one group
        EXPECT_EQ(w[0], group);
    }
}

TEST_F(Panels2, TheButtonsInBothUnits) {
    TestForm form("CUST");
    // Radio and push buttons share one counter, so the push button after the first radio button is
    // 02. A radio button has just a position. The caption's length of 2 becomes 16 in graphics
    // units.
    form.paint(19, 10, B + B, 0x07).paint(20, 10, B + "OK" + B, 0x70).mark(3, 5, 20, 60);
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"F2",
         {"01  CUST-PANEL2-BUTTONS.",
          "    05  CUST-RADIO-BUTTON01-Y          COMP PIC 9(04) VALUE   19.",
          "    05  CUST-RADIO-BUTTON01-X          COMP PIC 9(04) VALUE   10.",
          "    05  CUST-PUSH-BUTTON02-Y           COMP PIC 9(04) VALUE   20.",
          "    05  CUST-PUSH-BUTTON02-X           COMP PIC 9(04) VALUE   10.",
          "    05  CUST-PUSH-BUTTON02-LEN         COMP PIC 9(04) VALUE    2.",
          "    05  CUST-PUSH-BUTTON02-TEXT             PIC X(40) VALUE",
          "         'OK" + std::string(38, ' ') + "'."}},
        {"F3",
         {"01  CUST-PANEL2-BUTTONS.",
          "    05  CUST-RADIO-BUTTON01-Y          COMP PIC 9(04) VALUE  152.",
          "    05  CUST-RADIO-BUTTON01-X          COMP PIC 9(04) VALUE   80.",
          "    05  CUST-PUSH-BUTTON02-Y           COMP PIC 9(04) VALUE  160.",
          "    05  CUST-PUSH-BUTTON02-X           COMP PIC 9(04) VALUE   80.",
          "    05  CUST-PUSH-BUTTON02-LEN         COMP PIC 9(04) VALUE   16.",
          "    05  CUST-PUSH-BUTTON02-TEXT             PIC X(40) VALUE",
          "         'OK" + std::string(38, ' ') + "'."}},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(control_lines(wss(form, key)), expected) << key;
}

TEST_F(Panels2, ACaptionsLengthCountsToItsLastCharacter) {
    const std::string fifty = "A long caption of fifty characters, cut at forty.X";
    ASSERT_EQ(fifty.size(), 50u);
    const std::pair<std::string, std::pair<std::string, std::string>> cases[] = {
        {"  OK", {"   4", "  OK" + std::string(36, ' ')}},
        {fifty, {"  50", fifty.substr(0, 40)}},
    };
    // Leading blanks count, so "  OK" has length 4. The length is that of the whole caption even
    // when the text is cut: 50 beside a PIC X(40) item.
    for (const auto& [caption, expected] : cases) {
        TestForm form("C");
        form.paint(1, 1, B + caption + B, 0x07).mark(1, 1, 1, 80);
        const auto w = control_lines(wss(form));
        ASSERT_EQ(w.size(), 6u) << caption;
        EXPECT_EQ(w[3].substr(60), expected.first + ".") << caption;
        EXPECT_EQ(w[5], "         '" + expected.second + "'.") << caption;
    }
}

TEST(Panels2Captions, TheValueLinesOfACaption) {
    const auto pad = [](std::string text) {
        text.resize(40, ' ');
        return text;
    };
    const std::string indent(9, ' ');
    // The lines start at column 8 and may reach column 72, which leaves 65 characters. Thirteen
    // apostrophes make 26 + 27 = 53, and with the indent of 9, two quotes and the period exactly
    // 65. For 40 apostrophes the first literal holds 26 doubled ones and the second 14, so no
    // doubled pair is split between the two. Control bytes become blanks.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {pad("OK"), {indent + "'" + pad("OK") + "'."}},
        {pad("Don't"), {indent + "'Don''t" + std::string(35, ' ') + "'."}},
        {pad("\x01 Go\x1F"), {indent + "'" + pad("  Go ") + "'."}},
        // Each apostrophe takes two columns: 13 still fit one line ...
        {pad(std::string(13, '\'')), {indent + "'" + std::string(26, '\'') + std::string(27, ' ') + "'."}},
        // ... 40 are written as two literals joined by &.
        {std::string(40, '\''), {indent + "'" + std::string(52, '\'') + "' &", indent + "'" + std::string(28, '\'') + "'."}},
    };
    for (const auto& [caption, lines] : cases) EXPECT_EQ(panels2::caption_value_lines(caption), lines) << caption;
}


}  // namespace
}  // namespace generators_test
