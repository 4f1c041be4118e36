// The core's driver, seen through ZARKE: the option line, what each key
// writes, the echo, the names of the field items, and the problems a call
// reports instead of writing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "generators/core/message_window.hpp"
#include "generators/screen_section/screen_section.hpp"
#include "pc/programs.hpp"
#include "tests/harness/file_size_limit.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;
// Tests that look at the screen after the call use this entry directly, inside a session of their
// own; the others go through run_module and look at the files.
const Entry zarke = screen_section::generator_entry;

// Directory iteration has no fixed order, so the names are sorted and expected lists must be in
// that order too: "DEMO.SS" comes before "DEMO.WSS".
std::vector<std::string> directory_entries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::current_path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The text of records from column 8 on.
std::vector<std::string> texts(std::string_view bytes) {
    std::vector<std::string> out;
    // A record of seven characters or fewer becomes an empty text instead of being dropped, so the
    // result has one entry per record and its size can be checked as a line count.
    for (const auto& r : records(bytes)) out.push_back(r.size() > 7 ? r.substr(7) : "");
    return out;
}

// GoogleTest constructs a new fixture object for every test, so no two tests share a directory
// object. The tests use relative file names and some expect an empty listing at the start.
class Driver : public ::testing::Test {
protected:
    harness::TemporaryDirectory directory{"generators-test"};
};

TEST_F(Driver, TheOptionLineShowsTheBuildsKeys) {
    TestForm form = fixture_form();
    // The session must exist before the call and live past it, because the rows are read from the
    // screen afterwards.
    harness::HeadlessSession session("Esc");
    auto areas = form.areas();
    zarke(areas.data(), 6);
    // The prompt takes 31 cells and the 49 blanks fill the row to 80, so leftovers behind the
    // prompt would fail here.
    EXPECT_EQ(harness::row_text(22, 0, 80), "Generate Screen Section Code : " + std::string(49, ' '));
    EXPECT_EQ(harness::row_text(23, 0, 62), "F1=Help  F2=Working-Storage  F3=Screen-Section  F4=Both  Esc  ");
    // Key names bright (F2 with its "="), labels dim.
    EXPECT_EQ(harness::row_attributes(23, 0, 13), "0E0E" "06060606060606" "0E0E0E" "06");
    // F4 starts at column 48: two bright cells for the key, then its "=" dim, unlike the one of
    // F2.
    EXPECT_EQ(harness::row_attributes(23, 48, 3), "0E0E06");
    EXPECT_EQ(harness::row_attributes(23, 57, 3), "0E0E0E");
    EXPECT_TRUE(directory_entries().empty());
}

TEST_F(Driver, OtherKeysAreIgnoredAndF1ShowsHelpTopicTwelve) {
    std::vector<int> topics;
    // The handler holds topics by reference, so it is unregistered before the vector goes out of
    // scope.
    pc::programs::register_program("SORNEKA", [&](unsigned char* const* areas, int count) {
        if (count >= 1) topics.push_back(areas[0][0]);
        return 0;
    });
    TestForm form = fixture_form();
    // Two F1 in a row show that the option line takes keys again after help; the final Esc ends
    // the call.
    run_module(zarke, form, "Shift-F2 Ctrl-F3 Alt-F4 Enter \"a\" F5 F1 F1 Esc");
    pc::programs::unregister_program("SORNEKA");
    EXPECT_EQ(topics, (std::vector<int>{12, 12}));
    EXPECT_TRUE(directory_entries().empty());
}

TEST_F(Driver, EachKeyWritesItsFiles) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"F2", {"DEMO.WSS"}}, {"F3", {"DEMO.SS"}}, {"F4", {"DEMO.SS", "DEMO.WSS"}}};
    for (const auto& [key, files] : cases) {
        // Without this, the DEMO.WSS of the F2 pass would still be listed in the F3 pass. The loop
        // runs over a copied list of names, so removing files does not disturb it.
        for (const auto& name : directory_entries()) fs::remove(name);
        TestForm form = fixture_form();
        run_module(zarke, form, key);
        EXPECT_EQ(directory_entries(), files) << key;
    }
}

TEST_F(Driver, ABlankPictureLayerWritesNoWorkingStorage) {
    // The old content tells a file left alone from one rewritten as empty. The temporary stream
    // closes at the end of the statement, before the module runs.
    std::ofstream("DEMO.WSS", std::ios::binary) << "kept";
    TestForm form("DEMO");
    form.paint(1, 1, "TEXT", 0x07).mark(1, 1, 1, 10);
    run_module(zarke, form, "F2");
    EXPECT_EQ(read_file("DEMO.WSS"), "kept");
    run_module(zarke, form, "F4");
    EXPECT_EQ(read_file("DEMO.WSS"), "kept");
    // The Screen Section then has no field entries.
    EXPECT_EQ(texts(read_generated_text("DEMO.SS")).size(), 1u + 4u * 1u);
}

TEST_F(Driver, ARegionWithoutFieldsWritesNoEmptyGroup) {
    TestForm form("DEMO");
    // The field lies in row 10 and the region covers rows 1 to 2. The picture layer is therefore
    // not blank and the file is created, but without even the 01 line.
    form.picture(10, 1, "999").mark(1, 1, 2, 80);
    run_module(zarke, form, "F2");
    ASSERT_TRUE(fs::exists("DEMO.WSS"));
    EXPECT_EQ(read_file("DEMO.WSS"), "");
}

TEST_F(Driver, TheFieldItemsAndTheirNames) {
    TestForm form("AB");
    form.picture(3, 1, "XXX 999 ZZ9.99").name_field(3, 5, "TOTAL").mark(3, 1, 3, 80);
    // The name on column 4 sits on the point, while the field of ".9" begins at column 5, so that
    // field gets AB-SD-03. Of the two names on column 1 the first is used.
    form.picture(4, 1, "99 .9 X").name_field(4, 4, "AT-THE-POINT").name_field(4, 1, "FIELD-ONE").name_field(4, 1, "FIELD-TWO");
    // Replaces the region marked above, so that row 4 is included.
    form.mark(3, 1, 4, 80);
    run_module(zarke, form, "F2");
    EXPECT_EQ(texts(read_generated_text("AB.WSS")),
              (std::vector<std::string>{
                  "01  AB-SCREEN-DATA.",
                  "    05  AB-SD-01                       PIC X(03).",
                  "    05  TOTAL                          PIC 9(03).",
                  "    05  AB-SD-02                       PIC 9(03)V9(02).",
                  "    05  FIELD-ONE                      PIC 9(02).",
                  "    05  AB-SD-03                       PIC V9(01).",
                  "    05  AB-SD-04                       PIC X(01).",
              }));
}

TEST_F(Driver, ANameThatCannotNameADataItemGivesWayToAGeneratedOne) {
    TestForm form("AB");
    // AB-SD-01 is given by hand to the ninth field, yet the first field already skips to AB-SD-02:
    // given names are taken into account before numbers are handed out. AB-SCREEN-DATA is refused
    // because the group item has that name, and the second TWIN-NAME because the first one keeps
    // it.
    const char* names[] = {"", "TWO WORDS", "DATE", "A.B", "-LEAD", "AB-SCREEN-DATA", "TWIN-NAME", "TWIN-NAME", "AB-SD-01", "GOOD_1"};
    for (int i = 0; i < 10; ++i) {
        // A step of four leaves two blank cells between the fields, so the ten stay separate; the
        // last begins at column 37.
        form.picture(1, 1 + i * 4, "99");
        form.name_field(1, 1 + i * 4, names[i]);
    }
    form.picture(2, 1, "X").mark(1, 1, 2, 80);
    run_module(zarke, form, "F2");
    std::vector<std::string> item_names;
    for (const auto& t : texts(read_generated_text("AB.WSS")))
        if (t.starts_with("    05")) item_names.push_back(t.substr(8, t.find(' ', 8) - 8));
    EXPECT_EQ(item_names, (std::vector<std::string>{"AB-SD-02", "AB-SD-03", "AB-SD-04", "AB-SD-05", "AB-SD-06", "AB-SD-07",
                                                    "TWIN-NAME", "AB-SD-08", "AB-SD-01", "GOOD_1", "AB-SD-09"}));
}

// Of two entries on one cell, the first decides the field's name: when it
// cannot name a data item, the field gets a generated name, not the second.
TEST_F(Driver, TheFirstEntryOfACellDecidesItsName) {
    TestForm form("AB");
    form.picture(1, 1, "99").name_field(1, 1, "A.B").name_field(1, 1, "SECOND");
    form.picture(1, 5, "99").name_field(1, 5, "AMOUNT").name_field(1, 5, "OTHER");
    form.mark(1, 1, 1, 80);
    run_module(zarke, form, "F2");
    EXPECT_EQ(texts(read_generated_text("AB.WSS")), (std::vector<std::string>{
                                                         "01  AB-SCREEN-DATA.",
                                                         "    05  AB-SD-01                       PIC 9(02).",
                                                         "    05  AMOUNT                         PIC 9(02).",
                                                     }));
}

TEST_F(Driver, GeneratedNamesGoOnPastNinetyNine) {
    TestForm form("N");
    // Twenty fields fit in a row at columns 1 to 77; the last one, i = 100, lands in row 6, column
    // 1.
    for (int i = 0; i < 101; ++i) form.picture(1 + i / 20, 1 + (i % 20) * 4, "99");
    form.mark(1, 1, 25, 80);
    run_module(zarke, form, "F2");
    const auto t = texts(read_generated_text("N.WSS"));
    // One group line and 101 items, so t[n] is the item with number n.
    ASSERT_EQ(t.size(), 102u);
    EXPECT_EQ(t[99].substr(8, 8), "N-SD-99 ");
    EXPECT_EQ(t[100].substr(8, 8), "N-SD-100");
    EXPECT_EQ(t[101].substr(8, 8), "N-SD-101");
}

TEST_F(Driver, TheEchoShowsTheLastLinesWritten) {
    TestForm form = fixture_form();
    harness::HeadlessSession session("F3");
    auto areas = form.areas();
    zarke(areas.data(), 6);
    expect_echo_of(records(read_generated_text("DEMO.SS")));
}

TEST_F(Driver, AFormWithoutANameIsToldSoAndNothingIsWritten) {
    // The base name ends at the first blank, so " ABC" counts as empty, just like "". "A.B" and
    // "-X" are not empty but cannot begin a data name, which gives the other message.
    const std::pair<const char*, std::string_view> cases[] = {
        {"", gen::needs_name_message}, {" ABC", gen::needs_name_message}, {"A.B", gen::unusable_name_message},
        {"-X", gen::unusable_name_message}};
    for (const auto& [name, message] : cases) {
        TestForm form = fixture_form();
        form.rename(name);
        harness::HeadlessSession session("F4 Enter");
        auto areas = form.areas();
        zarke(areas.data(), 6);
        // No event is left over, so the message did wait for a key and took the Enter.
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(harness::row_text(22, 0, static_cast<int>(message.size())), message);
        EXPECT_EQ(harness::row_text(24, 0, 26), "Press any key to continue.");
        EXPECT_TRUE(directory_entries().empty()) << name;
    }
}

TEST_F(Driver, FewerThanSixAreasAreRefused) {
    TestForm form = fixture_form();
    // No keys are queued: a refused call has to return before it asks for one.
    harness::HeadlessSession session("");
    const std::string before = session.screen();
    auto areas = form.areas();
    EXPECT_EQ(zarke(areas.data(), 5), 0);
    EXPECT_EQ(zarke(nullptr, 6), 0);
    EXPECT_EQ(session.screen(), before);
}

TEST_F(Driver, AFileThatCannotBeCreatedIsReportedAndStopsTheRun) {
    // A directory of that name makes it impossible to create the file.
    fs::create_directory("DEMO.WSS");
    TestForm form = fixture_form();
    harness::HeadlessSession session("F4 Enter");
    auto areas = form.areas();
    zarke(areas.data(), 6);
    EXPECT_EQ(session.events_left(), 0u);
    EXPECT_EQ(harness::row_text(22, 0, 47), "Error : The file DEMO.WSS could not be written.");
    // F4 writes the .WSS first; its failure ends the run before the .SS is begun.
    EXPECT_FALSE(fs::exists("DEMO.SS"));
}

// A file that cannot be written whole is reported, and the file that was
// there before stays as it was (no file where there was none), with no
// temporary file left behind.
TEST_F(Driver, AFullDiskIsReportedAndKeepsTheOldFile) {
    TestForm form = fixture_form();
    for (const bool old_file : {false, true}) {
        SCOPED_TRACE(old_file ? "old file" : "no old file");
        // Empties the directory for the second pass too, since the entries are counted at the end.
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        const std::string old_text(200, 'o');
        if (old_file) std::ofstream("DEMO.SS", std::ios::binary) << old_text;
        harness::HeadlessSession session("F3 Enter");
        auto areas = form.areas();
        {
            // The limit covers the call alone and ends with the block. The generated .SS must be
            // longer than 300 bytes for the write to fail, so a much smaller fixture form would
            // break this test.
            harness::FileSizeLimit limit(300);
            zarke(areas.data(), 6);
        }
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(harness::row_text(22, 0, 46), "Error : The file DEMO.SS could not be written.");
        if (old_file)
            EXPECT_EQ(read_file("DEMO.SS"), old_text);
        else
            EXPECT_FALSE(fs::exists("DEMO.SS"));
        // One entry for the old file or none at all; a temporary file left behind would raise the
        // count.
        EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), old_file ? 1 : 0);
    }
}

TEST_F(Driver, ASecondCallWritesWhatTheFirstWrote) {
    TestForm form = fixture_form();
    run_module(zarke, form, "F4");
    const std::string wss = read_file("DEMO.WSS"), ss = read_file("DEMO.SS");
    // An existing, longer file is replaced whole.
    std::ofstream("DEMO.SS", std::ios::binary) << std::string(100000, 'x');
    // The same form object goes in again, so a first call that altered the form in a way that
    // shows in the output would be noticed as well.
    run_module(zarke, form, "F4");
    EXPECT_EQ(read_file("DEMO.WSS"), wss);
    EXPECT_EQ(read_file("DEMO.SS"), ss);
}

}  // namespace
}  // namespace generators_test
