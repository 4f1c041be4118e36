// MENU-DEFINITION-CONTROL: the definition window over the painted form, in
// which the user gives the number of options and the highlight attribute,
// and from which F7 (the termination keys), F8 (the options marked on the
// form) and F10 (the copybook) are started.  Esc leaves without writing.
//
// The two entries are checked at every key but Esc and F1: the count must
// be two digits from 02 to 25 (a single digit is taken as the units), the
// attribute two hexadecimal digits; a bad entry refuses the key with a thud
// and puts the cursor into it.  F10 is refused the same way until every
// option of the count has been marked, so that no copybook is written with
// an option nobody marked.

#include <algorithm>
#include <array>
#include <optional>

#include "generators/core/message_window.hpp"
#include "generators/core/option_line.hpp"
#include "key_names.hpp"
#include "lib/conversions.hpp"
#include "lib/screen.hpp"
#include "lib/sound.hpp"
#include "menu_object.hpp"
#include "menu_window.hpp"
#include "painter/map_input.hpp"

namespace menu {

namespace {

constexpr Byte key_attribute = 0x6E;
constexpr Byte menu_help_topic = 18;

// The map of the two entries: the option count and the highlight attribute.
constexpr Byte entry_count = 2;
constexpr Byte current_entry_attribute = 0x0F;
constexpr std::array<Byte, entry_count * painter::map_field_entry_bytes> entry_table = {9, 43, 2, 10, 43, 2};
constexpr Byte count_entry = 1;
constexpr Byte attribute_entry = 2;

const MenuWindow& definition_window() {
    static const MenuWindow w = [] {
        MenuWindow w(5, 14, 48, 10, window_attribute);
        w.fill_row(0, upper_half_block)
            .text(1, 11, "Menu Object Definition Control")
            .fill_row(2, horizontal_line)
            .text(4, 4, "Number of menu options :")
            .text(5, 7, "Highlight attribute :")
            .text(5, 33, "(In hex)")
            .fill_row(7, horizontal_line);
        w.text(8, 2, "F1", key_attribute).text(8, 4, "=Help");
        w.text(8, 11, "F7", key_attribute).text(8, 13, "=Term-Keys");
        w.text(8, 25, "F8", key_attribute).text(8, 27, "=Mark-Options");
        w.text(9, 2, "F10", key_attribute).text(9, 5, "=Generate-Menu");
        w.text(9, 21, "Esc", key_attribute).text(9, 24, "=Cancel");
        return w;
    }();
    return w;
}

bool is_digit(Byte c) { return c >= '0' && c <= '9'; }
int hex_value(Byte c) {
    if (is_digit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The two count characters: a digit followed by a blank moves to the units,
// a blank units place becomes 0.  Then the count, when it is two digits from
// 02 to 25.
std::optional<int> take_option_count(std::span<Byte, 2> count) {
    if (count[1] == ' ') {
        count[1] = count[0];
        count[0] = '0';
    }
    if (count[1] == ' ') count[1] = '0';
    if (!is_digit(count[0]) || !is_digit(count[1])) return std::nullopt;
    const int n = (count[0] - '0') * 10 + (count[1] - '0');
    if (n < fewest_options || n > most_options) return std::nullopt;
    return n;
}

// The two attribute characters upper-cased; then the attribute, when they
// are two hexadecimal digits.
std::optional<Byte> take_highlight_attribute(std::span<Byte, 2> attribute) {
    svc::OTH_UPPER_CASE(2, attribute);
    const int high = hex_value(attribute[0]);
    const int low = hex_value(attribute[1]);
    if (high < 0 || low < 0) return std::nullopt;
    return static_cast<Byte>(high * 16 + low);
}

// A step over the definition window; the screen as it was comes back after it.
template <typename Step>
void run_step(MenuObject& menu, Step step) {
    svc::ScreenSaveArea menu_screen_save{};
    svc::SCR_SAVE_SCREEN(menu_screen_save);
    step(menu);
    svc::SCR_RESTORE_SCREEN(menu_screen_save);
}

}  // namespace

bool MenuObject::all_options_marked() const {
    for (int i = 0; i < option_count; ++i)
        if (!options[static_cast<std::size_t>(i)].marked) return false;
    return true;
}

int menu_definition_control(unsigned char* const* areas, int area_count) {
    constexpr int menu_areas = 3;
    if (areas == nullptr || area_count < menu_areas) return 0;
    for (int i = 0; i < menu_areas; ++i)
        if (areas[i] == nullptr) return 0;

    MenuObject menu;
    menu.base = gen::base_name(std::span<const Byte, gen::screen_name_bytes>(areas[0], gen::screen_name_bytes));
    // Every data name of the copybook begins with the base name.
    switch (gen::check_base_name(menu.base)) {
    case gen::BaseNameCheck::empty: gen::report_problem(gen::needs_name_message); return 0;
    case gen::BaseNameCheck::unusable: gen::report_problem(gen::unusable_name_message); return 0;
    case gen::BaseNameCheck::usable: break;
    }
    std::copy_n(areas[1], gen::layer_bytes, menu.screen_text_copy.begin());
    std::copy_n(areas[2], gen::layer_bytes, menu.screen_attributes_copy.begin());

    definition_window().draw();
    std::array<Byte, 4> definition_field_texts = {' ', ' ', ' ', ' '};
    const std::span<Byte, 2> count_text(definition_field_texts.data(), 2);
    const std::span<Byte, 2> attribute_text(definition_field_texts.data() + 2, 2);
    Byte current_field = count_entry;
    for (;;) {
        KeyCodePair terminating_key{};
        painter::KEY_READ_MAP(entry_count, window_attribute, current_entry_attribute, 'Y', current_field,
                              terminating_key, entry_table, definition_field_texts);
        if (terminating_key == key::esc) return 0;
        if (terminating_key == key::f1) {
            gen::call_help_viewer(menu_help_topic);
            continue;
        }

        const auto count = take_option_count(count_text);
        const auto highlight = take_highlight_attribute(attribute_text);
        if (!count || !highlight) {
            svc::SND_THUD();
            current_field = count ? attribute_entry : count_entry;
            continue;
        }
        menu.option_count = *count;
        menu.highlight_attribute = *highlight;

        if (terminating_key == key::f7) {
            run_step(menu, get_termination_keys);
        } else if (terminating_key == key::f8) {
            run_step(menu, mark_menu_options);
        } else if (terminating_key == key::f10) {
            if (!menu.all_options_marked()) {
                svc::SND_THUD();
                continue;
            }
            if (!generate_menu_object(menu)) gen::report_problem(gen::file_problem_message(menu_file_name(menu)));
            return 0;
        }
    }
}

}  // namespace menu
