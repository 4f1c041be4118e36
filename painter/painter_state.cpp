#include "painter_state.hpp"

namespace painter {

namespace {
constexpr Byte filler = 0xC4;  // a horizontal line

// The status line's fixed cells: labels and fillers in 06h, the live fields in
// 07h.  The live fields' characters are copied in each time the line is shown.
StatusLine initial_status_line() {
    StatusLine line{};
    line.characters.fill(filler);
    line.attributes.fill(0x06);
    auto put = [&line](int column, std::string_view text, Byte attribute) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            line.characters[column - 1 + i] = static_cast<Byte>(text[i]);
            line.attributes[column - 1 + i] = attribute;
        }
    };
    auto live = [&line](int column, int length) {
        std::fill_n(line.attributes.begin() + column - 1, length, Byte{0x07});
    };
    put(1, "Screen:", 0x06);
    live(8, 8);
    live(20, 4);
    put(30, "Attribute", 0x07);
    put(43, "Row:", 0x06);
    live(47, 2);
    put(51, "Col:", 0x06);
    live(55, 2);
    put(60, "Ins", 0x0E);
    put(63, " ", 0x06);
    put(64, "Caps", 0x0E);
    put(68, " ", 0x06);
    put(69, "Num", 0x0E);
    put(72, " ", 0x06);
    put(73, "Scroll", 0x0E);
    return line;
}
}  // namespace

void clear_form_image(FormImage& form) {
    form.screen_text.fill(' ');
    form.screen_attributes.fill(0x07);
    form.screen_pictures.fill(' ');
    form.screen_field_names.fill(' ');
    form.screen_field_names[0] = 0;
}

PainterState::PainterState() {
    clear_form_image(form);
    set_text(screen_name, "NEW");
    set_text(edit_mode_word, "Text");
    status_line = initial_status_line();
    keyboard_status_flags.fill(' ');
    previous_keyboard_flags.fill(' ');
    line_snapshot.fill(' ');
    generate_region.fill(0x20);
    palette_codes.fill(' ');
    palette_attributes.fill(0x06);
    selection_indicator.fill(' ');
}

}  // namespace painter
