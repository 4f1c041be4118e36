// MIRDOL2's analysis of the form text: what a region holding marks gives as
// scroll-bar flags, buttons and the text left for the panel.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generators/panels2/marker_scan.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

using panels2::MarkerScan;

// What a scan found, in a form a test can compare.
struct Found {
    std::string flags;  // "H" and/or "V"
    struct FoundButton {
        int row, column;
        std::string caption;  // trimmed
        bool operator==(const FoundButton&) const = default;
    };
    std::vector<FoundButton> buttons;
    std::vector<std::string> text;  // the rows of the region, as the scan left them
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Found& f) {
    os << "flags '" << f.flags << "', buttons";
    for (const auto& b : f.buttons) os << " (" << b.row << "," << b.column << ",'" << b.caption << "')";
    os << ", text";
    for (const auto& t : f.text) os << " |" << t << "|";
    return os;
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string row_text(const std::array<Byte, 2000>& text, int row, int left, int right) {
    std::string out;
    for (int column = left; column <= right; ++column) out += static_cast<char>(text[static_cast<std::size_t>(TestForm::offset(row, column))]);
    return out;
}

Found found(const MarkerScan& scan, const gen::Region& region) {
    Found f;
    if (scan.horizontal_scroll_bar) f.flags += "H";
    if (scan.vertical_scroll_bar) f.flags += "V";
    for (const auto& b : scan.buttons)
        f.buttons.push_back({b.row, b.column, trimmed(std::string(b.caption.begin(), b.caption.end()))});
    for (int row = region.top; row <= region.bottom; ++row) f.text.push_back(row_text(scan.work_text, row, region.left, region.right));
    return f;
}

struct PaintedRow {
    int row, column;
    std::string text;
};

struct ScanCase {
    const char* what;
    std::vector<PaintedRow> painted;
    gen::Region region;
    Found expected;
};

const std::string B = "\x08";
const std::string up = "\x18", down = "\x19", right = "\x1A", left = "\x1B";

TEST(MarkerScan, MarksInTheRegion) {
    const ScanCase cases[] = {
        {"a push button", {{2, 3, B + "OK" + B}}, {2, 1, 2, 8}, {"", {{2, 3, "OK"}}, {"        "}}},
        {"a radio button", {{1, 1, B + B + "x"}}, {1, 1, 1, 3}, {"", {{1, 1, ""}}, {"  x"}}},
        {"a pair of blanks is a radio button", {{1, 2, B + "  " + B}}, {1, 1, 1, 6}, {"", {{1, 2, ""}}, {"      "}}},
        {"both scroll pairs, either order", {{1, 1, up + down + "a" + left + right}}, {1, 1, 1, 5}, {"HV", {}, {"  a  "}}},
        {"the other order of each", {{1, 1, down + up + right + left}}, {1, 1, 1, 4}, {"HV", {}, {"    "}}},
        {"a lone arrow stays", {{1, 1, up + " " + right + "x"}}, {1, 1, 1, 4}, {"", {}, {up + " " + right + "x"}}},
        {"arrows of two kinds are no pair", {{1, 1, up + right}}, {1, 1, 1, 2}, {"", {}, {up + right}}},
        {"three arrows give one pair", {{1, 1, up + down + up}}, {1, 1, 1, 3}, {"V", {}, {"  " + up}}},
        {"a caption over two rows, the blank at the row's end kept", {{2, 3, B + "AB"}, {3, 1, "CD" + B + "e"}}, {2, 1, 3, 6},
         {"", {{2, 3, "AB CD"}}, {"      ", "   e  "}}},
        {"a caption three rows down takes the rows between",
         {{1, 2, B + "A"}, {2, 1, "BCD"}, {3, 1, "E" + B}}, {1, 1, 3, 3},
         {"", {{1, 2, "ABCDE"}}, {"   ", "   ", "   "}}},
        {"a pair across the region's edge", {{1, 4, "x" + up + down}}, {1, 1, 1, 5}, {"V", {}, {"   x "}}},
        // The pair is no part of the caption; its second cell, blank once the
        // pair is taken, is scanned next as the button's next character.
        {"a pair inside a button", {{1, 1, B + "O" + up + down + "K" + B}}, {1, 1, 1, 6}, {"V", {{1, 1, "O K"}}, {"      "}}},
        {"marks outside the region do nothing", {{1, 1, B + "OK" + B}, {2, 1, up + down}}, {1, 5, 1, 9}, {"", {}, {"     "}}},
        {"a button still open at the end keeps its caption", {{1, 1, "a" + B + "OK"}}, {1, 1, 1, 5},
         {"", {{1, 2, "OK"}}, {"a    "}}},
        {"an arrow inside a button belongs to its caption", {{1, 1, B + up + "X" + B}}, {1, 1, 1, 4},
         {"", {{1, 1, up + "X"}}, {"    "}}},
    };
    for (const auto& c : cases) {
        TestForm form;
        for (const auto& p : c.painted) form.paint(p.row, p.column, p.text, 0x07);
        const MarkerScan scan = panels2::scan_markers(form.text, c.region);
        EXPECT_EQ(found(scan, c.region), c.expected) << c.what;
        // The form itself is not changed.
        TestForm untouched;
        for (const auto& p : c.painted) untouched.paint(p.row, p.column, p.text, 0x07);
        EXPECT_EQ(form.text, untouched.text) << c.what;
    }
}

TEST(MarkerScan, APairEndingInColumnEightyTakesColumnOneOfTheNextRow) {
    TestForm form;
    form.paint(3, 80, right, 0x07).paint(4, 1, left + "z", 0x07);
    const MarkerScan scan = panels2::scan_markers(form.text, {3, 80, 3, 80});
    EXPECT_TRUE(scan.horizontal_scroll_bar);
    EXPECT_EQ(row_text(scan.work_text, 4, 1, 2), " z");
    // The last cell of the form starts no pair.
    TestForm last;
    last.paint(25, 79, up, 0x07).paint(25, 80, up, 0x07);
    const MarkerScan at_end = panels2::scan_markers(last.text, {25, 80, 25, 80});
    EXPECT_FALSE(at_end.vertical_scroll_bar);
    EXPECT_EQ(row_text(at_end.work_text, 25, 79, 80), up + up);
}

TEST(MarkerScan, AnUnclosedMarkAtTheFirstCellOfTheWholeFormKeepsEightyCharacters) {
    TestForm form;
    for (int row = 1; row <= 25; ++row) form.paint(row, 1, std::string(80, static_cast<char>('A' + row % 26)), 0x07);
    form.paint(1, 1, B, 0x07);
    const MarkerScan scan = panels2::scan_markers(form.text, {1, 1, 25, 80});
    ASSERT_EQ(scan.buttons.size(), 1u);
    EXPECT_EQ(std::string(scan.buttons[0].caption.begin(), scan.buttons[0].caption.end()), std::string(79, 'B') + "C");
    // Every cell the open button ran over is blank.
    EXPECT_TRUE(std::all_of(scan.work_text.begin(), scan.work_text.end(), [](Byte b) { return b == ' '; }));
}

TEST(MarkerScan, AtMostFiftyButtonsAndTheFurtherMarksStayText) {
    TestForm form;
    // 120 radio buttons, three cells each.
    for (int i = 0; i < 120; ++i) form.paint(1 + i / 26, 1 + (i % 26) * 3, B + B, 0x07);
    const MarkerScan scan = panels2::scan_markers(form.text, {1, 1, 25, 80});
    ASSERT_EQ(scan.buttons.size(), static_cast<std::size_t>(panels2::max_buttons));
    EXPECT_TRUE(std::all_of(scan.buttons.begin(), scan.buttons.end(), [](const panels2::Button& b) { return b.is_radio(); }));
    EXPECT_EQ(scan.buttons.back().row, 2);
    EXPECT_EQ(scan.buttons.back().column, 1 + 23 * 3);
    const auto markers_left = std::count(scan.work_text.begin(), scan.work_text.end(), Byte{0x08});
    EXPECT_EQ(markers_left, 2 * 70);
    // The fiftieth button at row 2, column 70; the fifty-first stays.
    EXPECT_EQ(row_text(scan.work_text, 2, 70, 74), "   " + B + B);
}

}  // namespace
}  // namespace generators_test
