#include "form_display.hpp"

#include <algorithm>

#include "lib/screen.hpp"

namespace painter {

namespace {

void show_text_row(const PainterState& state, int form_row, Byte screen_row) {
    const auto start = static_cast<std::size_t>(cell_offset(form_row, 1));
    svc::SCR_DISPLAY_COLOR_STRING(screen_row, 0, form_columns,
                                  std::span(state.form.screen_text).subspan(start, form_columns),
                                  std::span(state.form.screen_attributes).subspan(start, form_columns));
}

// In data mode a cell shows its picture character where it has one, else its text.
void show_data_row(const PainterState& state, int form_row, Byte screen_row) {
    const auto start = static_cast<std::size_t>(cell_offset(form_row, 1));
    const auto pictures = std::span(state.form.screen_pictures).subspan(start, form_columns);
    if (std::all_of(pictures.begin(), pictures.end(), [](Byte b) { return b == ' '; })) {
        show_text_row(state, form_row, screen_row);
        return;
    }
    for (int c = 0; c < form_columns; ++c) {
        const Byte character = pictures[c] != ' ' ? pictures[c] : state.form.screen_text[start + c];
        const Byte attribute = state.form.screen_attributes[start + c];
        svc::SCR_DISPLAY_COLOR_STRING(screen_row, static_cast<Byte>(c), 1, std::span(&character, 1),
                                      std::span(&attribute, 1));
    }
}

}  // namespace

void show_form(const PainterState& state) {
    const int first = state.menus_visible_flag == 1 ? state.view_top + 1 : 1;
    const int rows = state.menus_visible_flag == 1 ? view_rows : form_rows;
    for (int i = 0; i < rows; ++i) {
        if (state.text_mode())
            show_text_row(state, first + i, static_cast<Byte>(i));
        else
            show_data_row(state, first + i, static_cast<Byte>(i));
    }
}

}  // namespace painter
