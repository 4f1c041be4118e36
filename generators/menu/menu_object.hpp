#pragma once
// TIBRALO's working data for one call: the copies of the form, and what the
// definition window and its steps gather for the menu object copybook.

#include <array>
#include <span>
#include <string>

#include "generators/core/generator_parameters.hpp"
#include "lib/areas.hpp"

namespace menu {

using svc::Byte;
using svc::KeyCodePair;

inline constexpr int fewest_options = 2;
inline constexpr int most_options = 25;
inline constexpr int termination_key_count = 10;
// The text and attribute items of an option hold 40 characters; a longer
// mark is cut to the first 40.
inline constexpr int longest_option = 40;

// MENU-OPTION-ENTRY: an option as it was marked on the form.
struct MenuOptionEntry {
    bool marked = false;
    int line = 0;    // screen row, 0-24
    int column = 0;  // screen column of its leftmost character, 0-79
    int length = 0;  // 1 to 40, never past column 79
    KeyCodePair hot_key_1{};  // the character upper-cased
    KeyCodePair hot_key_2{};
};

struct MenuObject {
    std::string base;  // BASE-NAME
    std::array<Byte, gen::layer_bytes> screen_text_copy{};
    std::array<Byte, gen::layer_bytes> screen_attributes_copy{};
    int option_count = fewest_options;  // MENU-OPTION-COUNT, as last accepted
    Byte highlight_attribute = 0;
    bool termination_keys_read = false;  // F7 used
    std::array<KeyCodePair, termination_key_count> termination_keys{};  // the characters upper-cased
    std::array<MenuOptionEntry, most_options> options{};

    // One row of a copy, 0-based.
    std::span<const Byte, gen::form_columns> text_row(int row) const {
        return std::span<const Byte, gen::form_columns>(screen_text_copy.data() + row * gen::form_columns,
                                                        gen::form_columns);
    }
    std::span<const Byte, gen::form_columns> attribute_row(int row) const {
        return std::span<const Byte, gen::form_columns>(screen_attributes_copy.data() + row * gen::form_columns,
                                                        gen::form_columns);
    }
    // Options 1 to the count all marked.
    bool all_options_marked() const;
};

// MENU-DEFINITION-CONTROL: TIBRALO's call with SCREEN-NAME, SCREEN-TEXT and
// SCREEN-ATTRIBUTES.  Returns RETURN-CODE, 0.
int menu_definition_control(unsigned char* const* areas, int area_count);

// GET-TERMINATION-KEYS (F7): the ten keys, read in a window over the screen.
void get_termination_keys(MenuObject& menu);

// MARK-MENU-OPTIONS (F8): options 1 to the count marked on the form.
void mark_menu_options(MenuObject& menu);

// GENERATE-MENU-OBJECT (F10): the copybook BASE-NAME.MNU; false when the
// file could not be created or written.
bool generate_menu_object(const MenuObject& menu);
// Its file name.
std::string menu_file_name(const MenuObject& menu);

}  // namespace menu
