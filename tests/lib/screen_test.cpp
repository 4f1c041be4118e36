// The screen output routines over the machine's video memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "lib/screen.hpp"
#include "pc/headless.hpp"
#include "pc/machine.hpp"

namespace {

using svc::Byte;

// Counts how often the routines tell the front end that the screen changed.
class CountingFrontEnd : public pc::HeadlessFrontEnd {
public:
    explicit CountingFrontEnd(int& count) : count_(count) {}
    void video_changed() override { ++count_; }

private:
    int& count_;
};

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::machine().reset();
        pc::machine().attach(std::make_unique<CountingFrontEnd>(screen_updates));
    }
    void TearDown() override { pc::machine().attach(nullptr); }

    static std::span<Byte, 4000> colour() { return pc::machine().video.segment(pc::colour_segment); }
    static std::span<Byte, 4000> mono() { return pc::machine().video.segment(pc::monochrome_segment); }
    static Byte& ch(std::span<Byte, 4000> page, int row, int col) { return page[row * 160 + col * 2]; }
    static Byte& at(std::span<Byte, 4000> page, int row, int col) { return page[row * 160 + col * 2 + 1]; }
    static void fill(std::span<Byte, 4000> page, Byte character, Byte attribute) {
        for (int i = 0; i < 2000; ++i) {
            page[i * 2] = character;
            page[i * 2 + 1] = attribute;
        }
    }
    // Every cell a distinct character, so moved rows can be told apart.
    static void number_cells(std::span<Byte, 4000> page) {
        for (int i = 0; i < 2000; ++i) {
            page[i * 2] = static_cast<Byte>(i % 251);
            page[i * 2 + 1] = static_cast<Byte>(i / 251 + 1);
        }
    }
    static std::vector<Byte> copy(std::span<const Byte, 4000> page) { return {page.begin(), page.end()}; }

    int screen_updates = 0;
};

TEST_F(ScreenTest, SaveAndRestoreUseTheSegmentOfTheMode) {
    for (const Byte mode : {Byte{3}, Byte{7}}) {
        pc::machine().video.mode = mode;
        auto shown = mode == 7 ? mono() : colour();
        auto other = mode == 7 ? colour() : mono();
        number_cells(shown);
        fill(other, 'o', 0x1E);
        svc::ScreenSaveArea area{};
        svc::SCR_SAVE_SCREEN(area);
        EXPECT_TRUE(std::equal(area.begin(), area.end(), shown.begin())) << "mode " << int(mode);

        fill(shown, 'x', 0x70);
        svc::SCR_RESTORE_SCREEN(area);
        EXPECT_TRUE(std::equal(area.begin(), area.end(), shown.begin())) << "all 25 rows back, mode " << int(mode);
        EXPECT_EQ(ch(other, 24, 79), 'o');
    }
}

TEST_F(ScreenTest, ClearBlanksTheWholeScreenAndLeavesTheCursor) {
    number_cells(colour());
    pc::machine().video.cursor[0] = {12, 34};
    svc::SCR_CLEAR_SCREEN();
    for (int row = 0; row < 25; ++row)
        for (int col = 0; col < 80; ++col) {
            ASSERT_EQ(ch(colour(), row, col), ' ');
            ASSERT_EQ(at(colour(), row, col), 0x07);
        }
    EXPECT_EQ(pc::machine().video.cursor[0].row, 12);
    EXPECT_EQ(pc::machine().video.cursor[0].column, 34);
}

// A cell of the given content on an otherwise blank screen: how many passes
// change something before the dissolve stops.
TEST_F(ScreenTest, DissolvePassCounts) {
    struct Case {
        Byte character, attribute;
        int changing_passes;
    };
    const Case cases[] = {
        {' ', 0x07, 0},    // nothing to do: one pass, which changes nothing
        {' ', 0x70, 2},    // 1Fh in 07h, then a blank
        {0x80, 0x07, 160}, // 127 up to FFh, one to 00h, 32 up to 20h
        {'A', 0x1E, 33},
        {0x1F, 0x07, 1},
        {0xFF, 0x4F, 33},
    };
    for (const auto& c : cases) {
        fill(colour(), ' ', 0x07);
        ch(colour(), 10, 40) = c.character;
        at(colour(), 10, 40) = c.attribute;
        screen_updates = 0;
        svc::SCR_DISSOLVE_SCREEN();
        EXPECT_EQ(screen_updates, c.changing_passes) << "character " << int(c.character);
        EXPECT_EQ(ch(colour(), 10, 40), ' ');
        EXPECT_EQ(at(colour(), 10, 40), 0x07);
    }
}

TEST_F(ScreenTest, DissolveStepsOneCodeTowardsBlankEachPass) {
    // Stop the dissolve after its first pass by looking at the screen when
    // the first change is reported.
    struct FirstPass : pc::HeadlessFrontEnd {
        std::vector<Byte> seen;
        void video_changed() override {
            if (seen.empty()) {
                auto page = pc::machine().video.segment(pc::colour_segment);
                seen.assign(page.begin(), page.begin() + 8);
            }
        }
    };
    auto probe = std::make_unique<FirstPass>();
    auto* first = probe.get();
    pc::machine().attach(std::move(probe));
    fill(colour(), ' ', 0x07);
    const Byte before[] = {' ', 0x70, 0x80, 0x07, 'A', 0x1E, 0xFF, 0x07};
    std::copy(std::begin(before), std::end(before), colour().begin());
    svc::SCR_DISSOLVE_SCREEN();
    const std::vector<Byte> after_one_pass = {0x1F, 0x07, 0x81, 0x07, '@', 0x07, 0x00, 0x07};
    EXPECT_EQ(first->seen, after_one_pass);
}

TEST_F(ScreenTest, DissolveAndHighlightCoverTheCellsOfTheMode) {
    struct Case {
        Byte mode;
        std::uint16_t segment;
        int cells;
    };
    const Case cases[] = {{3, pc::colour_segment, 2000}, {2, pc::colour_segment, 2000},
                          {7, pc::monochrome_segment, 2000}, {1, pc::colour_segment, 1000},
                          {0, pc::colour_segment, 1000}, {4, pc::colour_segment, 0},
                          {0x12, pc::colour_segment, 0}};
    for (const auto& c : cases) {
        auto page = pc::machine().video.segment(c.segment);
        auto other = pc::machine().video.segment(c.segment == pc::colour_segment ? pc::monochrome_segment
                                                                                  : pc::colour_segment);
        pc::machine().video.mode = c.mode;

        fill(page, 'A', 0x01);
        fill(other, 'A', 0x01);
        svc::SCR_HIGHLIGHT_SCREEN();
        const auto highlighted = std::count_if(page.begin(), page.end(), [](Byte b) { return b == 0x09; });
        EXPECT_EQ(highlighted, c.cells) << "highlight, mode " << int(c.mode);
        EXPECT_EQ(at(other, 0, 0), 0x01);

        fill(page, 'A', 0x01);
        svc::SCR_DISSOLVE_SCREEN();
        const auto blanks = std::count(page.begin(), page.end(), Byte{' '});
        EXPECT_EQ(blanks, c.cells) << "dissolve, mode " << int(c.mode);
        EXPECT_EQ(ch(other, 0, 0), 'A');
    }
}

TEST_F(ScreenTest, HighlightSetsTheIntensityOfDarkForegroundsOnly) {
    const std::pair<Byte, Byte> cases[] = {{0x1F, 0x1F}, {0x17, 0x1F}, {0x70, 0x78}, {0x07, 0x0F},
                                           {0x08, 0x08}, {0xF7, 0xFF}, {0x8C, 0x8C}};
    for (const auto& [before, after] : cases) {
        at(colour(), 7, 7) = before;
        ch(colour(), 7, 7) = 'Z';
        svc::SCR_HIGHLIGHT_SCREEN();
        EXPECT_EQ(at(colour(), 7, 7), after) << std::hex << int(before);
        EXPECT_EQ(ch(colour(), 7, 7), 'Z');
    }
}

// The cells whose attribute a shadow turns to 07h, as (row, column).
std::vector<std::pair<int, int>> shadowed_cells(Byte top, Byte left, Byte width, Byte height) {
    auto page = pc::machine().video.segment(pc::colour_segment);
    for (int i = 0; i < 2000; ++i) {
        page[i * 2] = 'w';
        page[i * 2 + 1] = 0x4E;
    }
    svc::SCR_SHADOW_WINDOW(top, left, width, height);
    std::vector<std::pair<int, int>> cells;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(page[i * 2], 'w') << "characters are kept";
        if (page[i * 2 + 1] == 0x07) cells.emplace_back(i / 80, i % 80);
    }
    return cells;
}

TEST_F(ScreenTest, ShadowFallsBelowAndRightOfTheWindow) {
    // Rows 6 to 8 at columns 30 and 31, and row 8 at columns 12 to 31.
    std::vector<std::pair<int, int>> expected;
    for (int row = 6; row <= 7; ++row) {
        expected.emplace_back(row, 30);
        expected.emplace_back(row, 31);
    }
    for (int col = 12; col <= 31; ++col) expected.emplace_back(8, col);
    EXPECT_EQ(shadowed_cells(5, 10, 20, 3), expected);
}

TEST_F(ScreenTest, ShadowLeavingTheScreenIsClipped) {
    fill(mono(), 'm', 0x70);
    // Right band at columns 79 and 80, bottom band on row 25.
    std::vector<std::pair<int, int>> expected;
    for (int row = 21; row <= 24; ++row) expected.emplace_back(row, 79);
    EXPECT_EQ(shadowed_cells(20, 69, 10, 5), expected);
    // Entirely off the screen.
    EXPECT_TRUE(shadowed_cells(200, 200, 250, 250).empty());
    EXPECT_EQ(at(mono(), 0, 0), 0x70) << "nothing spilled into the other segment";
}

TEST_F(ScreenTest, ColourStringRunsOnIntoTheNextRow) {
    const std::vector<Byte> chars = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'};
    const std::vector<Byte> attrs(10, 0x1E);
    svc::SCR_DISPLAY_COLOR_STRING(3, 75, 10, chars, attrs);
    EXPECT_EQ(ch(colour(), 3, 75), '0');
    EXPECT_EQ(ch(colour(), 3, 79), '4');
    EXPECT_EQ(ch(colour(), 4, 0), '5');
    EXPECT_EQ(ch(colour(), 4, 4), '9');
    EXPECT_EQ(at(colour(), 4, 4), 0x1E);
    EXPECT_EQ(ch(colour(), 4, 5), ' ');
}

TEST_F(ScreenTest, ColourStringWritesB800EvenInMonochromeMode) {
    pc::machine().video.mode = 7;
    const std::vector<Byte> chars = {'M'}, attrs = {0x0F};
    svc::SCR_DISPLAY_COLOR_STRING(0, 0, 1, chars, attrs);
    EXPECT_EQ(ch(colour(), 0, 0), 'M');
    EXPECT_EQ(ch(mono(), 0, 0), ' ');
}

TEST_F(ScreenTest, ColourStringStopsAtTheEndOfTheScreenAndOfItsText) {
    fill(mono(), 'm', 0x70);
    const std::vector<Byte> chars(255, 'S'), attrs(255, 0x2F);
    svc::SCR_DISPLAY_COLOR_STRING(24, 75, 255, chars, attrs);
    EXPECT_EQ(ch(colour(), 24, 79), 'S');
    EXPECT_EQ(ch(mono(), 0, 0), 'm');

    // LENGTH longer than the text the caller holds: only the text is drawn.
    const std::vector<Byte> three = {'a', 'b', 'c'};
    svc::SCR_DISPLAY_COLOR_STRING(0, 0, 200, three, attrs);
    EXPECT_EQ(ch(colour(), 0, 2), 'c');
    EXPECT_EQ(ch(colour(), 0, 3), ' ');
}

std::vector<Byte> window_cells(int width, int height) {
    std::vector<Byte> cells;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            cells.push_back(static_cast<Byte>('A' + r));
            cells.push_back(static_cast<Byte>(0x10 + c));
        }
    return cells;
}

TEST_F(ScreenTest, WindowRowsLandUnderOneAnother) {
    const auto cells = window_cells(4, 3);
    svc::SCR_DISPLAY_WINDOW(2, 5, 4, 3, cells);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(ch(colour(), 2 + r, 5 + c), 'A' + r);
            EXPECT_EQ(at(colour(), 2 + r, 5 + c), 0x10 + c);
        }
    EXPECT_EQ(ch(colour(), 2, 9), ' ');
    EXPECT_EQ(ch(colour(), 5, 5), ' ');
}

TEST_F(ScreenTest, WindowLeavingTheScreenIsClipped) {
    fill(mono(), 'm', 0x70);
    const auto cells = window_cells(10, 4);
    svc::SCR_DISPLAY_WINDOW(23, 75, 10, 4, cells);
    // Rows 23 and 24 show the first five cells of window rows 0 and 1.
    EXPECT_EQ(ch(colour(), 23, 79), 'A');
    EXPECT_EQ(at(colour(), 23, 79), 0x14);
    EXPECT_EQ(ch(colour(), 24, 75), 'B');
    EXPECT_EQ(ch(colour(), 24, 0), ' ') << "no wrap into the next row";
    EXPECT_EQ(ch(colour(), 0, 0), ' ');
    EXPECT_EQ(ch(mono(), 0, 0), 'm');

    const auto before = copy(colour());
    svc::SCR_DISPLAY_WINDOW(30, 0, 10, 4, cells);
    svc::SCR_DISPLAY_WINDOW(0, 90, 10, 4, cells);
    EXPECT_EQ(copy(colour()), before);
}

TEST_F(ScreenTest, WindowDrawsNoMoreCellsThanItIsGiven) {
    const auto cells = window_cells(4, 1);  // one row only, for a window of three
    svc::SCR_DISPLAY_WINDOW(0, 0, 4, 3, cells);
    EXPECT_EQ(ch(colour(), 0, 3), 'A');
    EXPECT_EQ(ch(colour(), 1, 0), ' ');
}

// Scrolls of the rectangle rows 5-9, columns 10-19 of a numbered screen.
TEST_F(ScreenTest, ScrollUpAndDownByNoneOneAndMoreThanTheHeight) {
    struct Case {
        bool up;
        Byte lines;
        int shift;  // rows the content moves; 5 (the height) blanks the window
    };
    const Case cases[] = {{true, 0, 5}, {true, 1, 1}, {true, 3, 3}, {true, 5, 5}, {true, 9, 5},
                          {false, 0, 5}, {false, 1, 1}, {false, 4, 4}, {false, 200, 5}};
    for (const auto& c : cases) {
        number_cells(colour());
        const auto before = copy(colour());
        if (c.up)
            svc::SCR_SCROLL_WINDOW_UP(c.lines, 0x5A, 5, 10, 9, 19);
        else
            svc::SCR_SCROLL_WINDOW_DOWN(c.lines, 0x5A, 5, 10, 9, 19);
        for (int row = 0; row < 25; ++row)
            for (int col = 0; col < 80; ++col) {
                const auto cell = static_cast<std::size_t>(row * 160 + col * 2);
                const bool inside = row >= 5 && row <= 9 && col >= 10 && col <= 19;
                if (!inside) {
                    ASSERT_EQ(colour()[cell], before[cell]) << row << "," << col;
                    continue;
                }
                const int from = c.up ? row + c.shift : row - c.shift;
                if (from < 5 || from > 9) {
                    ASSERT_EQ(colour()[cell], ' ') << "lines " << int(c.lines);
                    ASSERT_EQ(colour()[cell + 1], 0x5A);
                } else {
                    ASSERT_EQ(colour()[cell], before[static_cast<std::size_t>(from * 160 + col * 2)])
                        << (c.up ? "up " : "down ") << int(c.lines) << " at " << row << "," << col;
                }
            }
    }
}

TEST_F(ScreenTest, ScrollCornersPastTheScreenAreCut) {
    fill(mono(), 'm', 0x70);
    number_cells(colour());
    svc::SCR_SCROLL_WINDOW_UP(1, 0x07, 20, 70, 255, 255);
    EXPECT_EQ(ch(colour(), 24, 79), ' ');
    EXPECT_EQ(ch(colour(), 20, 69), static_cast<Byte>((20 * 80 + 69) % 251));
    EXPECT_EQ(ch(mono(), 0, 0), 'm');

    // Corners the wrong way round, or a window wholly off the screen: nothing.
    const auto before = copy(colour());
    svc::SCR_SCROLL_WINDOW_DOWN(1, 0x07, 10, 10, 5, 20);
    svc::SCR_SCROLL_WINDOW_UP(0, 0x07, 30, 0, 40, 79);
    svc::SCR_SCROLL_WINDOW_UP(0, 0x07, 0, 90, 24, 99);
    EXPECT_EQ(copy(colour()), before);
}

TEST_F(ScreenTest, RepeatedCharacterStartsAtTheCursorWhichStays) {
    fill(mono(), 'm', 0x70);
    pc::machine().video.cursor[0] = {24, 77};
    svc::SCR_DISPLAY_CHAR_A_NC(0xDB, 0x4F, 0, 10);
    EXPECT_EQ(ch(colour(), 24, 77), 0xDB);
    EXPECT_EQ(at(colour(), 24, 79), 0x4F);
    EXPECT_EQ(ch(colour(), 24, 76), ' ');
    EXPECT_EQ(ch(mono(), 0, 0), 'm') << "clipped at the end of the page";
    EXPECT_EQ(pc::machine().video.cursor[0].row, 24);
    EXPECT_EQ(pc::machine().video.cursor[0].column, 77);

    pc::machine().video.cursor[0] = {0, 0};
    svc::SCR_DISPLAY_CHAR_A_NC('x', 0x07, 0, 3);
    EXPECT_EQ(ch(colour(), 0, 2), 'x');
    EXPECT_EQ(ch(colour(), 0, 3), ' ');

    // A cursor below the screen, or a page without memory here, takes nothing.
    const auto before = copy(colour());
    pc::machine().video.cursor[0] = {30, 0};
    svc::SCR_DISPLAY_CHAR_A_NC('x', 0x07, 0, 255);
    pc::machine().video.cursor[1] = {0, 0};
    svc::SCR_DISPLAY_CHAR_A_NC('x', 0x07, 1, 255);
    EXPECT_EQ(copy(colour()), before);
    EXPECT_EQ(ch(mono(), 0, 0), 'm');
}

}  // namespace
