// MIRDOL: the option line and what each key writes, the location group and
// the two tables of the region's cells, the data group that names the
// fields inside the text table, and the panel code.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "cobol_compiler.hpp"
#include "generators/core/generator_parameters.hpp"
#include "generators/core/message_window.hpp"
#include "generators/panels/panels.hpp"
#include "pc/programs.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;
// Runs the MIRDOL module on forms built in memory and checks what it shows and what it writes. A
// test marks a region, feeds a key script through run_module or a HeadlessSession of its own, and
// then reads the files by relative name, so the current directory is state that the module and the
// tests share. texts_of and table_bytes take the written files apart. The tests of how a region is
// cut into fields go through entries_of instead, which asks for the entries directly and needs no
// file. The rules for pictures are checked a second time by cobc.
const Entry mirdol = panels::generator_entry;

// The count must not be negative: the cast would turn it into a huge size and the string
// constructor would throw. Callers that pad a name therefore rely on the name fitting its column.
std::string times(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }

// The records of a generated file from column 8 on.
std::vector<std::string> texts_of(const std::string& file) {
    std::vector<std::string> out;
    // Index 7 is column 8. A record of seven characters or fewer, such as the bare number "041000"
    // of a blank line, becomes an empty string, and the tests look for blank lines in that form.
    for (const auto& r : records(read_generated_text(file))) out.push_back(r.size() > 7 ? r.substr(7) : "");
    return out;
}

// Sorted, because a directory iterator promises no order and the result is compared with fixed
// lists such as DEMO.PDS, DEMO.WSS.
std::vector<std::string> directory_entries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::current_path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every cell with its own character and attribute.
TestForm patterned_form(std::string_view name = "DEMO") {
    TestForm form(name);
    // 2000 cells are 25 rows of 80. The steps 7 and 13 share no factor with 256, so a value comes
    // back only after 256 cells and a cell taken from a neighbouring row or column is noticed.
    // Cell 0 holds 3 and 5, cell 1 holds 10 and 18, so text and attributes are told apart as well.
    for (int i = 0; i < 2000; ++i) {
        form.text[static_cast<std::size_t>(i)] = static_cast<Byte>((i * 7 + 3) % 256);
        form.attributes[static_cast<std::size_t>(i)] = static_cast<Byte>((i * 13 + 5) % 256);
    }
    return form;
}

// A table of the .WSS: the bytes its items hold, after checking each item
// and value line and that the table ends with a blank line.
std::vector<Byte> table_bytes(const std::vector<std::string>& t, const std::string& header) {
    const auto at = std::find(t.begin(), t.end(), header);
    EXPECT_NE(at, t.end()) << header;
    std::vector<Byte> bytes;
    // The missing header is already reported above; going on would step past the end of the list.
    if (at == t.end()) return bytes;
    auto line = at + 1;
    // An item takes two lines, the FILLER and its value, hence the step of 2. The loop ends at the
    // blank line or at the end of the list, and the last check of the function tells the two
    // apart.
    for (; line != t.end() && !line->empty(); line += 2) {
        EXPECT_EQ(*line, "    05  FILLER" + times(24, ' ') + "PIC X(20) VALUE");
        if (line + 1 == t.end()) break;
        const std::string& value = *(line + 1);
        // 10 characters up to the opening quote, 20 bytes as 40 hex digits and the closing quote
        // with its full stop make 52.
        EXPECT_EQ(value.size(), 52u) << value;
        EXPECT_EQ(value.substr(0, 10), "        X'");
        EXPECT_EQ(value.substr(50), "'.");
        // Reads the digit pairs at 10, 12, up to 48. The second bound matters for a line that is
        // too short: it was reported above, and the loop must not read a pair past its end.
        for (std::size_t i = 10; i + 1 < 50 && i + 1 < value.size(); i += 2)
            bytes.push_back(static_cast<Byte>(std::stoi(value.substr(i, 2), nullptr, 16)));
    }
    EXPECT_NE(line, t.end()) << header << " is not followed by a blank line";
    return bytes;
}

// Corners as they are passed to mark(), counted from 1 and both inside the region. Some cases give
// them in the wrong order or outside the form on purpose.
struct RegionCase {
    int top, left, bottom, right;
};

// gtest builds a new fixture object for each test, so every test gets a temporary directory of its
// own and no files of an earlier one.
class Panels : public ::testing::Test {
protected:
    harness::TemporaryDirectory directory{"panels-test"};
};

TEST_F(Panels, TheOptionLineShowsItsKeys) {
    TestForm form = fixture_form();
    // The session is held by the test itself, so the screen can still be read after the module has
    // returned.
    harness::HeadlessSession session("Esc");
    auto areas = form.areas();
    EXPECT_EQ(mirdol(areas.data(), 6), 0);
    // The title has 22 characters, and 58 blanks fill the row to 80, so leftovers of an earlier
    // screen would show up.
    EXPECT_EQ(harness::row_text(22, 0, 80), "Generate Panels Code :" + times(58, ' '));
    EXPECT_EQ(harness::row_text(23, 0, 80),
              "F1=Help  F2=Working-Storage  F3=Create-Panel-Code  F4=Both  Esc" + times(17, ' '));
    EXPECT_EQ(harness::row_text(24, 0, 80), times(80, ' '));
    // Key names bright, with the equals sign after F2 and F3; labels dim.
    EXPECT_EQ(harness::row_attributes(23, 0, 9), "0E0E" "06060606060606");
    // Columns count from 0 here. "F1=Help" and two blanks take 9 cells, so F2 begins at 9; F3, F4
    // and Esc follow at 29, 51 and 60. An attribute is two hex digits, so four cells are eight
    // digits.
    EXPECT_EQ(harness::row_attributes(23, 9, 4), "0E0E0E06");
    EXPECT_EQ(harness::row_attributes(23, 29, 4), "0E0E0E06");
    EXPECT_EQ(harness::row_attributes(23, 51, 3), "0E0E06");
    EXPECT_EQ(harness::row_attributes(23, 60, 3), "0E0E0E");
    EXPECT_EQ(harness::row_attributes(22, 0, 2), "0E0E");
    // Esc writes nothing.
    EXPECT_TRUE(directory_entries().empty());
}

TEST_F(Panels, EachKeyWritesItsFilesAndOtherKeysAreIgnored) {
    std::vector<int> topics;
    pc::programs::register_program("SORNEKA", [&](unsigned char* const* areas, int count) {
        if (count >= 1) topics.push_back(areas[0][0]);
        return 0;
    });
    // The expected lists are in the sorted order of directory_entries. The first script presses
    // the ignored keys and leaves with Esc; the third shows that the options stay open after F1,
    // since F3 still writes its file.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Shift-F2 Ctrl-F3 Alt-F4 Enter \"a\" F5 Esc", {}},
        {"F2", {"DEMO.WSS"}},
        {"F1 F3", {"DEMO.PDS"}},
        {"F4", {"DEMO.PDS", "DEMO.WSS"}},
    };
    for (const auto& [script, files] : cases) {
        // Files of the previous script must go, or they would count as written by this one.
        for (const auto& name : directory_entries()) fs::remove(name);
        TestForm form = fixture_form();
        run_module(mirdol, form, script);
        EXPECT_EQ(directory_entries(), files) << script;
    }
    // The registered lambda refers to the local vector, so it must be taken out before the test
    // returns.
    pc::programs::unregister_program("SORNEKA");
    // F1 is pressed once in all the scripts, so exactly one call is expected.
    EXPECT_EQ(topics, std::vector<int>{13});
}

TEST_F(Panels, TheFilesAreNamedByTheScreenNameUpToItsFirstBlank) {
    const std::pair<const char*, const char*> cases[] = {{"AB CDEFG", "AB"}, {"ABCDEFGH", "ABCDEFGH"}};
    for (const auto& [name, base] : cases) {
        TestForm form = fixture_form();
        form.rename(name);
        run_module(mirdol, form, "F4");
        EXPECT_TRUE(fs::exists(std::string(base) + ".WSS")) << name;
        EXPECT_TRUE(fs::exists(std::string(base) + ".PDS")) << name;
        // The name fills 30 characters before COMP. "-PANEL-LOCATIONS" has 16, so the base AB is
        // followed by 12 blanks and ABCDEFGH by 6.
        EXPECT_EQ(texts_of(std::string(base) + ".WSS")[0], "01  " + std::string(base) + "-PANEL-LOCATIONS" +
                                                              times(30 - 16 - static_cast<int>(std::strlen(base)), ' ') +
                                                              "COMP.");
    }
    // No name, or one that cannot begin a data name: told so, nothing written.
    for (const char* name : {"", " ABC", "-X"}) {
        // Also removes the files of the loop above, which would break the check for an empty
        // directory.
        for (const auto& f : directory_entries()) fs::remove(f);
        TestForm form = fixture_form();
        form.rename(name);
        // F4 brings up the message and Enter answers it. No events left afterwards means that the
        // module waited for that Enter.
        harness::HeadlessSession session("F4 Enter");
        auto areas = form.areas();
        mirdol(areas.data(), 6);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(harness::row_text(22, 0, 7), "Error :") << name;
        EXPECT_TRUE(directory_entries().empty()) << name;
    }
}

TEST_F(Panels, TheTablesHoldTheRegionsCellsTwentyToAnItem) {
    const RegionCase regions[] = {
        {5, 7, 5, 7},      // 1 x 1
        {3, 11, 4, 20},    // 2 x 10: two full items
        {10, 71, 12, 80},  // 3 x 10: a full item and ten cells of padding
        {2, 3, 19, 6},     // 18 x 4: four items, the last with eight 00 pairs
        {1, 1, 25, 80},    // the whole form
    };
    for (const auto& c : regions) {
        TestForm form = patterned_form();
        form.mark(c.top, c.left, c.bottom, c.right);
        run_module(mirdol, form, "F2");
        const auto t = texts_of("DEMO.WSS");
        // Both corners belong to the region, hence the + 1: rows 2 to 19 and columns 3 to 6 are 18
        // x 4 = 72 cells.
        const int cells = (c.bottom - c.top + 1) * (c.right - c.left + 1);
        // Rounds up to full items: 1 cell gives 20 / 20 = 1, 30 cells give 49 / 20 = 2, and 72
        // cells give 91 / 20 = 4.
        const int items = (cells + 19) / 20;
        std::vector<Byte> text, attributes;
        // The tables run row by row without a gap, so a row may begin in the middle of an item.
        for (int row = c.top; row <= c.bottom; ++row)
            for (int column = c.left; column <= c.right; ++column) {
                text.push_back(form.text[static_cast<std::size_t>(TestForm::offset(row, column))]);
                attributes.push_back(form.attributes[static_cast<std::size_t>(TestForm::offset(row, column))]);
            }
        // An item holds 20 bytes even when the cells run out, and the rest is zero: 72 cells in
        // four items leave 8 zero bytes.
        text.resize(static_cast<std::size_t>(items) * 20, 0);
        attributes.resize(static_cast<std::size_t>(items) * 20, 0);
        const std::string where = std::to_string(c.top) + "," + std::to_string(c.left);
        EXPECT_EQ(table_bytes(t, "01  DEMO-PANEL-TEXT."), text) << where;
        EXPECT_EQ(table_bytes(t, "01  DEMO-PANEL-ATTR."), attributes) << where;
        // No pictures: the locations, the text table, the attribute table,
        // each followed by a blank line.
        ASSERT_EQ(static_cast<int>(t.size()), 6 + 2 * (2 + 2 * items)) << where;
        EXPECT_EQ(t[5], "");
        EXPECT_EQ(t[6 + 1 + 2 * items], "");
        EXPECT_EQ(t[6 + 2 + 2 * items], "01  DEMO-PANEL-ATTR.");
    }
}

TEST_F(Panels, TheLocationsAreZeroBasedPlaceAndSize) {
    // The values stand in the order line, column, length, depth. Rows 2 to 5 and columns 3 to 20
    // give 1, 2, 18 and 4. In the last case rows 0 and 30 are pulled in to 1 and 25 and column 255
    // to 80; put in order, columns 70 to 80 give column 69 and length 11, and the depth is 25.
    const std::pair<RegionCase, std::array<int, 4>> cases[] = {
        {{1, 1, 25, 80}, {0, 0, 80, 25}},
        {{2, 3, 5, 20}, {1, 2, 18, 4}},
        {{25, 80, 25, 80}, {24, 79, 1, 1}},
        // Marked the wrong way round, or outside the form.
        {{5, 20, 2, 3}, {1, 2, 18, 4}},
        {{0, 255, 30, 70}, {0, 69, 11, 25}},
    };
    for (const auto& [c, values] : cases) {
        TestForm form = patterned_form();
        form.mark(c.top, c.left, c.bottom, c.right);
        run_module(mirdol, form, "F2");
        const auto t = texts_of("DEMO.WSS");
        ASSERT_GE(t.size(), 5u);
        const char* suffixes[] = {"-PANEL-LINE", "-PANEL-COL", "-PANEL-LEN", "-PANEL-DEPTH"};
        for (int i = 0; i < 4; ++i) {
            const std::string name = std::string("DEMO") + suffixes[i];
            EXPECT_EQ(t[1 + static_cast<std::size_t>(i)],
                      "    05  " + name + times(30 - static_cast<int>(name.size()), ' ') + "PIC 9(02) VALUE " +
                          (values[static_cast<std::size_t>(i)] < 10 ? "0" : "") + std::to_string(values[static_cast<std::size_t>(i)]) + ".");
        }
        // The tables hold the cells of the region put in order.
        const int cells = values[2] * values[3];
        const int items = (cells + 19) / 20;
        // The number of lines follows from the expected size, so a region left out of order or
        // unclipped shows here too: 72 cells are 4 items and 26 lines.
        EXPECT_EQ(static_cast<int>(t.size()), 6 + 2 * (2 + 2 * items)) << c.top << "," << c.left;
    }
}

TEST_F(Panels, TheWholeFormGivesFourHundredTenLines) {
    TestForm form = patterned_form();
    run_module(mirdol, form, "F2");
    const auto r = records(read_generated_text("DEMO.WSS"));
    // 2000 cells are 100 items. The locations take 6 lines, and each table takes a header, 200
    // lines and a blank: 6 + 2 * 202 = 410.
    ASSERT_EQ(r.size(), 410u);
    EXPECT_EQ(r.back(), "041000");
    EXPECT_EQ(r[205].substr(0, 6), "020600");
    // With a picture anywhere, the data group stands between the tables:
    // its header, the line it redefines and one FILLER of all the cells.
    form.picture(25, 80, "9").mark(1, 1, 24, 80);
    // The picture in row 25 lies outside the marked rows 1 to 24. The group is written all the
    // same, because it depends on the form having a picture and not on the region.
    run_module(mirdol, form, "F2");
    const auto t = texts_of("DEMO.WSS");
    // 24 rows are 1920 cells or 96 items, which gives 6 + 2 * (2 + 192) = 394 lines. The group
    // adds its header, the redefined name, one FILLER and a blank.
    ASSERT_EQ(t.size(), 394u + 4u);
    EXPECT_EQ(t[199], "");
    EXPECT_EQ(t[200], "01  DEMO-PANEL-DATA" + times(15, ' ') + "REDEFINES");
    EXPECT_EQ(t[201], "    DEMO-PANEL-TEXT.");
    EXPECT_EQ(t[202], "    05  FILLER" + times(25, ' ') + "PIC X(1920).");
    EXPECT_EQ(t[203], "");
    EXPECT_EQ(t[204], "01  DEMO-PANEL-ATTR.");
}

TEST_F(Panels, GoldenFilesOfARegionOfTheFixture) {
    TestForm form = fixture_form();
    // 4 rows of 43 columns are 172 cells, so rows do not end where items do and the ninth item is
    // filled up with 8 zero bytes.
    form.mark(4, 3, 7, 45);
    run_module(mirdol, form, "F4");
    expect_golden("MIRDOL-F4.WSS", read_generated_text("DEMO.WSS"));
    expect_golden("MIRDOL-F4.PDS", read_generated_text("DEMO.PDS"));
}

// The data group of a region as (filler or name, length, picture).
struct Expected {
    std::string name;  // "" for a FILLER
    // Counted in cells. Where the picture is only a length, it repeats this number in four digits:
    // 16 goes with X(0016).
    int length;
    std::string picture;
};

// Goes from the form's areas to the entries without a key script or a file. It also checks on
// every call that the lengths add up to the region, because the group redefines the text table and
// one wrong length would shift all names after it.
std::vector<Expected> entries_of(TestForm& form) {
    auto areas = form.areas();
    const auto parameters = gen::parameters_from(areas.data(), 6);
    std::vector<Expected> out;
    int total = 0;
    for (const auto& e : panels::data_entries(*parameters, gen::base_name(parameters->screen_name))) {
        // A filler is marked by an empty name, so the tests do not depend on what its name member
        // holds.
        out.push_back({e.filler ? "" : e.name, e.length, e.picture});
        total += e.length;
    }
    const gen::Region r = parameters->region;
    EXPECT_EQ(total, r.width() * r.height()) << "the entries do not cover the region";
    return out;
}

// Comparing vectors of Expected with EXPECT_EQ needs this operator.
bool operator==(const Expected& a, const Expected& b) {
    return a.name == b.name && a.length == b.length && a.picture == b.picture;
}
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Expected.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const Expected& e, std::ostream* os) { *os << "{" << e.name << " " << e.length << " " << e.picture << "}"; }

TEST_F(Panels, TheDataGroupCutsTheRegionIntoRuns) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> rows;  // painted from column 1 of the rows 1, 2, ...
        // Row and column, counted from 1, of a field's first cell, with the name given to it.
        std::vector<std::pair<std::pair<int, int>, std::string>> names;
        RegionCase region;
        std::vector<Expected> entries;
    };
    // The form is named F, so fields without a name become F-SD-01, F-SD-02 and so on, while
    // fillers use up no number. In the first case the X's in columns 17 to 20 and the two in the
    // next row make one field of 6, and 80 - 16 - 6 leaves 58 cells of filler. In the third, 9988
    // gives two fields written 99, but Z98 stays one field, Z99.
    const Case cases[] = {
        {"a field run on into the next row is one field, named at its first cell",
         {{1, times(16, ' ') + "XXXX"}, {2, "XX"}}, {{{1, 17}, "PART-CODE"}}, {1, 1, 4, 20},
         {{"", 16, "X(0016)"}, {"PART-CODE", 6, "X(0006)"}, {"", 58, "X(0058)"}}},
        {"the run is cut where the next row's first cell is named",
         {{1, "      XXXX"}, {2, "XX"}}, {{{1, 7}, "PART-ONE"}, {{2, 1}, "PART-TWO"}}, {1, 1, 2, 10},
         {{"", 6, "X(0006)"}, {"PART-ONE", 4, "X(0004)"}, {"PART-TWO", 2, "X(0002)"}, {"", 8, "X(0008)"}}},
        {"twins split, an 8 is written as 9",
         {{1, "9988 XXYY Z98 99Z8"}}, {}, {1, 1, 1, 18},
         {{"F-SD-01", 2, "99"}, {"F-SD-02", 2, "99"}, {"", 1, "X(0001)"}, {"F-SD-03", 2, "X(0002)"},
          {"F-SD-04", 2, "X(0002)"}, {"", 1, "X(0001)"}, {"F-SD-05", 3, "Z99"}, {"", 1, "X(0001)"},
          {"F-SD-06", 3, "X(0003)"}, {"F-SD-07", 1, "9"}}},
        {"edited pictures stand as painted",
         {{1, "ZZ,ZZ9.99 +999.99 $$$9.99 .99 999CR ***9.99 -99.9"}}, {{{1, 1}, "AMOUNT"}}, {1, 1, 1, 49},
         {{"AMOUNT", 9, "ZZ,ZZ9.99"}, {"", 1, "X(0001)"}, {"F-SD-01", 7, "+999.99"}, {"", 1, "X(0001)"},
          {"F-SD-02", 7, "$$$9.99"}, {"", 1, "X(0001)"}, {"F-SD-03", 3, ".99"}, {"", 1, "X(0001)"},
          {"F-SD-04", 5, "999CR"}, {"", 1, "X(0001)"}, {"F-SD-05", 7, "***9.99"}, {"", 1, "X(0001)"},
          {"F-SD-06", 5, "-99.9"}}},
        {"what is no picture the compiler takes is described by its length",
         {{1, "B O,9 9..9 +ZZ9CR 9Y .  C"}}, {}, {1, 1, 1, 25},
         {{"F-SD-01", 1, "X(0001)"}, {"", 1, "X(0001)"}, {"F-SD-02", 3, "X(0003)"}, {"", 1, "X(0001)"},
          {"F-SD-03", 4, "X(0004)"}, {"", 1, "X(0001)"}, {"F-SD-04", 6, "X(0006)"}, {"", 1, "X(0001)"},
          {"F-SD-05", 2, "X(0002)"}, {"", 1, "X(0001)"}, {"F-SD-06", 1, "X(0001)"}, {"", 2, "X(0002)"},
          {"F-SD-07", 1, "X(0001)"}}},
        {"a picture of more than 37 characters is described by its length",
         {{1, times(37, 'Z') + " " + times(38, '9')}}, {}, {1, 1, 1, 80},
         {{"F-SD-01", 37, times(37, 'Z')}, {"", 1, "X(0001)"}, {"F-SD-02", 38, "X(0038)"}, {"", 4, "X(0004)"}}},
        {"a field in the region's first cell, and one that runs on to its last",
         {{3, "X        9"}, {4, "99"}}, {{{3, 1}, "AT-THE-START"}}, {3, 1, 4, 10},
         {{"AT-THE-START", 1, "X(0001)"}, {"", 8, "X(0008)"}, {"F-SD-01", 3, "999"}, {"", 8, "X(0008)"}}},
        {"a region without pictures on a form that has some",
         {{10, "999"}}, {}, {1, 1, 2, 5}, {{"", 10, "X(0010)"}}},
    };
    for (const Case& c : cases) {
        TestForm form("F");
        for (const auto& [row, painted] : c.rows) form.picture(row, 1, painted);
        for (const auto& [at, name] : c.names) form.name_field(at.first, at.second, name);
        form.mark(c.region.top, c.region.left, c.region.bottom, c.region.right);
        // entries_of reports a gap or an overlap in the lengths by itself; this compares the
        // names, lengths and pictures one by one.
        EXPECT_EQ(entries_of(form), c.entries) << c.what;
    }
}

// The line between the painted pictures written as painted and the runs
// described by their length, drawn by cobc itself: every picture kept
// compiles, and every one refused within the 37 characters is refused by
// cobc too.
TEST_F(Panels, APaintedPictureStandsOnlyWhereTheCompilerTakesIt) {
    // Kept, each 8 written as 9.
    const std::pair<std::string, std::string> kept[] = {
        {"889.88", "999.99"},   {"ZZ,ZZ9.99", "ZZ,ZZ9.99"}, {"$$,$$9.99DB", "$$,$$9.99DB"},
        {"Z.ZZ", "Z.ZZ"},       {"**.**", "**.**"},         {"+++.++", "+++.++"},
        {"99.99-", "99.99-"},   {"$ZZ9.99CR", "$ZZ9.99CR"}, {"9B9B9", "9B9B9"},
        {"$$", "$$"},           {"-.9", "-.9"},             {times(37, 'Z'), times(37, 'Z')},
        {"B9", "B9"},           {"9B", "9B"},               {"9,,9", "9,,9"},
        {"9,.99", "9,.99"},     {".ZZ", ".ZZ"},             {"*,**9.99CR", "*,**9.99CR"},
        {"+$99", "+$99"},       {"Z9$", "Z9$"},             {"9X", "9X"},
        {"BXX", "BXX"},         {"+" + times(36, '9'), "+" + times(36, '9')},
    };
    // Refused by cobc: described by the run's length.
    const std::vector<std::string> refused = {
        "+",  "99Z", "+ZZ9CR", "ZZ9.Z9", "CR", "Z*", "$+99", "9O9", "9Y", "9$",
        "ZZ$", "9.9.9", "+9-", "Z9Z", "9C", "X.9", "**Z",
        // A floating "$" string across the point that ends right before a
        // trailing sign (only B between them).
        "$$.$+", "$$.$$CR", "$$.$B-",
    };
    // Refused for other reasons: more than 37 characters; a closing "." or
    // ","; lower case, which the painter does not write (cobc would take it).
    const std::string otherwise[] = {times(38, 'Z'), "ZZ.", "99,", "zz9"};

    // Collects what would go into the generated file, not what was painted, since the compiler has
    // to take the former.
    std::vector<std::string> written;
    for (const auto& [painted, picture] : kept) {
        EXPECT_EQ(panels::painted_picture(painted), picture) << painted;
        written.push_back(picture);
    }
    // No value means that the run cannot stand as painted. The data group then gives its length:
    // 9Y becomes X(0002).
    for (const std::string& painted : refused) EXPECT_EQ(panels::painted_picture(painted), std::nullopt) << painted;
    for (const std::string& painted : otherwise) EXPECT_EQ(panels::painted_picture(painted), std::nullopt) << painted;
    // refused_pictures returns what cobc turns down. Nothing may come back from the kept pictures,
    // and the whole refused list must come back in its order, so both sides of the line are
    // tested. The third list stays out of this because cobc would accept some of it.
    EXPECT_EQ(refused_pictures(written), std::vector<std::string>{});
    EXPECT_EQ(refused_pictures(refused), refused);
}

TEST_F(Panels, FieldNamesAreDistinctDataNames) {
    TestForm form("AB");
    // Fields at columns 1, 4, 7, ... of row 1, each named (or not) as below.
    const char* names[] = {"",           "TWO WORDS", "DATE",         "A.B",           "AB-PANEL-TEXT", "PPB-FUNCTION",
                           "TWIN-NAME",  "TWIN-NAME", "AB-SD-01",     "GOOD_1",        "panels-parameter-block",
                           "PF-WRITE-PANEL"};
    // Twelve fields of two cells with one blank between them, the last at column 34. The blank
    // keeps neighbours from running together into one field.
    for (int i = 0; i < 12; ++i) {
        form.picture(1, 1 + i * 3, "99");
        if (names[i][0] != '\0') form.name_field(1, 1 + i * 3, names[i]);
    }
    form.picture(2, 1, "X").mark(1, 1, 2, 80);
    std::vector<std::string> field_names;
    for (const auto& e : entries_of(form))
        if (!e.name.empty()) field_names.push_back(e.name);
    // Generated names pass over AB-SD-01, which the form gives.
    const std::vector<std::string> expected = {"AB-SD-02", "AB-SD-03", "AB-SD-04", "AB-SD-05", "AB-SD-06",
                                               "AB-SD-07", "TWIN-NAME", "AB-SD-08", "AB-SD-01", "GOOD_1",
                                               "AB-SD-09", "AB-SD-10", "AB-SD-11"};
    // A given name is kept only if it is a free data name. The unnamed field takes 02, because 01
    // is given further on. A blank, the word DATE, a point and names the generated code uses
    // itself bring 03 to 07, 09 and 10. The second TWIN-NAME becomes 08, and the unnamed X in row
    // 2 becomes 11.
    EXPECT_EQ(field_names, expected);
    // The items the module writes carry them.
    run_module(mirdol, form, "F2");
    std::vector<std::string> written;
    // The items of the location group also begin with 05, and "PANEL-" in their names sorts them
    // out. The name starts at index 8 and ends at the next blank.
    for (const auto& t : texts_of("AB.WSS"))
        if (t.starts_with("    05  ") && !t.starts_with("    05  FILLER") && t.find("PANEL-") == std::string::npos)
            written.push_back(t.substr(8, t.find(' ', 8) - 8));
    EXPECT_EQ(written, expected);
}

TEST_F(Panels, GeneratedNamesGoOnPastNinetyNine) {
    TestForm form("F");
    // 20 fields to a row, at columns 1, 5 up to 77, each two cells wide. Five rows hold 100 fields
    // and the last one stands alone in row 6.
    for (int i = 0; i < 101; ++i) form.picture(1 + i / 20, 1 + (i % 20) * 4, "99");
    form.mark(1, 1, 25, 80);
    std::vector<std::string> names;
    for (const auto& e : entries_of(form))
        if (!e.name.empty()) names.push_back(e.name);
    ASSERT_EQ(names.size(), 101u);
    EXPECT_EQ(names[98], "F-SD-99");
    // The number has at least two digits and grows to three after 99; it is neither cut nor
    // started again.
    EXPECT_EQ(names[99], "F-SD-100");
    EXPECT_EQ(names[100], "F-SD-101");
}

TEST_F(Panels, TheEntriesOfTheDataGroupStandInTheirColumns) {
    TestForm form("DEMO");
    form.picture(1, 11, "ZZZ9").picture(1, 21, times(21, 'Z')).picture(2, 1, times(22, 'Z')).picture(3, 1, "X");
    form.name_field(1, 11, "COUNT-OF-THINGS").mark(1, 1, 3, 50);
    run_module(mirdol, form, "F2");
    const auto t = texts_of("DEMO.WSS");
    const auto at = std::find(t.begin(), t.end(), "01  DEMO-PANEL-DATA" + times(15, ' ') + "REDEFINES");
    ASSERT_NE(at, t.end());
    // The group has exactly 12 lines here: two of heading and ten for nine entries, one of which
    // needs two lines. The attribute table follows it, so the range stays inside the list.
    const std::vector<std::string> group(at, at + 12);
    // FILLER and 25 blanks take 31 characters, as a padded field name does, so PIC stands in the
    // same column in both. The length is filled with zeros to four digits: 10 becomes X(0010).
    const auto filler = [](int length) { return "    05  FILLER" + times(25, ' ') + "PIC X(" + std::string(4 - std::to_string(length).size(), '0') + std::to_string(length) + ")."; };
    const auto field = [](const std::string& name) { return "    05  " + name + times(31 - static_cast<int>(name.size()), ' ') + "PIC "; };
    // The text begins at column 8, the name at 16, PIC at 47 and the picture at 51. A picture of
    // 21 characters ends at 71 with its full stop at 72; one of 22 would put the full stop at 73.
    EXPECT_EQ(group, (std::vector<std::string>{
                         "01  DEMO-PANEL-DATA" + times(15, ' ') + "REDEFINES",
                         "    DEMO-PANEL-TEXT.",
                         filler(10),
                         field("COUNT-OF-THINGS") + "ZZZ9.",
                         filler(6),
                         // 21 characters and the full stop end at column 72.
                         field("DEMO-SD-01") + times(21, 'Z') + ".",
                         filler(9),
                         // One more would pass it: the picture goes on the next line.
                         "    05  DEMO-SD-02",
                         "            PIC " + times(22, 'Z') + ".",
                         filler(28),
                         field("DEMO-SD-03") + "X(0001).",
                         filler(49),
                     }));
}

// The .PDS of a form, from column 8 on.
std::vector<std::string> panel_code(TestForm& form, const char* key = "F3") {
    run_module(mirdol, form, key);
    // The file name is fixed, so the form passed in must be called DEMO.
    return texts_of("DEMO.PDS");
}

std::string move(const std::string& value, const std::string& target) {
    // The value is padded to 20 characters, so the word TO lines up. A longer value would make the
    // blank count negative.
    return "    MOVE " + value + times(20 - static_cast<int>(value.size()), ' ') + " TO " + target;
}

TEST_F(Panels, ThePanelCodeCreatesAndWritesThePanel) {
    TestForm form = patterned_form();
    form.mark(2, 3, 5, 20);
    // The start row and column count from 1, unlike the locations in the .WSS. The stride equals
    // the width, because the tables hold only the region's cells, and 18 x 4 gives the count of
    // 72. The first CALL ends with a full stop, while the second runs on over two more lines and
    // has its full stop after the last name.
    EXPECT_EQ(panel_code(form), (std::vector<std::string>{
                                    move("18", "PPB-PANEL-WIDTH"),
                                    move("18", "PPB-VISIBLE-WIDTH"),
                                    move("04", "PPB-PANEL-HEIGHT"),
                                    move("04", "PPB-VISIBLE-HEIGHT"),
                                    move("ZERO", "PPB-FIRST-VISIBLE-ROW"),
                                    move("ZERO", "PPB-FIRST-VISIBLE-COL"),
                                    move("02", "PPB-PANEL-START-ROW"),
                                    move("03", "PPB-PANEL-START-COLUMN"),
                                    move("PF-CREATE-PANEL", "PPB-FUNCTION"),
                                    "    CALL \"PANELS\" USING PANELS-PARAMETER-BLOCK.",
                                    "",
                                    move("PPB-PANEL-ID", "**YOUR-PANEL-ID-HERE**"),
                                    move("1", "PPB-BUFFER-OFFSET"),
                                    move("0072", "PPB-UPDATE-COUNT"),
                                    move("ZERO", "PPB-UPDATE-START-ROW"),
                                    move("ZERO", "PPB-UPDATE-START-COL"),
                                    move("ZERO", "PPB-RECTANGLE-OFFSET"),
                                    move("18", "PPB-VERTICAL-STRIDE"),
                                    move("18", "PPB-UPDATE-WIDTH"),
                                    move("04", "PPB-UPDATE-HEIGHT"),
                                    move("X\"03\"", "PPB-UPDATE-MASK"),
                                    move("PF-WRITE-PANEL", "PPB-FUNCTION"),
                                    "    CALL \"PANELS\" USING PANELS-PARAMETER-BLOCK",
                                    times(24, ' ') + "DEMO-PANEL-TEXT",
                                    times(24, ' ') + "DEMO-PANEL-ATTR.",
                                }));
    for (const auto& r : records(read_file("DEMO.PDS"))) EXPECT_LE(r.size(), 70u) << r;
}

TEST_F(Panels, ThePanelCodeTakesItsValuesFromTheRegion) {
    struct Case {
        RegionCase region;
        // Kept as text, because the leading zeros are part of what is checked: two digits for
        // places and sizes, four for the count.
        const char *width, *height, *row, *column, *count;
    };
    const Case cases[] = {
        {{1, 1, 25, 80}, "80", "25", "01", "01", "2000"},
        {{7, 9, 7, 9}, "01", "01", "07", "09", "0001"},
        {{2, 3, 5, 20}, "18", "04", "02", "03", "0072"},
        // Marked the wrong way round: the region in order.
        {{5, 20, 2, 3}, "18", "04", "02", "03", "0072"},
        {{25, 80, 1, 1}, "80", "25", "01", "01", "2000"},
    };
    for (const auto& c : cases) {
        TestForm form = patterned_form();
        form.mark(c.region.top, c.region.left, c.region.bottom, c.region.right);
        const auto p = panel_code(form);
        // The positions read below are those of the full listing in the test before, so the number
        // of lines has to be right first.
        ASSERT_EQ(p.size(), 25u);
        EXPECT_EQ(p[0], move(c.width, "PPB-PANEL-WIDTH"));
        EXPECT_EQ(p[2], move(c.height, "PPB-PANEL-HEIGHT"));
        EXPECT_EQ(p[6], move(c.row, "PPB-PANEL-START-ROW"));
        EXPECT_EQ(p[7], move(c.column, "PPB-PANEL-START-COLUMN"));
        EXPECT_EQ(p[13], move(c.count, "PPB-UPDATE-COUNT"));
        EXPECT_EQ(p[17], move(c.width, "PPB-VERTICAL-STRIDE"));
        EXPECT_EQ(p[19], move(c.height, "PPB-UPDATE-HEIGHT"));
    }
}

TEST_F(Panels, F3AloneWritesThePanelCodeThatF4Writes) {
    for (bool pictures : {false, true}) {
        TestForm form = fixture_form();
        // With the pictures blanked the form has no data group, so the last CALL has to name the
        // text table instead.
        if (!pictures) form.pictures.fill(' ');
        form.mark(3, 5, 8, 40);
        run_module(mirdol, form, "F4");
        const std::string both = read_generated_text("DEMO.PDS");
        fs::remove("DEMO.PDS");
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the module runs. F4 has just written a real .WSS, and this short text
        // makes any rewriting by F3 visible.
        std::ofstream("DEMO.WSS", std::ios::binary) << "kept";
        run_module(mirdol, form, "F3");
        EXPECT_EQ(read_generated_text("DEMO.PDS"), both);
        EXPECT_EQ(read_file("DEMO.WSS"), "kept");  // F3 leaves the .WSS alone
        const auto r = records(both);
        ASSERT_EQ(r.size(), 25u);
        // 6 digits and 25 blanks put the name at column 32, as in the listing without sequence
        // numbers, where 24 blanks follow column 7.
        EXPECT_EQ(r[23], "002400" + times(25, ' ') + (pictures ? "DEMO-PANEL-DATA" : "DEMO-PANEL-TEXT"));
        EXPECT_EQ(r[24], "002500" + times(25, ' ') + "DEMO-PANEL-ATTR.");
    }
}

TEST_F(Panels, ThePanelCodeIsCompleteAndClosedWhenTheModuleReturns) {
    TestForm form = fixture_form();
    run_module(mirdol, form, "F4");
    EXPECT_EQ(records(read_generated_text("DEMO.PDS")).size(), 25u);
    // No descriptor of the process is left on either file.
    for (const auto& fd : fs::directory_iterator("/proc/self/fd")) {
        // The overload with an error code does not throw. An entry that cannot be resolved is
        // passed over, since descriptors may come and go during the walk.
        std::error_code error;
        const fs::path target = fs::read_symlink(fd.path(), error);
        if (error) continue;
        // Compares only the last part of the path, so the location of the temporary directory does
        // not matter.
        EXPECT_NE(target.filename(), "DEMO.PDS");
        EXPECT_NE(target.filename(), "DEMO.WSS");
    }
}

TEST_F(Panels, TheEchoShowsTheLastLinesWritten) {
    TestForm form = fixture_form();
    harness::HeadlessSession session("F4");
    auto areas = form.areas();
    mirdol(areas.data(), 6);
    const auto written = records(read_generated_text("DEMO.PDS"));
    ASSERT_EQ(written.size(), 25u);
    for (int i = 0; i < 3; ++i) {
        // Screen rows 21 to 23 show records 23 to 25 of the .PDS, which have the indexes 22 to 24.
        // F4 writes this file last, so its end is what remains on the screen.
        std::string expected = written[22 + static_cast<std::size_t>(i)];
        expected.resize(80, ' ');
        EXPECT_EQ(harness::row_text(21 + i, 0, 80), expected);
    }
    EXPECT_EQ(harness::row_text(24, 0, 80), times(80, ' '));
}

TEST_F(Panels, AFileThatCannotBeWrittenIsReportedAndStopsTheRun) {
    // A directory with the file's name makes opening it for writing fail, whatever rights the user
    // has.
    fs::create_directory("DEMO.WSS");
    TestForm form = fixture_form();
    harness::HeadlessSession session("F4 Enter");
    auto areas = form.areas();
    mirdol(areas.data(), 6);
    EXPECT_EQ(session.events_left(), 0u);
    EXPECT_EQ(harness::row_text(22, 0, 47), gen::file_problem_message("DEMO.WSS"));
    // F4 writes the .WSS first, and its failure ends the run before the .PDS is begun.
    EXPECT_FALSE(fs::exists("DEMO.PDS"));
}

}  // namespace
}  // namespace generators_test
