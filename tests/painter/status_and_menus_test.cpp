// The status line on row 21 and the three menu bars: golden screens for each
// bar and for the status line with its lamps, the choice of bar by the shift
// keys, and nothing drawn while the menus are hidden.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/painter/golden.hpp"
#include "painter/attributes.hpp"
#include "painter/painter_state.hpp"
#include "painter/status_and_menus.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"

namespace {

using painter_tests::golden;
using painter_tests::shown_screen;

using painter::PainterState;

// A golden screen: the 25 rows as text, trailing blanks stripped, an empty
// line, then the 25 rows of attributes as hex.
// Shift state with the named flags "Y" and the rest "N".
enum Flag { right_shift, left_shift, ctrl, alt, scroll_lock, num_lock, caps_lock, insert };
svc::KeyboardStatusFlags flags(const std::vector<Flag>& on) {
    svc::KeyboardStatusFlags f{};
    f.fill('N');
    for (Flag flag : on) f[flag] = 'Y';
    return f;
}

class StatusAndMenus : public ::testing::Test {
protected:
    StatusAndMenus() {
        painter::fill_character_palette(state);
        state.keyboard_status_flags = flags({});
        blank_screen = shown_screen();
    }
    harness::HeadlessSession session;
    PainterState state;
    std::string blank_screen;
};

struct MenuCase {
    const char* name;
    std::vector<Flag> held;
    const char* golden;
};
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class MenuBar : public StatusAndMenus, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(MenuBar, ShowsTheBarOfTheShiftKeysHeld) {
    state.keyboard_status_flags = flags(GetParam().held);
    painter::show_menu_bar(state);
    EXPECT_EQ(shown_screen(), golden(GetParam().golden));
}

// Each bar drawn over the Ctrl menu and its palette covers them entirely.
TEST_P(MenuBar, CoversTheCtrlMenuAndPalette) {
    state.keyboard_status_flags = flags({ctrl});
    painter::show_menu_bar(state);
    state.keyboard_status_flags = flags(GetParam().held);
    painter::show_menu_bar(state);
    EXPECT_EQ(shown_screen(), golden(GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(
    ShiftKeys, MenuBar,
    ::testing::Values(MenuCase{"NoneHeld", {}, "menu_text.txt"},
                      MenuCase{"ShiftAndLocksOnly", {left_shift, right_shift, caps_lock, num_lock, scroll_lock, insert},
                               "menu_text.txt"},
                      MenuCase{"Alt", {alt}, "menu_alt.txt"},
                      MenuCase{"Ctrl", {ctrl}, "menu_ctrl.txt"},
                      MenuCase{"CtrlWinsOverAlt", {ctrl, alt}, "menu_ctrl.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatusAndMenus, StatusLineShowsLiveFieldsSampleAndLamps) {
    painter::set_text(state.screen_name, "DEMO");
    state.row_digits = 12;
    state.column_digits = 34;
    state.active_background = 1;
    state.active_foreground = 14;
    state.set_active_attribute();
    state.keyboard_status_flags = flags({insert, caps_lock, scroll_lock});
    painter::show_status_line(state);
    EXPECT_EQ(shown_screen(), golden("status_line.txt"));
}

// Each lamp follows its own flag alone; the blanks between them stay 06h.
TEST_F(StatusAndMenus, EachLampFollowsItsFlag) {
    struct Lamp {
        Flag flag;
        int first, last;  // 0-based screen columns
    };
    const Lamp lamps[] = {{insert, 59, 61}, {caps_lock, 63, 66}, {num_lock, 68, 70}, {scroll_lock, 72, 77}};
    for (const Lamp& lit : lamps) {
        state.keyboard_status_flags = flags({lit.flag});
        painter::show_status_line(state);
        std::string expected = harness::row_attributes(21, 0, 59);  // untouched by the lamps
        for (int c = 59; c < 80; ++c) {
            std::string a = "06";
            for (const Lamp& l : lamps)
                if (c >= l.first && c <= l.last) a = &l == &lit ? "0F" : "0E";
            if (c >= 78) a = "06";
            expected += a;
        }
        EXPECT_EQ(harness::row_attributes(21, 0, 80), expected) << "lamp at column " << lit.first;
        EXPECT_EQ(harness::row_text(21, 59, 19), "Ins Caps Num Scroll");
    }
}

// A refresh shows the new digits and name but keeps the attributes as the
// last full show left them.
TEST_F(StatusAndMenus, RefreshShowsNewDigitsWithAttributesAsTheyStand) {
    state.keyboard_status_flags = flags({caps_lock});
    painter::show_status_line(state);
    const std::string attributes_before = harness::row_attributes(21, 0, 80);

    state.keyboard_status_flags = flags({insert});
    state.active_attribute = 0x4F;
    state.row_digits = 25;
    state.column_digits = 7;
    painter::set_text(state.edit_mode_word, "Data");
    painter::refresh_status_line(state);

    EXPECT_EQ(harness::row_text(21, 0, 80),
              "Screen:NEW     ────Data──────Attribute────Row:25──Col:07───Ins Caps Num Scroll──");
    EXPECT_EQ(harness::row_attributes(21, 0, 80), attributes_before);
}

TEST_F(StatusAndMenus, HiddenMenusDrawNothing) {
    state.menus_visible_flag = 0;
    for (auto held : {flags({}), flags({alt}), flags({ctrl})}) {
        state.keyboard_status_flags = held;
        painter::show_status_line(state);
        painter::refresh_status_line(state);
        painter::show_menu_bar(state);
        painter::show_character_palette(state);
    }
    EXPECT_EQ(shown_screen(), blank_screen);
}

// The palette and indicator are drawn in their own attributes, the shifted
// codes included.
TEST_F(StatusAndMenus, PaletteShowsItsCodesAndIndicator) {
    for (int i = 0; i < 80; ++i) state.palette_codes[i] = static_cast<svc::Byte>(0xB0 + i);  // B0h .. FFh
    state.palette_attributes.fill(0x06);
    state.palette_attributes[79] = 0x0E;
    painter::set_text(state.selection_indicator, "\xFF/FFh/255");
    painter::show_character_palette(state);

    std::string palette_text;
    for (int code = 0xB0; code <= 0xFF; ++code) palette_text += harness::glyph(static_cast<std::uint8_t>(code));
    EXPECT_EQ(harness::row_text(24, 0, 80), palette_text);
    std::string palette_attributes;
    for (int i = 0; i < 79; ++i) palette_attributes += "06";
    EXPECT_EQ(harness::row_attributes(24, 0, 80), palette_attributes + "0E");
    EXPECT_EQ(harness::row_text(22, 68, 9), harness::glyph(0xFF) + "/FFh/255");
    EXPECT_EQ(harness::row_attributes(22, 68, 9), "060606060606060606");
    // Nothing else of the menu area is touched.
    EXPECT_EQ(harness::row_text(22, 0, 68), std::string(68, ' '));
    EXPECT_EQ(harness::row_text(23, 0, 80), std::string(80, ' '));
}

}  // namespace
