// The file selection list: which files it lists, its pages and its bar, the
// columns of a line, the name it hands back, and the screen it leaves.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/painter/golden.hpp"
#include "lib/files.hpp"
#include "lib/screen.hpp"
#include "painter/field_input.hpp"
#include "painter/file_list.hpp"
#include "painter/form_file.hpp"
#include "pc/machine.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/temporary_directory.hpp"

namespace {

using painter_tests::golden;
using painter_tests::shown_screen;

namespace fs = std::filesystem;
using painter::file_list::FileSelectionTable;
using svc::Byte;
using Bytes = std::vector<Byte>;
using ScreenName = std::array<Byte, 8>;

constexpr ScreenName untouched_name{'U', 'N', 'T', 'O', 'U', 'C', 'H', 'D'};

std::string text_of(const ScreenName& name) { return {name.begin(), name.end()}; }

Bytes random_bytes(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    Bytes bytes(count);
    for (Byte& b : bytes) b = static_cast<Byte>(byte(random));
    return bytes;
}

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Stamps a file with a local time, as the directory search reports it.
void set_time(const fs::path& path, int year, int month, int day, int hour, int minute) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// "F001.SCR", "F002.SCR", ...
std::string numbered(int i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%03d.SCR", i);
    return name;
}

void make_numbered_files(int count) {
    for (int i = 1; i <= count; ++i) write_file(numbered(i), Bytes(8000, static_cast<Byte>(i)));
}

svc::ScreenSaveArea saved_screen() {
    svc::ScreenSaveArea area{};
    svc::SCR_SAVE_SCREEN(area);
    return area;
}

// Every byte of the screen drawn at random, so that a cell left changed shows.
svc::ScreenSaveArea paint_random_screen(unsigned seed) {
    svc::ScreenSaveArea area{};
    const Bytes bytes = random_bytes(area.size(), seed);
    std::copy(bytes.begin(), bytes.end(), area.begin());
    svc::SCR_RESTORE_SCREEN(area);
    return area;
}

// What the list window shows while it waits for a key.
struct ListShown {
    // Per line of the page: the name of its file, "**END**", or "" for a blank line.
    std::vector<std::string> names;
    int bar = 0;  // the one line in 0Fh (0 when none or more than one)
    std::string more;
};

std::string trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }

ListShown read_list() {
    ListShown shown;
    int bars = 0;
    for (int line = 1; line <= 10; ++line) {
        const std::string text = harness::row_text(6 + line, 12, 49);
        shown.names.push_back(text.starts_with("**END**") ? trimmed(text) : trimmed(text.substr(1, 12)));
        const std::string attributes = harness::row_attributes(6 + line, 12, 49);
        std::string bar, plain;
        for (int i = 0; i < 49; ++i) bar += "0F", plain += "6F";
        if (attributes == bar) {
            shown.bar = line;
            ++bars;
        } else {
            EXPECT_EQ(attributes, plain) << "line " << line;
        }
    }
    if (bars != 1) shown.bar = 0;
    shown.more = harness::row_text(3, 58, 3);
    return shown;
}

// Plays keys into the list and looks at it once it waits for the next one.
ListShown list_after(const std::string& keys) {
    harness::HeadlessSession session(keys);
    ScreenName name = untouched_name;
    EXPECT_THROW(painter::VELTIM(name), pc::ScriptExhausted);
    EXPECT_EQ(name, untouched_name);
    return read_list();
}

// Picks with the keys and Enter; the name handed back.
std::string picked_after(const std::string& keys) {
    harness::HeadlessSession session(keys + " Enter");
    ScreenName name = untouched_name;
    EXPECT_EQ(painter::VELTIM(name), 0);
    EXPECT_EQ(session.events_left(), 0u);
    return text_of(name);
}

std::vector<std::string> page(int first, int shown, bool end) {
    std::vector<std::string> names;
    for (int i = first; i < first + shown; ++i) names.push_back(numbered(i));
    if (end) names.push_back("**END**");
    names.resize(10);
    return names;
}

// The MORE-INDICATOR written with ^ and v for its arrows.
std::string more(const std::string& pattern) {
    std::string text;
    for (char c : pattern) text += c == '^' ? harness::glyph(0x18) : c == 'v' ? harness::glyph(0x19) : std::string(1, c);
    return text;
}

// Columns 1-49 of a list line, from its fields.
std::string list_line(const std::string& name, const std::string& size, const std::string& date,
                      const std::string& time) {
    std::string line = " ";
    line += name + std::string(12 - name.size(), ' ');
    line += std::string(4, ' ');
    line += std::string(8 - std::min<std::size_t>(size.size(), 8), ' ') + size;
    line += "   " + date + "   " + time;
    return trimmed(line);
}

class FileListTest : public ::testing::Test {
protected:
    void SetUp() override { painter::reset_field_input(); }
    void TearDown() override { pc::machine().files.close_all(); }

    harness::TemporaryDirectory directory_{"quorvane-file-list"};
};

// With nothing to list: a beep, the no-files window over rows 22-24, whose
// shadow lies wholly off the screen and so changes no cell, then any key puts
// the screen back.
TEST_F(FileListTest, NoPlainFormFileShowsTheNoFilesWindow) {
    struct Setup {
        const char* what;
        void (*make)();
    };
    const Setup setups[] = {
        {"empty directory", [] {}},
        {"only entries that are not plain form files",
         [] {
             write_file("NOTES.TXT", Bytes(10, 'x'));
             write_file("READONLY.SCR", Bytes(8000, 'r'));
             fs::permissions("READONLY.SCR", fs::perms::owner_read | fs::perms::group_read);
             fs::create_directory("FOLDER.SCR");
             write_file(".HIDDEN.SCR", Bytes(8000, 'h'));
         }},
    };
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.what);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        setup.make();
        {
            harness::HeadlessSession session;
            const svc::ScreenSaveArea before = paint_random_screen(11);
            ScreenName name = untouched_name;
            EXPECT_THROW(painter::VELTIM(name), pc::ScriptExhausted);
            ASSERT_EQ(session.tones().size(), 1u);
            const svc::ScreenSaveArea shown = saved_screen();
            EXPECT_TRUE(std::equal(before.begin(), before.begin() + 22 * 160, shown.begin()));
            EXPECT_EQ(trimmed(harness::row_text(22, 0, 80)),
                      "Error : There are no files with a \".SCR\" extension in the current directory");
            EXPECT_EQ(trimmed(harness::row_text(23, 0, 80)), "");
            EXPECT_EQ(trimmed(harness::row_text(24, 0, 80)), "Press any key to continue.");
            std::string window_attributes;
            for (int i = 0; i < 80; ++i) window_attributes += "0E";
            for (int row = 22; row <= 24; ++row) EXPECT_EQ(harness::row_attributes(row, 0, 80), window_attributes);
        }
        harness::HeadlessSession session("Space");
        const svc::ScreenSaveArea before = paint_random_screen(12);
        ScreenName name = untouched_name;
        EXPECT_EQ(painter::VELTIM(name), 0);
        EXPECT_EQ(saved_screen(), before);
        EXPECT_EQ(name, untouched_name);
    }
}

TEST_F(FileListTest, ListWindowOverTheHighlightedScreen) {
    write_file("ONLY.SCR", Bytes(8000, 'o'));
    set_time("ONLY.SCR", 2024, 3, 7, 13, 5);
    harness::HeadlessSession session;
    ScreenName name = untouched_name;
    EXPECT_THROW(painter::VELTIM(name), pc::ScriptExhausted);
    EXPECT_EQ(session.screen() + "\n" + session.attributes(), golden("file_list_one_file.txt"));
}

// Pages, the bar and the MORE-INDICATOR for lists of 1, 3, 10, 11 and more
// than 100 files.
TEST_F(FileListTest, PagingAndTheBar) {
    struct Case {
        const char* keys;
        int first;  // the file on line 1
        int shown;  // files on the page
        bool end;   // "**END**" after them
        const char* more;
        int bar;
    };
    struct Directory {
        int files;
        std::vector<Case> cases;
    };
    const Directory directories[] = {
        {1,
         {{"", 1, 1, true, "   ", 1},
          {"Down", 1, 1, true, "   ", 1},
          {"Up", 1, 1, true, "   ", 1},
          {"F8", 1, 1, true, "   ", 1},
          {"F7", 1, 1, true, "   ", 1}}},
        {3,
         {{"Down Down", 1, 3, true, "   ", 3},
          {"Down Down Down", 1, 3, true, "   ", 1},
          {"Up", 1, 3, true, "   ", 3},
          {"Up Up Up Up", 1, 3, true, "   ", 3}}},
        {10,
         {{"", 1, 10, false, "   ", 1},
          {"F8", 1, 10, false, "   ", 1},
          {"Down*9", 1, 10, false, "   ", 10},
          {"Down*10", 1, 10, false, "   ", 1},
          {"Up", 1, 10, false, "   ", 10}}},
        {11,
         {{"", 1, 10, false, "  v", 1},
          {"Down*4 F8", 11, 1, true, "^  ", 1},
          {"F8 F8", 11, 1, true, "^  ", 1},
          {"F8 Down", 11, 1, true, "^  ", 1},
          {"F8 Up", 11, 1, true, "^  ", 1},
          {"F8 F7", 1, 10, false, "  v", 1},
          {"F8 F7 Up", 1, 10, false, "  v", 10}}},
        {105,
         {{"F8", 11, 10, false, "^ v", 1},
          {"F8*8", 81, 10, false, "^ v", 1},
          {"F8*9", 91, 10, false, "^  ", 1},
          {"F8*12 Up", 91, 10, false, "^  ", 10},
          {"F8*9 F7 Down", 81, 10, false, "^ v", 2}}},
    };
    for (const Directory& directory : directories) {
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        make_numbered_files(directory.files);
        for (const Case& c : directory.cases) {
            SCOPED_TRACE(std::to_string(directory.files) + " files, keys: " + c.keys);
            const ListShown shown = list_after(c.keys);
            EXPECT_EQ(shown.names, page(c.first, c.shown, c.end));
            EXPECT_EQ(shown.more, more(c.more));
            EXPECT_EQ(shown.bar, c.bar);
        }
    }
}

// Enter hands back the base of the file under the bar, blank-padded.
TEST_F(FileListTest, EnterHandsBackTheNameUnderTheBar) {
    make_numbered_files(12);
    write_file("ABCD.SCR", Bytes(8000, 'a'));
    write_file("Z.SCR", Bytes(8000, 'z'));
    write_file("ZYXWVUTS.SCR", Bytes(8000, 'z'));
    // Sorted: ABCD, F001 ... F012, Z, ZYXWVUTS.
    const std::pair<const char*, const char*> cases[] = {
        {"", "ABCD    "},
        {"Down Down", "F002    "},
        {"Up", "F009    "},
        {"F8", "F010    "},
        {"F8 Up", "ZYXWVUTS"},
        {"F8 Up Up", "Z       "},
        {"F8 Down*5", "F010    "},
        {"Down F8 F7", "ABCD    "},
    };
    for (const auto& [keys, name] : cases) {
        SCOPED_TRACE(keys);
        EXPECT_EQ(picked_after(keys), name);
    }
}

// Only the files that the name handed back opens again are listed, and each
// listed one opens by it as the name prompt upper-cases it, whatever the case
// of the name: the case rule reaches a name that no other entry shares
// ignoring case.
TEST_F(FileListTest, OnlyPlainFormFilesThatOpenAgainByTheirBaseAreListed) {
    struct Row {
        const char* name;
        bool listed;
    };
    const Row rows[] = {
        {"GOOD.SCR", true},
        {"EXT.scr", true},
        {"lower.SCR", true},
        {"Mixed.SCR", true},
        {"low.scr", true},    // opened as LOW.SCR ...
        {"DUP.SCR", true},    // ... and DUP.SCR as it stands; DUP.scr is never reached
        {"DUP.scr", false},
        {"TWO.Scr", false},   // TWO.SCR matches both: neither opens
        {"TWO.sCR", false},
        {"clash.scr", false},  // nor does CLASH.SCR
        {"Clash.SCR", false},
        {"CASE.scr", false},  // beside a directory of the same name
        {".SCR", false},
        {"A B.SCR", false},
        {"A\\B.SCR", false},
        {"A*B.SCR", false},
        {"A?B.SCR", false},
        {"C\x01.SCR", false},
        {"NOTE.TXT", false},
        // Names beyond ASCII: the file's name is UTF-8, the DOS name CP437.
        {"ünï.scr", true},   // opened as üNï.SCR
        {"ÇA.SCR", true},    // as it stands; Ça.SCR is never reached
        {"Ça.SCR", false},
        {"A☺.SCR", false},   // the screen's glyph of 01h: no DOS name
        {"€.SCR", false},    // CP437 lacks it
        {"\x82T\x82.SCR", false},  // not UTF-8
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) write_file(rows[i].name, Bytes(8000, static_cast<Byte>(i + 1)));
    write_file("READONLY.SCR", Bytes(8000, 0xEE));
    fs::permissions("READONLY.SCR", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    write_file(".HIDDEN.SCR", Bytes(8000, 0xEE));
    fs::create_directory("FOLDER.SCR");
    ASSERT_EQ(::mkfifo("PIPE.SCR", 0644), 0);
    fs::create_symlink("NOWHERE", "DANGLING.SCR");
    fs::create_directory("CASE.SCR");

    // The listed rows in code order, each with its content byte.
    std::vector<std::pair<std::string, Byte>> expected;
    for (std::size_t i = 0; i < std::size(rows); ++i)
        if (rows[i].listed) expected.emplace_back(rows[i].name, static_cast<Byte>(i + 1));
    std::ranges::sort(expected);
    std::vector<std::string> listed;
    for (const auto& [name, content] : expected) listed.push_back(name);
    listed.push_back("**END**");
    listed.resize(10);
    EXPECT_EQ(list_after("").names, listed);

    for (std::size_t line = 0; line < expected.size(); ++line) {
        const auto& [file, content] = expected[line];
        SCOPED_TRACE(file);
        const std::string picked = picked_after(line == 0 ? "" : "Down*" + std::to_string(line));
        std::string name = picked.substr(0, picked.find(' '));
        std::ranges::transform(name, name.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
        harness::HeadlessSession session;
        svc::Word handle{};
        Byte status = 0xFF;
        svc::FLE_OPEN_FILE(svc::file_name(name + ".SCR"), 0, handle, status);
        ASSERT_EQ(status, 0);
        std::array<Byte, 2000> first_layer{};
        svc::Word done{};
        svc::FLE_READ_FILE2(handle, svc::word(2000), done, status, first_layer);
        svc::FLE_CLOSE_FILE(handle, status);
        EXPECT_EQ(svc::read_be(done), 2000u);
        EXPECT_EQ(first_layer[0], content);
        EXPECT_EQ(first_layer[1999], content);
    }
}

// Size, date and time: the hour on the list's 12-hour clock, the size
// right-aligned without leading zeros.
TEST_F(FileListTest, ColumnsOfAListLine) {
    struct Case {
        const char* name;
        std::uintmax_t size;
        int year, month, day, hour, minute;
        const char* size_shown;
        const char* date_shown;
        const char* time_shown;
    };
    const Case cases[] = {
        {"A.SCR", 8000, 2024, 3, 7, 13, 5, "8000", "03-07-2024", "01:05pm"},
        {"B.SCR", 0, 2001, 11, 23, 12, 0, "0", "11-23-2001", "12:00am"},
        {"C.SCR", 12345678, 1999, 12, 31, 0, 10, "12345678", "12-31-1999", "00:10am"},
        {"D.SCR", 1, 1980, 1, 1, 23, 59, "1", "01-01-1980", "11:59pm"},
        {"E.SCR", 99999999, 2107, 6, 15, 11, 30, "99999999", "06-15-2107", "11:30am"},
    };
    for (const Case& c : cases) {
        write_file(c.name, {});
        fs::resize_file(c.name, c.size);
        set_time(c.name, c.year, c.month, c.day, c.hour, c.minute);
    }
    harness::HeadlessSession session;
    ScreenName name = untouched_name;
    EXPECT_THROW(painter::VELTIM(name), pc::ScriptExhausted);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(trimmed(harness::row_text(7 + i, 12, 49)), list_line(c.name, c.size_shown, c.date_shown, c.time_shown));
    }
}

// A size of more than eight digits is shown whole, in the blanks before the column.
TEST_F(FileListTest, SizeOfMoreThanEightDigitsIsShownWhole) {
    write_file("BIG.SCR", {});
    fs::resize_file("BIG.SCR", 1234567890);
    harness::HeadlessSession session;
    ScreenName name = untouched_name;
    EXPECT_THROW(painter::VELTIM(name), pc::ScriptExhausted);
    EXPECT_EQ(harness::row_text(7, 12, 49).substr(13, 12), "  1234567890");
}

// Entries sorted by their 12 name bytes as unsigned codes, whole entries
// moving together.
TEST(FileListSort, SortsByNameInCodeOrder) {
    const std::vector<std::string> names = {"B.SCR", "\x80.SCR", "AB.SCR", "1.SCR", "A.SCR", "Z.SCR", "A0.SCR"};
    FileSelectionTable table;
    std::memset(&table, ' ', sizeof table);
    svc::write_be(table.file_count, static_cast<std::uint32_t>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto& entry = table.slot(static_cast<int>(i) + 1);
        std::copy(names[i].begin(), names[i].end(), entry.name.begin());
        svc::write_be(entry.size, static_cast<std::uint32_t>(i));
        entry.minute = static_cast<Byte>(i);
    }
    painter::file_list::sort_file_table(table);
    const std::vector<std::string> sorted = {"1.SCR", "A.SCR", "A0.SCR", "AB.SCR", "B.SCR", "Z.SCR", "\x80.SCR"};
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const auto& entry = table.slot(static_cast<int>(i) + 1);
        EXPECT_EQ(trimmed(std::string(entry.name.begin(), entry.name.end())), sorted[i]);
        const auto original = static_cast<std::uint32_t>(std::find(names.begin(), names.end(), sorted[i]) - names.begin());
        EXPECT_EQ(svc::read_be(entry.size), original);
        EXPECT_EQ(entry.minute, original);
    }
    EXPECT_EQ(svc::read_be(table.file_count), names.size());
}

// However the list is left, the screen is exactly what it was.
TEST_F(FileListTest, ScreenComesBackAsItWas) {
    make_numbered_files(15);
    const std::pair<const char*, const char*> cases[] = {
        {"Esc", "UNTOUCHD"},
        {"Down F8 Up F7 Esc", "UNTOUCHD"},
        {"Enter", "F001    "},
        {"F8 Down Enter", "F012    "},
    };
    for (const auto& [keys, name_after] : cases) {
        SCOPED_TRACE(keys);
        harness::HeadlessSession session(keys);
        const svc::ScreenSaveArea before = paint_random_screen(99);
        const pc::CursorPosition cursor = session.cursor();
        ScreenName name = untouched_name;
        EXPECT_EQ(painter::VELTIM(name), 0);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(saved_screen(), before);
        EXPECT_EQ(session.cursor().row, cursor.row);
        EXPECT_EQ(session.cursor().column, cursor.column);
        EXPECT_EQ(text_of(name), name_after);
    }
}

// F2 in the load prompt, a pick, and Enter: the picked file is loaded.
TEST_F(FileListTest, PickedFileLoadsFromTheLoadPrompt) {
    const Bytes first = random_bytes(8000, 1);
    Bytes second = random_bytes(8000, 2);
    second[6000] = 2;  // the count of field names
    write_file("FIRST.SCR", first);
    write_file("Second.scr", second);  // reached by SECOND.SCR through the case rule
    harness::HeadlessSession session("F2 Down Enter Enter");
    painter::PainterState state;
    painter::load_form(state);
    EXPECT_EQ(session.events_left(), 0u);
    EXPECT_EQ(text_of(state.screen_name), "SECOND  ");
    EXPECT_TRUE(std::equal(second.begin(), second.begin() + 2000, state.form.screen_text.begin()));
    EXPECT_TRUE(std::equal(second.begin() + 6000, second.end(), state.form.screen_field_names.begin()));
}

}  // namespace
