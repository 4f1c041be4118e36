// GET-TERMINATION-KEYS: the ten keys that end the menu, read one after
// another in a window over the screen.  Every key is taken, Esc and Enter
// too; each is shown with its code and, for the keys with a listed name,
// that name.

#include <array>
#include <string>

#include "generators/core/generated_line.hpp"
#include "key_names.hpp"
#include "lib/keyboard.hpp"
#include "lib/screen.hpp"
#include "menu_object.hpp"
#include "menu_window.hpp"

namespace menu {

namespace {

constexpr Byte prompt_attribute = 0x6E;

constexpr Byte first_key_row = 6;
constexpr Byte key_column = 18;
constexpr std::size_t prompt_length = 14;  // "Term key nn : "
constexpr std::size_t key_name_width = 20;

const MenuWindow& termination_keys_window() {
    static const MenuWindow w = [] {
        MenuWindow w(2, 15, 45, 18, window_attribute);
        w.fill_row(0, upper_half_block)
            .text(1, 7, "Menu Object - Termination Keys")
            .fill_row(2, horizontal_line)
            .fill_row(15, horizontal_line)
            .text(16, 2, "Press the termination key for the current")
            .text(17, 2, "numbered key.");
        return w;
    }();
    return w;
}

void show(Byte row, const std::string& text, Byte attribute) {
    std::array<Byte, 80> attributes{};
    attributes.fill(attribute);
    svc::SCR_DISPLAY_COLOR_STRING(row, key_column, static_cast<Byte>(text.size()),
                                  std::span(reinterpret_cast<const Byte*>(text.data()), text.size()), attributes);
}

}  // namespace

void get_termination_keys(MenuObject& menu) {
    termination_keys_window().draw();
    for (int n = 1; n <= termination_key_count; ++n) {
        const Byte row = static_cast<Byte>(first_key_row + n - 1);
        // TERM-KEY-DISPLAY-LINE: its first 14 characters as the prompt.
        std::string line = "Term key " + gen::digits(n, 2) + " : X";
        show(row, line.substr(0, prompt_length), prompt_attribute);

        KeyCodePair key{};
        svc::KEY_READ_CHAR_W_NE_N132(key);
        key = upper_cased(key);
        menu.termination_keys[static_cast<std::size_t>(n - 1)] = key;

        std::string name(termination_key_name(key));
        name.resize(key_name_width, ' ');
        line += "'" + key_hex(key) + "' " + name;
        show(row, line, window_attribute);
    }
    menu.termination_keys_read = true;
}

}  // namespace menu
