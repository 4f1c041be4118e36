// The generate menus, region marking and the generator calls.
//
// A generator is a module of its own, called by its module name with
// GENERATOR-PARAMETERS: the painter's own areas, by reference, in the order
// SCREEN-NAME, SCREEN-TEXT, SCREEN-ATTRIBUTES, SCREEN-PICTURES,
// SCREEN-FIELD-NAMES, GENERATE-REGION (TIBRALO gets the first three).  The
// module is released as soon as it returns; its RETURN-CODE is not examined.
// A module that cannot be found or loaded, or that ends by an exception, is
// reported in a window, and the painter goes on with its form as it was.

#include "generate.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "cursor_movement.hpp"
#include "help_viewer.hpp"
#include "key_poll.hpp"
#include "keys.hpp"
#include "lib/svc.hpp"
#include "pc/headless.hpp"
#include "pc/programs.hpp"
#include "window_image.hpp"

namespace painter {

namespace {

constexpr Byte title_attribute = 0x0E;  // titles and key names
constexpr Byte label_attribute = 0x06;  // "=" and the label behind a key name
constexpr Byte blank_attribute = 0x07;
constexpr Byte menu_row = 22;

constexpr Byte generate_help_topic = 8;
constexpr Byte marking_help_topic = 11;
constexpr Byte screen_objects_help_topic = 17;

using keys::read_key;
namespace scan = keys::scan;

// The module of each key F2 to F7 of the generate menu.
constexpr std::array<std::string_view, 6> generator_modules = {
    "ZARKE.EXE", "MIRDOL.EXE", "MIRDOL2.EXE", "PURNAX.EXE", "HOBLIN.EXE", "FENTAK.EXE",
};
constexpr std::string_view menu_object_module = "TIBRALO.EXE";
constexpr int all_areas = 6;
constexpr int menu_object_areas = 3;


WindowImage menu_window(std::string_view title, std::string_view keys, std::string_view more_keys = {}) {
    WindowImage w(menu_row, 0, 80, 3, blank_attribute);
    w.text(0, 0, title, title_attribute);
    w.key_line(1, keys);
    w.key_line(2, more_keys);
    return w;
}

const WindowImage& generate_menu() {
    static const WindowImage w = menu_window(
        "Generate COBOL Code:",
        "F1=Help  F2=Screen-Section  F3=Panels  F4=Panels2  F5=BMS-Map  F6=Mivel-Window",
        "F7=Mivel-Image  F8=Mivel-Objects  Esc");
    return w;
}
const WindowImage& marking_menu() {
    static const WindowImage w = menu_window("Mark Window:", "F1=Help  Enter=Mark Point  Esc");
    return w;
}
const WindowImage& screen_objects_menu() {
    static const WindowImage w = menu_window("Generate Screen Objects Code:", "F1=Help  F2=Menu-Object  Esc");
    return w;
}

// A marking prompt: 45 cells at row 22, column 13, the text and blanks.
void show_marking_prompt(std::string_view prompt) {
    constexpr Byte prompt_column = 13;
    constexpr Byte prompt_length = 45;
    std::array<Byte, prompt_length> characters;
    characters.fill(' ');
    std::copy_n(prompt.begin(), std::min<std::size_t>(prompt.size(), prompt_length), characters.begin());
    std::array<Byte, prompt_length> attributes;
    attributes.fill(title_attribute);
    svc::SCR_DISPLAY_COLOR_STRING(menu_row, prompt_column, prompt_length, characters, attributes);
}

// The module could not be run: the message names it; any key goes back to the painter.
void report_failure(std::string_view message, std::string_view module) {
    draw_and_wait(error_window(std::string(message) + std::string(module)));
}

// The marking keeps its menu: the poll draws no menu bar.
void keep_marking_menu(PainterState&) {}

// Calls the module with the first area_count of the painter's areas and releases it.
void call_generator(PainterState& state, std::string_view module, int area_count) {
    const std::array<unsigned char*, all_areas> generator_parameters = {
        state.screen_name.data(),
        state.form.screen_text.data(),
        state.form.screen_attributes.data(),
        state.form.screen_pictures.data(),
        state.form.screen_field_names.data(),
        state.generate_region.data(),
    };
    pc::programs::CallResult result;
    try {
        result = pc::programs::call_program(
            module, std::span<unsigned char* const>(generator_parameters.data(), static_cast<std::size_t>(area_count)));
    } catch (const pc::ScriptExhausted&) {
        throw;  // a test's keys are used up: not the module's fault
    } catch (...) {
        // The module ended by an exception: it failed; the form is as it was.
        report_failure("Failed to run program ", module);
        return;
    }
    switch (result.outcome) {
    case pc::programs::CallResult::Outcome::called:
        break;  // the RETURN-CODE is not examined
    case pc::programs::CallResult::Outcome::not_found:
        report_failure("Failed to find program ", module);
        break;
    case pc::programs::CallResult::Outcome::not_loadable:
        report_failure("Failed to load program ", module);
        break;
    }
}

// A corner of the region: the form position of the cursor, kept inside the form.
Byte form_row(const PainterState& state) { return static_cast<Byte>(std::clamp(state.row_digits, 1, form_rows)); }
Byte form_column(const PainterState& state) {
    return static_cast<Byte>(std::clamp(state.column_digits, 1, form_columns));
}

// Marks the two corners into GENERATE-REGION; false when Esc left the marking.
bool mark_region(PainterState& state) {
    marking_menu().draw();
    svc::SND_BEEP();
    show_marking_prompt("Mark the upper left corner of the window");
    state.cursor_row = 0;
    state.cursor_column = 0;
    state.row_digits = state.view_top + 1;
    state.column_digits = 1;
    mark_point(state);
    if (state.painter_key.character == keys::esc) return false;
    state.generate_region[0] = form_row(state);
    state.generate_region[1] = form_column(state);

    svc::SND_BEEP();
    show_marking_prompt("Mark the lower right corner of the window");
    state.cursor_row = view_rows - 1;
    state.cursor_column = form_columns - 1;
    state.row_digits = state.view_top + view_rows;
    state.column_digits = form_columns;
    mark_point(state);
    if (state.painter_key.character == keys::esc) return false;
    // The corners go as marked, in whatever order; the generators sort them.
    state.generate_region[2] = form_row(state);
    state.generate_region[3] = form_column(state);
    return true;
}

void screen_objects(PainterState& state) {
    screen_objects_menu().draw();
    for (;;) {
        const svc::KeyCodePair key = read_key();
        if (key.character == keys::esc) return;
        if (key.scan_code == scan::f1) {
            show_help(state, screen_objects_help_topic);
        } else if (key.scan_code == scan::f2) {
            call_generator(state, menu_object_module, menu_object_areas);
            return;
        }
    }
}

}  // namespace

void generate_code(PainterState& state) {
    generate_menu().draw();
    svc::KeyCodePair key{};
    for (;;) {
        key = read_key();
        if (key.character == keys::esc) return;
        if (key.scan_code == scan::f8) {
            screen_objects(state);
            return;
        }
        if (key.scan_code == scan::f1)
            show_help(state, generate_help_topic);
        else if (key.scan_code >= scan::f2 && key.scan_code <= scan::f7)
            break;
    }
    if (key.scan_code != scan::f5 && !mark_region(state)) return;
    call_generator(state, generator_modules[key.scan_code - scan::f2], all_areas);
}

void mark_point(PainterState& state) {
    for (;;) {
        svc::VID_SET_CURSOR_POS(0, state.cursor_row, state.cursor_column);
        poll_for_key(state, keep_marking_menu, PollCursor::block);
        svc::VID_CURSOR_OFF();

        const svc::KeyCodePair key = state.painter_key;
        if (key.character == keys::esc || key.character == keys::enter) return;
        if (key.character == keys::tab)
            tab_key(state);
        else if (key.scan_code == scan::shift_tab)
            backtab_key(state);
        else if (key.scan_code == scan::up)
            cursor_up(state);
        else if (key.scan_code == scan::down)
            cursor_down(state);
        else if (key.scan_code == scan::left)
            cursor_left(state);
        else if (key.scan_code == scan::right)
            cursor_right(state);
        else if (key.scan_code == scan::home)
            home_key(state);
        else if (key.scan_code == scan::end)
            end_key(state);
        else if (key.scan_code == scan::f1)
            show_help(state, marking_help_topic);
    }
}

}  // namespace painter
