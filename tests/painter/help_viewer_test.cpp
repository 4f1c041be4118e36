// SORNEKA, the help viewer: the page each topic and key shows, the screen it
// leaves, where it finds its library, the error window, a library it cannot
// use, and the library that the build ships.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lib/files.hpp"
#include "lib/screen.hpp"
#include "painter/help_viewer.hpp"
#include "pc/dos_files.hpp"
#include "pc/machine.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/help_library_writer.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/temporary_directory.hpp"

namespace {

namespace fs = std::filesystem;
using svc::Byte;

constexpr unsigned beep_hz = 1000;

// A variable of the process environment, changed for one test and put back
// as it was afterwards.
class EnvironmentVariable {
public:
    explicit EnvironmentVariable(std::string name) : name_(std::move(name)) {
        if (const char* value = std::getenv(name_.c_str())) old_ = value;
    }
    ~EnvironmentVariable() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

    void set(const std::string& value) const { ::setenv(name_.c_str(), value.c_str(), 1); }
    void unset() const { ::unsetenv(name_.c_str()); }

private:
    std::string name_;
    std::optional<std::string> old_;
};

// Pages 1 to 27, each a one-row window "TAG nn" at row 12, column 36, so
// that the rest of the screen stays the caller's.
harness::HelpLibrary test_library(const std::string& tag = "PAGE") {
    harness::HelpLibrary library;
    for (int n = 1; n <= 27; ++n) {
        const std::string text = tag + (n < 10 ? " 0" : " ") + std::to_string(n);
        library.add_page(n, 12, 36, {text}, 0x1F);
    }
    return library;
}

std::string shown_page() { return harness::row_text(12, 36, 7); }

// The caller's screen: every cell different from its neighbours, and the
// cursor somewhere in the middle.
void paint_callers_screen() {
    auto page = pc::machine().video.segment(pc::colour_segment);
    for (std::size_t i = 0; i < page.size(); ++i) page[i] = static_cast<Byte>(i * 7 + i / 160);
    pc::machine().video.cursor[0] = {7, 33};
}

svc::ScreenSaveArea screen_now() {
    svc::ScreenSaveArea area{};
    svc::SCR_SAVE_SCREEN(area);
    return area;
}

int beeps(const harness::HeadlessSession& session) {
    return static_cast<int>(std::count_if(session.tones().begin(), session.tones().end(),
                                          [](const pc::Tone& t) { return t.frequency_hz == beep_hz; }));
}

// The error window as it must look: text, then the attributes.
std::string error_window_dump() {
    std::string upper, line;
    for (int i = 0; i < 80; ++i) upper += "▀", line += "─";
    const std::array<std::string, 25> rows = {
        upper,
        "  Help : Error In File Location",
        line,
        "",
        "  The system has searched for the standard HELP file but was not able to",
        "  locate it.  The file, SORNEKA.SIL, was not found in the current drive and",
        "  directory.  The search was then expanded to look in your COBOL directory",
        "  that was identified by the COBDIR statement in your AUTOEXEC.BAT file.  The",
        "  COBDIR variable was either not found in your environment string or the HELP",
        "  file was also not located in the drive and directory specified on that",
        "  string.",
        "",
        "  System help requires the use of the help file library.  You will have to",
        "  locate that file if you want to use the interactive help feature of this",
        "  software.",
        "", "", "", "", "", "", "", "",
        line,
        "  Esc=Cancel",
    };
    std::string dump;
    for (const std::string& row : rows) dump += row + "\n";
    dump += "\n";
    for (int r = 0; r < 25; ++r) {
        std::string attributes;
        for (int c = 0; c < 80; ++c) {
            const std::string& text = rows[static_cast<std::size_t>(r)];
            const bool bright = (r == 1 && c >= 9 && c < 31) ||
                                (((r >= 4 && r <= 10) || (r >= 12 && r <= 14)) && c >= 2 &&
                                 static_cast<std::size_t>(c) < text.size());
            attributes += bright ? "6F" : "6E";
        }
        dump += attributes + "\n";
    }
    return dump;
}

std::string screen_dump(const harness::HeadlessSession& session) { return session.screen() + "\n" + session.attributes(); }

class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override { cobdir_.unset(); }

    // The viewer called with the topic and the keys, stopped where it waits
    // for the next key: the page on the screen then.
    static std::string page_after(Byte topic, const std::string& keys) {
        harness::HeadlessSession session(keys);
        paint_callers_screen();
        EXPECT_THROW(painter::SORNEKA(topic), pc::ScriptExhausted);
        return shown_page();
    }

    // The viewer run to its end with the keys.  The screen must be back.
    static void run_to_the_end(Byte topic, const std::string& keys, int expected_beeps = 0) {
        harness::HeadlessSession session(keys);
        paint_callers_screen();
        const svc::ScreenSaveArea before = screen_now();
        const Byte argument = topic;
        Byte passed = topic;
        EXPECT_EQ(painter::SORNEKA(passed), 0);
        EXPECT_EQ(passed, argument);
        EXPECT_EQ(screen_now(), before);
        EXPECT_EQ(session.cursor().row, 7);
        EXPECT_EQ(session.cursor().column, 33);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(beeps(session), expected_beeps);
    }

    static void expect_error_window(Byte topic, const std::string& keys = "") {
        {
            harness::HeadlessSession session(keys);
            EXPECT_THROW(painter::SORNEKA(topic), pc::ScriptExhausted);
            EXPECT_EQ(screen_dump(session), error_window_dump());
            EXPECT_EQ(beeps(session), 3);
            EXPECT_EQ(session.tones().size(), 3u);
        }
        // Only Esc leaves it, and the screen comes back.
        run_to_the_end(topic, keys + " Enter F7 F8 Space Esc", 3);
    }

    harness::TemporaryDirectory directory_{"quorvane-help"};
    EnvironmentVariable cobdir_{"COBDIR"};
};

TEST_F(HelpViewerTest, EachTopicAndKeysShowTheirPage) {
    test_library().write("SORNEKA.SIL");
    struct Case {
        Byte topic;
        const char* keys;
        int page;
    };
    const Case cases[] = {
        {1, "", 1},
        {1, "F7", 1},
        {1, "F8", 2},
        {1, "F8 F8 F8", 4},
        {1, "F8*6", 4},
        {1, "F8*6 F7", 3},
        {1, "F8 F7 F7 F7", 1},
        {1, "Enter Space Down PgDn Shift-F8 Ctrl-F8 Alt-F8 F9", 1},  // only F7 and F8 turn pages
        {1, "0x38/0x42", 2},                                       // F8 is known by its scan code
        {2, "", 5},
        {2, "F8", 6},
        {2, "F8 F7", 5},
        {2, "F8 F8 F8 F7 F8 F8", 6},
        {3, "", 7},
        {3, "F8", 8},
        {4, "", 9},
        {4, "F7 F8 Enter", 9},
        {5, "", 10},
        {6, "", 11},
        {7, "", 12},
        {8, "", 13},
        {8, "F8 F8", 14},
        {9, "", 15},
        {10, "", 16},
        {11, "", 17},
        {12, "F8 F7", 18},
        {13, "", 19},
        {14, "", 20},
        {15, "", 21},
        {16, "", 22},
        {16, "F8", 23},
        {17, "", 24},
        {18, "F7", 25},
        {18, "F8", 26},
        {18, "F8 F8 F8", 27},
        {18, "F8 F8 F8 F7", 26},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("topic " + std::to_string(c.topic) + ", keys \"" + c.keys + "\"");
        const std::string expected = std::string(c.page < 10 ? "PAGE 0" : "PAGE ") + std::to_string(c.page);
        EXPECT_EQ(page_after(c.topic, c.keys), expected);
    }
}

TEST_F(HelpViewerTest, APageLiesOverTheCallersScreen) {
    test_library().write("SORNEKA.SIL");
    harness::HeadlessSession session("");
    paint_callers_screen();
    const svc::ScreenSaveArea before = screen_now();
    Byte topic = 1;
    EXPECT_THROW(painter::SORNEKA(topic), pc::ScriptExhausted);
    const svc::ScreenSaveArea during = screen_now();
    for (std::size_t i = 0; i < during.size(); ++i) {
        const std::size_t row = i / 160, column = i % 160 / 2;
        if (row == 12 && column >= 36 && column < 43) continue;  // the page
        ASSERT_EQ(during[i], before[i]) << "row " << row << ", column " << column;
    }
}

TEST_F(HelpViewerTest, EscPutsTheScreenBackAsItWas) {
    test_library().write("SORNEKA.SIL");
    run_to_the_end(1, "F8 F8 Esc");
    run_to_the_end(2, "Enter F8 Esc");
    run_to_the_end(4, "F8 Esc");
    run_to_the_end(18, "F8 F8 F8 Esc");
    run_to_the_end(1, "F8 0x1B/0x00");  // Esc is known by its character
    // The painter's call goes through the same entry.
    harness::HeadlessSession session("Esc");
    painter::PainterState state;
    painter::show_help(state, 5);
    EXPECT_EQ(state.help_topic_number, 5);
    EXPECT_EQ(session.events_left(), 0u);
}

TEST_F(HelpViewerTest, ATopicThatIsNoneReturnsAtOnce) {
    test_library().write("SORNEKA.SIL");
    for (Byte topic : {0, 19, 255}) {
        SCOPED_TRACE("topic " + std::to_string(topic));
        run_to_the_end(topic, "");  // no key is read
    }
}

TEST_F(HelpViewerTest, TheLibraryInTheCurrentDirectoryComesFirst) {
    test_library("HERE").write("SORNEKA.SIL");
    fs::create_directory("cobol");
    test_library("COBD").write("cobol/SORNEKA.SIL");
    EXPECT_EQ(page_after(1, ""), "HERE 01");
    cobdir_.set((directory_.path() / "cobol").string());
    EXPECT_EQ(page_after(1, ""), "HERE 01");
}

TEST_F(HelpViewerTest, TheLibraryInTheCobdirDirectory) {
    // The temporary directory's path has small letters: the value is used as it stands.
    fs::create_directory("cobol");
    fs::create_directory("cobol tools");
    fs::create_directory("outils été");
    test_library("COBD").write("cobol/SORNEKA.SIL");
    test_library("TOOL").write("cobol tools/SORNEKA.SIL");
    test_library("OUTE").write("outils été/SORNEKA.SIL");
    const std::string cobol = (directory_.path() / "cobol").string();
    struct Case {
        std::string value;
        const char* page;
    };
    const Case cases[] = {
        {cobol, "COBD 01"},
        {cobol + "/", "COBD 01"},
        {cobol + "//", "COBD 01"},
        {"cobol", "COBD 01"},  // relative to the current directory
        {(directory_.path() / "cobol tools").string(), "TOOL 01"},
        {(directory_.path() / "outils été").string(), "OUTE 01"},  // a directory name beyond ASCII, in UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("COBDIR=" + c.value);
        cobdir_.set(c.value);
        EXPECT_EQ(page_after(1, ""), c.page);
    }
}

TEST_F(HelpViewerTest, CobdirIsFoundAnywhereInTheEnvironment) {
    fs::create_directory("cobol");
    test_library("COBD").write("cobol/SORNEKA.SIL");
    EnvironmentVariable padding("QUORVANE_TEST_PADDING");
    padding.set(std::string(3000, 'x'));
    cobdir_.set((directory_.path() / "cobol").string());
    const std::vector<std::uint8_t> block = pc::dos::environment_block();
    const std::string text(block.begin(), block.end());
    ASSERT_GT(text.find(std::string("\0COBDIR=", 8)), 200u) << "COBDIR should stand far into the environment";
    EXPECT_EQ(page_after(1, ""), "COBD 01");
}

TEST_F(HelpViewerTest, MissingLibraryShowsTheErrorWindow) {
    expect_error_window(1);
}

TEST_F(HelpViewerTest, OnlyTheVariableNamedCobdirNamesTheDirectory) {
    fs::create_directory("cobol");
    test_library().write("cobol/SORNEKA.SIL");
    const std::string cobol = (directory_.path() / "cobol").string();

    EnvironmentVariable lower_case("cobdir");
    lower_case.set(cobol);
    EnvironmentVariable longer_name("MY_COBDIR");
    longer_name.set(cobol);
    EnvironmentVariable in_a_value("QUORVANE_TEST_PATH");
    in_a_value.set("COBDIR=" + cobol);
    {
        SCOPED_TRACE("no COBDIR");
        expect_error_window(1);
    }
    {
        SCOPED_TRACE("COBDIR without the library");
        fs::create_directory("empty");
        cobdir_.set((directory_.path() / "empty").string());
        expect_error_window(2);
    }
}

// The library is found however long COBDIR is (a DOS name area holds 70
// characters) and however large the environment (beyond 64 KB).
TEST_F(HelpViewerTest, CobdirOfAnyLengthInAnEnvironmentOfAnySize) {
    EnvironmentVariable padding("QUORVANE_TEST_PADDING");
    struct Case {
        std::size_t cobdir_length;
        std::size_t padding;
    };
    for (const Case c : {Case{59, 0}, Case{200, 0}, Case{1000, 0}, Case{60, 70000}, Case{200, 200000}}) {
        SCOPED_TRACE(testing::Message() << "COBDIR of " << c.cobdir_length << " characters after " << c.padding);
        fs::path deep = directory_.path();
        while (deep.string().size() + 8 < c.cobdir_length) deep /= "deeper";
        deep /= std::string(c.cobdir_length - deep.string().size() - 1, 'd');
        ASSERT_EQ(deep.string().size(), c.cobdir_length);
        fs::create_directories(deep);
        test_library("DEEP").write(deep / "SORNEKA.SIL");
        padding.set(std::string(c.padding, 'x'));
        cobdir_.set(deep.string());
        EXPECT_EQ(page_after(1, ""), "DEEP 01");
        fs::remove_all(directory_.path() / "deeper");
    }
}

TEST_F(HelpViewerTest, ALibraryThatCannotBeUsedShowsTheErrorWindow) {
    struct Case {
        const char* what;
        harness::HelpLibrary library;
    };
    const Case cases[] = {
        {"shorter than its index", test_library().truncate_at(100)},
        {"the page cut short", test_library().truncate_at(harness::HelpLibrary::index_bytes + 4 + 5)},
        {"an index entry past the end", test_library().set_index_entry(5, 1'000'000)},
        {"a page off the screen", harness::HelpLibrary().add_page(1, 24, 0, 80, 2, harness::Cell{'X', 0x1F})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.library.write("SORNEKA.SIL");
        expect_error_window(c.what == std::string("an index entry past the end") ? 2 : 1);
    }
}

TEST_F(HelpViewerTest, ALibraryThatCannotBeReadShowsTheErrorWindow) {
    fs::create_directory("SORNEKA.SIL");  // found by the search, but no file to open
    expect_error_window(1);
}

TEST_F(HelpViewerTest, ALaterPageThatCannotBeUsedShowsTheErrorWindow) {
    test_library().set_index_entry(6, 1'000'000).write("SORNEKA.SIL");
    EXPECT_EQ(page_after(2, ""), "PAGE 05");
    expect_error_window(2, "F8");
}

// The library the build puts beside the programs.
class ShippedHelpLibraryTest : public HelpViewerTest {
protected:
    void SetUp() override {
        HelpViewerTest::SetUp();
        fs::copy_file(HELP_LIBRARY_PATH, "SORNEKA.SIL");
    }
};

TEST_F(ShippedHelpLibraryTest, HoldsEveryPageOfEveryTopic) {
    for (Byte page = 1; page <= 27; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        harness::HeadlessSession session("");
        ASSERT_EQ(svc::SCR_DISPLAY_SIL_FILE(svc::file_name("SORNEKA.SIL"), page), 0);
        const std::string screen = session.screen();
        EXPECT_EQ(harness::row_text(1, 0, 8), "  Help :");
        // Some text between the title and the keys.
        std::string text;
        for (int row = 3; row < 23; ++row) text += harness::row_text(row, 0, 80);
        EXPECT_NE(text.find_first_not_of(' '), std::string::npos) << screen;
    }
}

TEST_F(ShippedHelpLibraryTest, EachTopicPagesThroughItsOwnPages) {
    const int pages_of_topic[18] = {4, 2, 2, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 2, 1, 3};
    for (Byte topic = 1; topic <= 18; ++topic) {
        const int pages = pages_of_topic[topic - 1];
        for (int i = 1; i <= pages; ++i) {
            SCOPED_TRACE("topic " + std::to_string(topic) + ", page " + std::to_string(i));
            std::string keys;
            for (int k = 1; k < i; ++k) keys += " F8";
            harness::HeadlessSession session(keys);
            EXPECT_THROW(painter::SORNEKA(topic), pc::ScriptExhausted);
            const std::string title_row = harness::row_text(1, 0, 80);
            const std::string key_row = harness::row_text(24, 0, 80);
            if (pages == 1) {
                EXPECT_EQ(title_row.find("Page"), std::string::npos) << title_row;
                EXPECT_EQ(key_row.find("F8"), std::string::npos) << key_row;
            } else {
                const std::string counter = "Page " + std::to_string(i) + " of " + std::to_string(pages);
                EXPECT_NE(title_row.find(counter), std::string::npos) << title_row;
                EXPECT_NE(key_row.find("F8=Next Page"), std::string::npos) << key_row;
            }
            EXPECT_NE(key_row.find("Esc=Cancel"), std::string::npos) << key_row;
        }
    }
}

}  // namespace
