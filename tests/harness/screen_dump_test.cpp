#include "tests/harness/screen_dump.hpp"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "pc/machine.hpp"
#include "pc/cp437.hpp"
#include "tests/harness/headless_session.hpp"

namespace {

using harness::row_attributes;
using harness::row_text;
using harness::screen_attributes;
using harness::screen_text;
using harness::TrailingBlanks;

void put(int row, int column, std::uint8_t character, std::uint8_t attribute = 0x07,
         std::uint16_t segment = pc::colour_segment) {
    auto page = pc::machine().video.segment(segment);
    page[static_cast<std::size_t>(row * pc::bytes_per_row + column * 2)] = character;
    page[static_cast<std::size_t>(row * pc::bytes_per_row + column * 2 + 1)] = attribute;
}

void put_text(int row, int column, std::string_view text, std::uint16_t segment = pc::colour_segment) {
    for (char c : text) put(row, column++, static_cast<std::uint8_t>(c), 0x07, segment);
}

TEST(ScreenDump, CellsShowTheirCp437Glyphs) {
    harness::HeadlessSession session;
    const std::pair<std::uint8_t, const char*> cases[] = {
        {0x00, " "}, {0x01, "☺"}, {0x02, "☻"}, {0x07, "•"}, {0x08, "◘"}, {0x0A, "◙"}, {0x0D, "♪"},
        {0x10, "►"}, {0x1A, "→"}, {0x1B, "←"}, {0x1F, "▼"}, {0x20, " "}, {0x41, "A"}, {0x7E, "~"},
        {0x7F, "⌂"}, {0x80, "Ç"}, {0x9E, "₧"}, {0xB0, "░"}, {0xB3, "│"}, {0xBA, "║"}, {0xC4, "─"},
        {0xC9, "╔"}, {0xCD, "═"}, {0xDA, "┌"}, {0xDB, "█"}, {0xDF, "▀"}, {0xE0, "α"}, {0xE1, "ß"},
        {0xFE, "■"}, {0xFF, "\u00A0"},
    };
    std::string expected;
    int column = 0;
    for (const auto& [character, utf8] : cases) {
        put(3, column++, character);
        expected += utf8;
    }
    EXPECT_EQ(row_text(3, 0, column), expected);
}

TEST(ScreenDump, GlyphTableIsOneToOneAndAsciiIsItself) {
    std::set<char32_t> seen;
    for (int b = 0x01; b <= 0xFF; ++b) EXPECT_TRUE(seen.insert(pc::cp437_to_unicode[b]).second) << std::hex << b;
    for (int b = 0x20; b <= 0x7E; ++b) EXPECT_EQ(pc::cp437_to_unicode[b], static_cast<char32_t>(b));
}

TEST(ScreenDump, TwentyFiveRowsWithTrailingBlanksStrippedOrKept) {
    harness::HeadlessSession session;
    put_text(0, 0, "HELLO");
    put(0, 7, 0xDB);
    put_text(12, 10, "AB");
    put(12, 12, 0x00);           // 00h shows as a blank and goes with them
    put_text(24, 77, "END");     // the last cell of the screen
    put_text(23, 0, "X");
    put(23, 1, 0xFF);            // the no-break space is not a blank

    std::string stripped;
    for (int row = 0; row < pc::screen_rows; ++row) {
        if (row == 0) stripped += "HELLO  █";
        if (row == 12) stripped += std::string(10, ' ') + "AB";
        if (row == 23) stripped += "X\u00A0";
        if (row == 24) stripped += std::string(77, ' ') + "END";
        stripped += '\n';
    }
    EXPECT_EQ(screen_text(), stripped);
    EXPECT_EQ(session.screen(), stripped);

    std::string kept;
    for (int row = 0; row < pc::screen_rows; ++row) {
        if (row == 0) kept += "HELLO  █" + std::string(72, ' ');
        else if (row == 12) kept += std::string(10, ' ') + "AB" + std::string(68, ' ');
        else if (row == 23) kept += "X\u00A0" + std::string(78, ' ');
        else if (row == 24) kept += std::string(77, ' ') + "END";
        else kept += std::string(80, ' ');
        kept += '\n';
    }
    EXPECT_EQ(screen_text(TrailingBlanks::keep), kept);
}

TEST(ScreenDump, ReadsTheSegmentTheModeShows) {
    {
        harness::HeadlessSession session("", pc::Adapter::monochrome);
        put_text(5, 0, "MONO", pc::monochrome_segment);
        put_text(6, 0, "COLOUR", pc::colour_segment);
        EXPECT_EQ(row_text(5, 0, 4), "MONO");
        EXPECT_EQ(row_text(6, 0, 6), "      ");
    }
    harness::HeadlessSession session;
    put_text(6, 0, "COLOUR", pc::colour_segment);
    EXPECT_EQ(row_text(6, 0, 6), "COLOUR");
}

TEST(ScreenDump, AttributesAsHexRows) {
    harness::HeadlessSession session;
    put(0, 0, 'A', 0x4E);
    put(0, 79, 'B', 0xF0);
    put(21, 30, ' ', 0x1F);
    put(21, 31, ' ', 0x0A);

    const std::string dump = screen_attributes();
    ASSERT_EQ(dump.size(), 25u * 161u);
    EXPECT_EQ(dump.substr(0, 161), "4E" + [] {
        std::string s;
        for (int c = 1; c < 79; ++c) s += "07";
        return s;
    }() + "F0\n");
    EXPECT_EQ(dump.substr(21 * 161 + 30 * 2, 4), "1F0A");
    EXPECT_EQ(row_attributes(21, 29, 4), "071F0A07");
    EXPECT_EQ(session.attributes(), dump);
}

TEST(ScreenDump, RangesOffTheScreenThrow) {
    harness::HeadlessSession session;
    EXPECT_EQ(row_text(24, 79, 1), " ");
    EXPECT_EQ(row_text(0, 80, 0), "");
    EXPECT_THROW(row_text(25, 0, 1), std::out_of_range);
    EXPECT_THROW(row_text(-1, 0, 1), std::out_of_range);
    EXPECT_THROW(row_text(0, 79, 2), std::out_of_range);
    EXPECT_THROW(row_attributes(0, -1, 1), std::out_of_range);
    EXPECT_THROW(row_attributes(0, 0, -1), std::out_of_range);
}

}  // namespace
