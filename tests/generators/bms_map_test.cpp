// PURNAX: the BMS map of a form.  The macros of small form rows, the fixed
// lines, the labels, the echo and the problems told in a window; every .MAP
// it writes passes the BMS source checker.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <random>

#include "bms_checker.hpp"
#include "generators/bms/bms_map.hpp"
#include "generators/bms/map_labels.hpp"
#include "generators/core/message_window.hpp"
#include "lib/screen.hpp"
#include "test_form.hpp"
#include "tests/harness/file_size_limit.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/temporary_directory.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;
const Entry purnax = bms::generator_entry;

// A record that goes on in the next one: its text to column 71, "X" in 72.
std::string continued(std::string text) {
    text.resize(71, ' ');
    return text + "X";
}

std::string times(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }

// The source's faults, as one message a failed expectation shows.
std::string faults_of(std::string_view bytes) {
    std::string all;
    for (const auto& fault : bms_source_faults(bytes)) all += fault + "\n";
    return all;
}

class BmsMap : public ::testing::Test {
protected:
    harness::TemporaryDirectory directory{"generators-test"};

    // The records of the map PURNAX writes for the form, which must pass the checker.
    std::vector<std::string> map_records(TestForm& form, const std::string& file_name = "DEMO.MAP") {
        run_module(purnax, form, "");
        EXPECT_TRUE(fs::exists(file_name)) << file_name;
        const std::string bytes = read_file(file_name);
        EXPECT_EQ(faults_of(bytes), "");
        return records(bytes);
    }
    // The records between the map macro and the final one.
    std::vector<std::string> field_records(TestForm& form) {
        const auto all = map_records(form);
        if (all.size() < 4) return {};
        return {all.begin() + 3, all.end() - 1};
    }
};

const std::vector<std::string> fixed_head = {
    continued("DEMO     DFHMSD TYPE=&SYSPARM,LANG=COBOL,TIOAPFX=YES,MODE=INOUT,"),
    "               STORAGE=AUTO,CTRL=(FREEKB,FRSET),TERM=3270,DATA=FIELD",
    "DEMO     DFHMDI SIZE=(24,80)",
};
const std::string final_record = "         DFHMSD TYPE=FINAL";

TEST_F(BmsMap, AnEmptyFormGivesTheMapsetMapAndFinalLinesWhateverTheRegion) {
    std::vector<std::string> expected = fixed_head;
    expected.push_back(final_record);
    std::string first;
    for (const auto& region :
         std::vector<std::array<int, 4>>{{1, 1, 25, 80}, {5, 9, 2, 3}, {0x20, 0x20, 0x20, 0x20}, {0, 0, 255, 255}}) {
        TestForm form("DEMO");
        form.mark(region[0], region[1], region[2], region[3]);
        // Row 25 is not part of the map.
        form.paint(25, 1, "ROW 25", 0x0F).picture(25, 10, "999");
        EXPECT_EQ(map_records(form), expected);
        if (first.empty()) first = read_file("DEMO.MAP");
        EXPECT_EQ(read_file("DEMO.MAP"), first);
    }
}

struct RowCase {
    const char* what;
    std::function<void(TestForm&)> paint;
    std::vector<std::string> records;  // between the map macro and the final one
};

TEST_F(BmsMap, TheMacrosOfSmallFormRows) {
    const RowCase cases[] = {
        {"a label and two blanks: the constant keeps one blank",
         [](TestForm& f) { f.paint(2, 3, "Name:", 0x07); },
         {continued("         DFHMDF POS=(02,02),LENGTH=06,ATTRB=(ASKIP,NORM),"), "               INITIAL='Name: '"}},
        {"two words with one blank between them, the second ending in column 80",
         [](TestForm& f) { f.paint(4, 71, "Enter code", 0x07); },
         {continued("         DFHMDF POS=(04,70),LENGTH=10,ATTRB=(ASKIP,NORM),"),
          "               INITIAL='Enter code'"}},
        {"a blank in column 80 is the constant's last character",
         [](TestForm& f) { f.paint(1, 77, "ABC", 0x07); },
         {continued("         DFHMDF POS=(01,76),LENGTH=04,ATTRB=(ASKIP,NORM),"), "               INITIAL='ABC '"}},
        {"forty characters of one attribute: 31, then the rest",
         [](TestForm& f) { f.paint(5, 10, times(40, 'A'), 0x07); },
         {continued("         DFHMDF POS=(05,09),LENGTH=31,ATTRB=(ASKIP,NORM),"),
          "               INITIAL='" + times(31, 'A') + "'",
          continued("         DFHMDF POS=(05,40),LENGTH=10,ATTRB=(ASKIP,NORM),"),
          "               INITIAL='" + times(9, 'A') + " '"}},
        {"only the first cell's attribute counts: a blank joins A, B opens its own constant",
         [](TestForm& f) { f.paint(6, 5, "A", 0x07).paint(6, 6, " B", 0x0F); },
         {continued("         DFHMDF POS=(06,04),LENGTH=02,ATTRB=(ASKIP,NORM),"), "               INITIAL='A '",
          continued("         DFHMDF POS=(06,06),LENGTH=02,ATTRB=(ASKIP,BRT),"), "               INITIAL='B '"}},
        {"bright is the intensity bit alone, not blink or a bright background",
         [](TestForm& f) { f.paint(7, 2, "B", 0x8F).paint(7, 5, "N", 0xF7); },
         {continued("         DFHMDF POS=(07,01),LENGTH=02,ATTRB=(ASKIP,BRT),"), "               INITIAL='B '",
          continued("         DFHMDF POS=(07,04),LENGTH=02,ATTRB=(ASKIP,NORM),"), "               INITIAL='N '"}},
        {"column 1: the attribute byte in the last column of the row above",
         [](TestForm& f) { f.paint(3, 1, "X", 0x07).picture(9, 1, "999"); },
         {continued("         DFHMDF POS=(02,80),LENGTH=02,ATTRB=(ASKIP,NORM),"), "               INITIAL='X '",
          "UNFLD01  DFHMDF POS=(08,80),LENGTH=03,ATTRB=(NUM,NORM)"}},
        {"column 1 of row 1: no cell before it, so it starts in column 2",
         [](TestForm& f) { f.paint(1, 1, "TOP", 0x07); },
         {continued("         DFHMDF POS=(01,01),LENGTH=04,ATTRB=(ASKIP,NORM),"), "               INITIAL='TOP '"}},
        {"twins and editing characters",
         [](TestForm& f) {
             f.picture(8, 11, "999888").picture(8, 21, "99.99").picture(8, 31, "XXYY").picture(8, 41, "ZZ9");
         },
         {"UNFLD01  DFHMDF POS=(08,10),LENGTH=03,ATTRB=(NUM,NORM)",
          "UNFLD02  DFHMDF POS=(08,13),LENGTH=03,ATTRB=(NUM,NORM)",
          "UNFLD03  DFHMDF POS=(08,20),LENGTH=05,ATTRB=(NUM,NORM)",
          "UNFLD04  DFHMDF POS=(08,30),LENGTH=02,ATTRB=(UNPROT,NORM)",
          "UNFLD05  DFHMDF POS=(08,32),LENGTH=02,ATTRB=(UNPROT,NORM)",
          "UNFLD06  DFHMDF POS=(08,40),LENGTH=03,ATTRB=(UNPROT,NORM)"}},
        {"bright fields",
         [](TestForm& f) { f.paint(9, 3, "   ", 0x0F).picture(9, 3, "9").picture(9, 5, "X"); },
         {"UNFLD01  DFHMDF POS=(09,02),LENGTH=01,ATTRB=(NUM,BRT)",
          "UNFLD02  DFHMDF POS=(09,04),LENGTH=01,ATTRB=(UNPROT,BRT)"}},
        {"unnamed fields are numbered whatever named fields lie between them",
         [](TestForm& f) { f.picture(10, 2, "X X X").name_field(10, 4, "MIDDLE"); },
         {"UNFLD01  DFHMDF POS=(10,01),LENGTH=01,ATTRB=(UNPROT,NORM)",
          "MIDDLE   DFHMDF POS=(10,03),LENGTH=01,ATTRB=(UNPROT,NORM)",
          "UNFLD02  DFHMDF POS=(10,05),LENGTH=01,ATTRB=(UNPROT,NORM)"}},
        {"a label of 9 or more characters: whole, then a blank; the operands go on where they need",
         [](TestForm& f) {
             f.picture(11, 10, "XXX").name_field(11, 10, "CUSTOMER-NAME");
             f.picture(12, 10, "999").name_field(12, 10, "ABCDEFGHIJKLMNOPQRSTUVWXYZ-1234");
         },
         {"CUSTOMER-NAME DFHMDF POS=(11,09),LENGTH=03,ATTRB=(UNPROT,NORM)",
          continued("ABCDEFGHIJKLMNOPQRSTUVWXYZ-12 DFHMDF POS=(12,09),LENGTH=03,"), "               ATTRB=(NUM,NORM)"}},
        {"a named field under a constant that reaches 31 characters stays whole",
         [](TestForm& f) {
             f.paint(13, 1, times(40, 'T'), 0x07).picture(13, 25, "XXXXXXXXXX").name_field(13, 25, "UNDER");
         },
         {continued("         DFHMDF POS=(12,80),LENGTH=31,ATTRB=(ASKIP,NORM),"),
          "               INITIAL='" + times(31, 'T') + "'",
          "UNDER    DFHMDF POS=(13,24),LENGTH=10,ATTRB=(UNPROT,NORM)",
          continued("         DFHMDF POS=(13,31),LENGTH=10,ATTRB=(ASKIP,NORM),"),
          "               INITIAL='" + times(9, 'T') + " '"}},
        {"column 80 closes a field; the next row's first cell opens another",
         [](TestForm& f) { f.picture(14, 79, "XX").picture(15, 1, "XX"); },
         {"UNFLD01  DFHMDF POS=(14,78),LENGTH=02,ATTRB=(UNPROT,NORM)",
          "UNFLD02  DFHMDF POS=(14,80),LENGTH=02,ATTRB=(UNPROT,NORM)"}},
        {"within one cell the constant closes before the field",
         [](TestForm& f) { f.paint(16, 79, "AB", 0x07).picture(16, 79, "99"); },
         {continued("         DFHMDF POS=(16,78),LENGTH=02,ATTRB=(ASKIP,NORM),"), "               INITIAL='AB'",
          "UNFLD01  DFHMDF POS=(16,78),LENGTH=02,ATTRB=(NUM,NORM)"}},
        {"apostrophes and ampersands doubled",
         [](TestForm& f) { f.paint(17, 2, "It's A&B", 0x07); },
         {continued("         DFHMDF POS=(17,01),LENGTH=09,ATTRB=(ASKIP,NORM),"),
          "               INITIAL='It''s A&&B '"}},
        {"a doubled value that passes column 71 goes on in column 16",
         [](TestForm& f) { f.paint(18, 2, times(31, '\''), 0x07); },
         {continued("         DFHMDF POS=(18,01),LENGTH=31,ATTRB=(ASKIP,NORM),"),
          continued("               INITIAL='" + times(47, '\'')), "               " + times(15, '\'') + "'"}},
        {"control characters, which no text record can hold, are written as blanks",
         [](TestForm& f) { f.paint(19, 2, "A\rB\nC\x1A", 0x07); },
         {continued("         DFHMDF POS=(19,01),LENGTH=07,ATTRB=(ASKIP,NORM),"), "               INITIAL='A B C  '"}},
        {"box characters are kept as they are",
         [](TestForm& f) { f.paint(20, 2, "\xDA\xC4\xBF", 0x07); },
         {continued("         DFHMDF POS=(20,01),LENGTH=04,ATTRB=(ASKIP,NORM),"),
          "               INITIAL='\xDA\xC4\xBF '"}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.what);
        TestForm form("DEMO");
        c.paint(form);
        EXPECT_EQ(field_records(form), c.records);
    }
}

TEST_F(BmsMap, FieldLabelsAreUsableAndDistinct) {
    TestForm form("DEMO");
    const char* names[] = {"TWIN",
                           "TWIN",
                           "DEMO",
                           "UNFLD02",
                           "TWO WORDS",
                           "9999",
                           "-LEAD",
                           "A_B",
                           "",
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ-12X",
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZ-12Y",
                           "twin"};
    for (int i = 0; i < 12; ++i) form.picture(1, 2 + i * 3, "X").name_field(1, 2 + i * 3, names[i]);
    std::vector<std::string> labels;
    for (const auto& r : field_records(form))
        if (r.front() != ' ') labels.push_back(r.substr(0, r.find(' ')));  // not a continuation
    EXPECT_EQ(labels,
              (std::vector<std::string>{"TWIN", "UNFLD01", "UNFLD03", "UNFLD02", "UNFLD04", "UNFLD05", "UNFLD06",
                                        "UNFLD07", "UNFLD08", "ABCDEFGHIJKLMNOPQRSTUVWXYZ-12", "UNFLD09", "UNFLD10"}));

    // A form holds 62 names, and each of them labels its field, the last one too.
    TestForm full("DEMO");
    std::vector<std::string> names_in_full;
    for (int i = 0; i < 62; ++i) {
        const int row = 2 + i / 20, column = 2 + (i % 20) * 4;
        names_in_full.push_back("NAME" + std::to_string(i + 1));
        full.picture(row, column, "X").name_field(row, column, names_in_full.back());
    }
    std::vector<std::string> labels_in_full;
    for (const auto& r : field_records(full)) labels_in_full.push_back(r.substr(0, r.find(' ')));
    EXPECT_EQ(labels_in_full, names_in_full);
}

TEST_F(BmsMap, UnnamedFieldsAreNumberedOnPastNinetyNine) {
    TestForm form("N");
    for (int i = 0; i < 101; ++i) form.picture(1 + i / 20, 2 + (i % 20) * 4, "99");
    const auto all = map_records(form, "N.MAP");
    ASSERT_EQ(all.size(), 3u + 101u + 1u);
    EXPECT_EQ(all[3 + 98].substr(0, 9), "UNFLD99  ");
    EXPECT_EQ(all[3 + 99].substr(0, 9), "UNFLD100 ");
    EXPECT_EQ(all[3 + 100].substr(0, 9), "UNFLD101 ");
}

TEST_F(BmsMap, TheFileAndTheMapAreNamedFromTheBaseName) {
    const struct {
        const char* screen_name;
        const char* file;
        const char* label;
    } cases[] = {{"CUST", "CUST.MAP", "CUST    "},
                 {"CUSTOMER", "CUSTOMER.MAP", "CUSTOME "},
                 {"AB CD", "AB.MAP", "AB      "},
                 {"A-B", "A-B.MAP", "A-B     "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen_name);
        TestForm form(c.screen_name);
        const auto all = map_records(form, c.file);
        ASSERT_EQ(all.size(), 4u);
        EXPECT_EQ(all[0].substr(0, 16), std::string(c.label) + " DFHMSD ");
        EXPECT_EQ(all[2], std::string(c.label) + " DFHMDI SIZE=(24,80)");
    }
}

TEST_F(BmsMap, ANameThatCannotNameTheMapIsToldSoAndNothingIsWritten) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"", gen::needs_name_message},      {" ABC", gen::needs_name_message}, {"A.B", gen::unusable_name_message},
        {"-X", gen::unusable_name_message}, {"1ST", bms::map_name_message},    {"MY_FORM", bms::map_name_message}};
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        TestForm form = fixture_form();
        form.rename(name);
        run_module(purnax, form, "Enter");
        EXPECT_EQ(harness::row_text(22, 0, static_cast<int>(message.size())), message);
        EXPECT_EQ(harness::row_text(24, 0, 26), "Press any key to continue.");
        EXPECT_TRUE(fs::is_empty(directory.path()));
    }
}

TEST_F(BmsMap, TheEchoShowsTheLastLinesWritten) {
    for (bool with_fields : {false, true}) {
        TestForm form = with_fields ? fixture_form() : TestForm("DEMO");
        harness::HeadlessSession session("");
        // Whatever was on the bottom rows goes.
        std::array<svc::Byte, 80> characters, attributes;
        characters.fill('#');
        attributes.fill(0x70);
        for (svc::Byte row = 21; row <= 24; ++row) svc::SCR_DISPLAY_COLOR_STRING(row, 0, 80, characters, attributes);
        auto areas = form.areas();
        EXPECT_EQ(purnax(areas.data(), 6), 0);
        expect_echo_of(records(read_file("DEMO.MAP")));
    }
}

TEST_F(BmsMap, AFileThatCannotBeWrittenIsReported) {
    fs::create_directory("DEMO.MAP");
    TestForm form = fixture_form();
    run_module(purnax, form, "Enter");
    EXPECT_EQ(harness::row_text(22, 0, 47), "Error : The file DEMO.MAP could not be written.");

    fs::remove("DEMO.MAP");
    {
        harness::FileSizeLimit limit(300);
        run_module(purnax, form, "Enter");
    }
    EXPECT_EQ(harness::row_text(22, 0, 47), "Error : The file DEMO.MAP could not be written.");
    EXPECT_FALSE(fs::exists("DEMO.MAP"));  // no partial map where there was none
}

TEST_F(BmsMap, GoldenFileOfTheFixture) {
    TestForm form = fixture_form();
    map_records(form);
    expect_golden("PURNAX.MAP", read_file("DEMO.MAP"));
}

TEST_F(BmsMap, EveryMapOfRandomFormsPassesTheChecker) {
    std::mt19937 random(20261231);
    int macros = 0;
    for (int i = 0; i < 300; ++i) {
        TestForm form = random_form(random);
        std::string base;
        for (Byte b : form.screen_name)
            if (b != ' ') base += static_cast<char>(b);
        // A name that cannot name a map is told in a window (tested above).
        if (bms::map_name_problem(base)) form.rename(base = "RANDOM");
        run_module(purnax, form, "");
        const std::string bytes = read_file(base + ".MAP");
        ASSERT_EQ(faults_of(bytes), "") << "form " << i << ", " << base;
        macros += static_cast<int>(bms_statements(bytes).size()) - 3;
        fs::remove(base + ".MAP");
    }
    EXPECT_GT(macros, 300 * 50) << "the forms hold text and fields";
}

}  // namespace
}  // namespace generators_test
