// The page reader of screen library files, over good and malformed libraries.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/files.hpp"
#include "lib/screen.hpp"
#include "pc/machine.hpp"
#include "tests/harness/help_library_writer.hpp"

namespace {

using harness::Cell;
using harness::HelpLibrary;
using svc::Byte;

// Each test starts with a reset machine and a fresh directory of its own. A test builds a library
// in memory, show() writes it out and calls the page reader, and screen() or character_at() then
// tell what reached video memory.
class SilFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::machine().reset();
        char pattern[] = "/tmp/sil-test-XXXXXX";
        // mkdtemp overwrites the X's in place, so the pattern has to be a writable array and not a
        // pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    // Writes the library and draws one of its pages; the page reader's answer.
    svc::ReturnCode show(const HelpLibrary& library, Byte page) {
        // The file is written anew at each call, so a test may change the library between two
        // calls. Nothing here clears the screen in between.
        const auto path = directory_ / "HELP.SIL";
        library.write(path);
        return svc::SCR_DISPLAY_SIL_FILE(svc::file_name(path.string()), page);
    }
    static std::vector<Byte> screen() {
        const auto page = pc::machine().video.visible_page();
        return {page.begin(), page.end()};
    }
    // A cell takes two bytes, the character at the even offset and its attribute right behind it,
    // and a row takes 160. Cell (24, 79) is therefore at 24 * 160 + 79 * 2 = 3998.
    static Byte character_at(int row, int col) { return screen()[static_cast<std::size_t>(row * 160 + col * 2)]; }

    std::filesystem::path directory_;
};

// Each page gets its own character and colour, so that a mix-up of pages shows: page 2 is all '2'
// in 0x10 * 2 + 0x0F = 0x2F. The character is a digit for counts up to 9.
HelpLibrary full_screen_pages(int count) {
    HelpLibrary library;
    for (int n = 1; n <= count; ++n)
        library.add_page(n, 0, 0, 80, 25, Cell{static_cast<Byte>('0' + n), static_cast<Byte>(0x10 * n + 0x0F)});
    return library;
}

TEST_F(SilFileTest, PagesAreFoundThroughTheIndex) {
    auto library = full_screen_pages(3);
    EXPECT_EQ(show(library, 2), 0);
    EXPECT_EQ(character_at(0, 0), '2');
    EXPECT_EQ(character_at(24, 79), '2');
    EXPECT_EQ(screen()[1], 0x2F);

    // Index entry 2 holds the offset behind a full-screen page 1: 400 + 4004.
    const auto bytes = library.build();
    // An entry is four bytes, high byte first, and entry n starts at byte (n - 1) * 4. The offset
    // 4404 is 0x1134.
    EXPECT_EQ(std::vector<Byte>(bytes.begin() + 4, bytes.begin() + 8), (std::vector<Byte>{0x00, 0x00, 0x11, 0x34}));
    // The entry of page 1 is never read.
    library.set_index_entry(1, 0xFFFFFFFF);
    EXPECT_EQ(show(library, 1), 0);
    EXPECT_EQ(character_at(12, 40), '1');
    EXPECT_EQ(show(library, 3), 0);
    EXPECT_EQ(character_at(12, 40), '3');
}

// A library of all 100 pages: the last one is shown like the others.
TEST_F(SilFileTest, TheHundredthPageOfAFullLibraryIsShown) {
    HelpLibrary library;
    for (int n = 1; n <= HelpLibrary::pages; ++n) library.add_page(n, 0, 0, {"PAGE " + std::to_string(n)}, 0x1E);
    // The loop does not clear the screen, so 99 goes first: its seven characters leave column 7
    // blank, and the eight of "PAGE 100" then fill it.
    for (const int page : {99, 100}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(show(library, static_cast<Byte>(page)), 0);
        std::string shown;
        for (int column = 0; column < 8; ++column) shown += static_cast<char>(character_at(0, column));
        EXPECT_EQ(shown, "PAGE " + std::to_string(page) + (page < 100 ? " " : ""));
    }
}

TEST_F(SilFileTest, PagesNeedNotFollowOneAnother) {
    HelpLibrary library;
    library.add_page(1, 0, 0, {"one"}, 0x1E).add_page(2, 0, 0, {"two"}, 0x1E).place_at(2, 4020);
    library.add_page(7, 0, 0, {"seven"}, 0x1E).place_at(7, 6000);
    const auto bytes = library.build();
    // 4020 is 0x0FB4, so the entry holds the place given by hand and not the one right behind the
    // short page 1.
    EXPECT_EQ(std::vector<Byte>(bytes.begin() + 4, bytes.begin() + 8), (std::vector<Byte>{0x00, 0x00, 0x0F, 0xB4}));
    EXPECT_EQ(show(library, 2), 0);
    // The third letter tells the pages apart: 'o' in "two", but 'e' in "one".
    EXPECT_EQ(character_at(0, 2), 'o');
    EXPECT_EQ(show(library, 7), 0);
    EXPECT_EQ(character_at(0, 4), 'n');
}

TEST_F(SilFileTest, APartPageChangesOnlyItsRectangle) {
    HelpLibrary library;
    library.add_page(1, 22, 0, 80, 3, Cell{'h', 0x4E});
    const auto before = screen();
    EXPECT_EQ(show(library, 1), 0);
    const auto after = screen();
    for (std::size_t i = 0; i < after.size(); ++i) {
        // The page starts at row 22, so bytes below 22 * 160 = 3520 must be as they were, while
        // the three rows behind them alternate character and attribute.
        if (i < 22 * 160)
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        else
            ASSERT_EQ(after[i], i % 2 ? 0x4E : 'h') << "byte " << i;
    }
}

TEST_F(SilFileTest, AMissingFileGivesOneAndDrawsNothing) {
    const auto before = screen();
    // Called directly, because show() would first write a library.
    EXPECT_EQ(svc::SCR_DISPLAY_SIL_FILE(svc::file_name((directory_ / "NONE.SIL").string()), 1),
              svc::sil_file_not_opened);
    EXPECT_EQ(screen(), before);
}

TEST_F(SilFileTest, MalformedLibrariesDrawNothing) {
    struct Case {
        const char* what;
        // Held by value, since the libraries below are built from temporaries that end with their
        // statement.
        HelpLibrary library;
        Byte page;
    };
    std::vector<Case> cases;
    cases.push_back({"page 0", full_screen_pages(2), 0});
    cases.push_back({"page 101", full_screen_pages(2), 101});
    cases.push_back({"page 255", full_screen_pages(2), 255});
    // The index is 100 entries of 4 bytes, so 399 is one byte short of it.
    cases.push_back({"file shorter than the index", full_screen_pages(1).truncate_at(399), 1});
    cases.push_back({"empty file", full_screen_pages(1).truncate_at(0), 1});
    cases.push_back({"index entry past the end", full_screen_pages(2).set_index_entry(2, 900000), 2});
    cases.push_back({"index entry past any seek", full_screen_pages(2).set_index_entry(2, 0xFFFFFFF0), 2});
    cases.push_back({"page not present", full_screen_pages(2), 3});
    // One byte less than the whole record, which is a header of 4 bytes and 80 * 25 * 2 = 4000
    // bytes of cells.
    cases.push_back({"record cut short", full_screen_pages(1).truncate_at(400 + 4 + 3999), 1});
    cases.push_back({"record cut in its header", full_screen_pages(1).truncate_at(402), 1});
    // Row 24 is the last one, so a height of 2 reaches one row too far; in the next case column 70
    // plus width 20 ends at 90.
    cases.push_back({"rectangle below the screen", HelpLibrary().add_page(1, 24, 0, 80, 2, Cell{}), 1});
    cases.push_back({"rectangle right of the screen", HelpLibrary().add_page(1, 0, 70, 20, 1, Cell{}), 1});
    cases.push_back({"row past the screen", HelpLibrary().add_page(1, 200, 0, 1, 1, Cell{}), 1});
    // Written as raw header bytes, of which the third is the width and the fourth the height.
    cases.push_back({"width 0", HelpLibrary().add_raw_page(1, {0, 0, 0, 5}), 1});
    cases.push_back({"height 0", HelpLibrary().add_raw_page(1, {0, 0, 5, 0}), 1});
    cases.push_back({"width 81", HelpLibrary().add_page(1, 0, 0, 81, 1, Cell{}), 1});
    for (auto& c : cases) {
        auto page = pc::machine().video.segment(pc::colour_segment);
        // The pattern makes a cleared screen count as a change too; the copy to compare with must
        // be taken after it.
        std::fill(page.begin(), page.end(), Byte{0xA5});
        const auto before = screen();
        EXPECT_EQ(show(c.library, c.page), svc::sil_page_unreadable) << c.what;
        EXPECT_EQ(screen(), before) << c.what;
        EXPECT_EQ(pc::machine().files.open_count(), 0u) << "the file is closed again: " << c.what;
    }
}

TEST_F(SilFileTest, PathPaddedWithBlanksOrEndedByNul) {
    HelpLibrary library;
    library.add_page(1, 0, 0, {"padded"}, 0x07);
    const auto path = directory_ / "HELP.SIL";
    library.write(path);
    auto name = svc::file_name(path.string());
    EXPECT_EQ(svc::SCR_DISPLAY_SIL_FILE(name, 1), 0);
    // The blank right behind the path becomes the NUL, so the name ends at the same place as in
    // the first call.
    name[path.string().size()] = 0;
    name[path.string().size() + 1] = 'x';  // after the NUL nothing counts
    EXPECT_EQ(svc::SCR_DISPLAY_SIL_FILE(name, 1), 0);
}

}  // namespace
