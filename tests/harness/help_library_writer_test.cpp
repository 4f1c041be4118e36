/*
 * Pins the byte layout that HelpLibrary produces, using offsets and sizes worked out by hand
 * instead of the writer's own arithmetic. Most tests build a small library in memory and compare
 * slices of it; the malformed cases are compared with the same library built without the knob. The
 * last test goes through a real file and reads it back.
 */
#include "tests/harness/help_library_writer.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

using harness::Cell;
using harness::HelpLibrary;
using Bytes = std::vector<std::uint8_t>;

// The range must lie inside the vector, as nothing here checks it; tests assert the file size or
// build a known layout first.
Bytes slice(const Bytes& bytes, std::size_t offset, std::size_t length) {
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                 bytes.begin() + static_cast<std::ptrdiff_t>(offset + length));
}

// A full-screen page 1 whose cells count up, so that the order shows, and a
// three-row page 2 at the foot of the screen.
HelpLibrary two_pages() {
    std::vector<Cell> cells;
    // Character and attribute are the low and high byte of the cell number, so cell 256 is {0x00,
    // 0x01} and no two cells are alike.
    for (int i = 0; i < 80 * 25; ++i) cells.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8)});
    HelpLibrary library;
    // Page 2 goes in before page 1 to show that file order follows the numbers, not the calls.
    library.add_page(2, 22, 0, 80, 3, Cell{'-', 0x1E});
    library.add_page(1, 0, 0, 80, 25, cells);
    return library;
}

TEST(HelpLibraryWriter, TwoPagesAtTheOffsetsTheLayoutFixes) {
    const Bytes file = two_pages().build();
    // Index, page 1 with its 4-byte header and 2000 cells of 2 bytes, then page 2's header and 80
    // * 3 * 2 bytes of cells.
    ASSERT_EQ(file.size(), 400u + 4004u + 4u + 480u);

    EXPECT_EQ(slice(file, 0, 4), (Bytes{0x00, 0x00, 0x01, 0x90}));  // page 1: 400
    EXPECT_EQ(slice(file, 4, 4), (Bytes{0x00, 0x00, 0x11, 0x34}));  // page 2: 4404, right behind page 1
    EXPECT_EQ(slice(file, 8, 392), Bytes(392, 0x00));                // absent pages

    EXPECT_EQ(slice(file, 400, 4), (Bytes{0, 0, 80, 25}));
    EXPECT_EQ(slice(file, 404, 4), (Bytes{0x00, 0x00, 0x01, 0x00}));  // cells (0,0) and (0,1)
    // Cell (1,1) is number 80 + 1 = 81. Column-by-column storage would put number 26 here.
    EXPECT_EQ(slice(file, 404 + 2 * 81, 2), (Bytes{81, 0x00}));      // (1,1): row after row
    // 1999 is 0x07CF, so the character is 0xCF and the attribute 0x07; the cell starts at 404 + 2
    // * 1999 = 4402.
    EXPECT_EQ(slice(file, 4402, 2), (Bytes{0xCF, 0x07}));            // (24,79), cell 1999

    EXPECT_EQ(slice(file, 4404, 4), (Bytes{22, 0, 80, 3}));
    EXPECT_EQ(slice(file, 4408, 2), (Bytes{'-', 0x1E}));
    EXPECT_EQ(slice(file, file.size() - 2, 2), (Bytes{'-', 0x1E}));
}

TEST(HelpLibraryWriter, TextLinesArePaddedToTheLongest) {
    // The empty middle line becomes a full row of blanks, and those blanks carry the attribute
    // too.
    const Bytes file = HelpLibrary().add_page(1, 2, 5, {"AB", "", "\xB3XY"}, 0x70).build();
    EXPECT_EQ(slice(file, 400, file.size() - 400),
              (Bytes{2, 5, 3, 3,                               //
                     'A', 0x70, 'B', 0x70, ' ', 0x70,          //
                     ' ', 0x70, ' ', 0x70, ' ', 0x70,          //
                     0xB3, 0x70, 'X', 0x70, 'Y', 0x70}));
}

TEST(HelpLibraryWriter, PagesCanSitAnywhereTheIndexSays) {
    // Page 2 at 4020 (00h 00h 0Fh B4h) behind a one-row page 1 and a gap.
    HelpLibrary library;
    library.add_page(1, 0, 0, 80, 1, Cell{}).add_page(2, 22, 0, 80, 3, Cell{'x', 0x07}).place_at(2, 4020, 0xAA);
    // With no place of its own, page 7 follows page 2's moved record, not the spot page 2 would
    // have had.
    library.add_page(7, 0, 0, 1, 1, Cell{'7', 0x07});
    const Bytes file = library.build();
    EXPECT_EQ(slice(file, 4, 4), (Bytes{0x00, 0x00, 0x0F, 0xB4}));
    EXPECT_EQ(file[400 + 164 - 1], 0x07);            // the end of page 1
    // Page 1 ends at 400 + 4 + 160 = 564, and the filler runs from there up to page 2.
    EXPECT_EQ(slice(file, 564, 4020 - 564), Bytes(4020 - 564, 0xAA));
    EXPECT_EQ(slice(file, 4020, 4), (Bytes{22, 0, 80, 3}));
    // Entry 7 sits at 4 * 6 = 24; 4020 + 484 is 4504, or 0x1198.
    EXPECT_EQ(slice(file, 24, 4), (Bytes{0x00, 0x00, 0x11, 0x98}));  // page 7 at 4020 + 484
    EXPECT_EQ(slice(file, 4504, 6), (Bytes{0, 0, 1, 1, '7', 0x07}));
}

TEST(HelpLibraryWriter, MakesMalformedLibraries) {
    const Bytes good = two_pages().build();

    // Entry 1 belongs to a real page and entry 3 to an absent one; both take the given value.
    const Bytes index = two_pages().set_index_entry(1, 0xDEADBEEF).set_index_entry(3, 0x00010000).build();
    EXPECT_EQ(slice(index, 0, 4), (Bytes{0xDE, 0xAD, 0xBE, 0xEF}));
    EXPECT_EQ(slice(index, 8, 4), (Bytes{0x00, 0x01, 0x00, 0x00}));
    EXPECT_EQ(slice(index, 4, 4), slice(good, 4, 4));
    // Past the three entries checked above, the override must have changed nothing, records
    // included.
    EXPECT_EQ(slice(index, 12, index.size() - 12), slice(good, 12, good.size() - 12));

    // 399 cuts the last index byte. 4410 keeps page 2's header, which ends at 4408, and its first
    // cell.
    EXPECT_EQ(two_pages().truncate_at(399).build(), slice(good, 0, 399));
    EXPECT_EQ(two_pages().truncate_at(4410).build(), slice(good, 0, 4410));
    EXPECT_EQ(two_pages().truncate_at(100000).build(), good);
    EXPECT_TRUE(two_pages().truncate_at(0).build().empty());

    // A rectangle that leaves the screen is written as given.
    const Bytes off_screen = HelpLibrary().add_page(1, 24, 78, 5, 3, Cell{}).build();
    EXPECT_EQ(slice(off_screen, 400, 4), (Bytes{24, 78, 5, 3}));
    EXPECT_EQ(off_screen.size(), 400u + 4u + 30u);

    // The header claims 2000 cells but a single byte follows; raw records skip the rectangle
    // check.
    const Bytes raw = HelpLibrary().add_raw_page(1, {0, 0, 80, 25, 'A'}).build();
    EXPECT_EQ(slice(raw, 400, raw.size() - 400), (Bytes{0, 0, 80, 25, 'A'}));
}

TEST(HelpLibraryWriter, RefusesWhatItCannotBuild) {
    EXPECT_THROW(HelpLibrary().add_page(1, 0, 0, 2, 2, std::vector<Cell>(3)), std::invalid_argument);
    EXPECT_THROW(HelpLibrary().add_page(0, 0, 0, 1, 1, Cell{}), std::invalid_argument);
    EXPECT_THROW(HelpLibrary().add_page(101, 0, 0, 1, 1, Cell{}), std::invalid_argument);
    EXPECT_THROW(HelpLibrary().set_index_entry(101, 0), std::invalid_argument);
    EXPECT_THROW(HelpLibrary().add_page(1, 0, 0, {std::string(256, 'x')}, 0x07), std::invalid_argument);
    EXPECT_THROW(HelpLibrary().add_page(3, 0, 0, 1, 1, Cell{}).add_page(3, 0, 0, 1, 1, Cell{}), std::invalid_argument);
    // Page 2 was never added, so place_at itself throws, before any build.
    EXPECT_THROW(HelpLibrary().place_at(2, 1000), std::invalid_argument);
    EXPECT_THROW(HelpLibrary().add_page(1, 0, 0, 80, 1, Cell{}).add_page(2, 0, 0, 1, 1, Cell{}).place_at(2, 500).build(),
                 std::invalid_argument);  // over page 1, which ends at 564
}

TEST(HelpLibraryWriter, WritesTheBuiltBytes) {
    const std::filesystem::path path = std::filesystem::path(testing::TempDir()) / "HELPTEST.SIL";
    const HelpLibrary library = two_pages();
    library.write(path);
    std::ifstream in(path, std::ios::binary);
    const Bytes written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(written, library.build());
    std::filesystem::remove(path);

    // The file is gone by now, so the path names a directory that does not exist and the stream
    // cannot open.
    EXPECT_THROW(library.write(path / "no-such-directory" / "X.SIL"), std::runtime_error);
}

}  // namespace
