/*
 * Offers a menu on the bottom rows of the screen and blanks the parts of the form picked by one
 * key. choose lets only Esc or the scan codes of F2 to F5 end the wait, and clear_form tests that
 * code once for each part, F5 passing all three tests.
 */
#include "clear_form.hpp"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "form_display.hpp"
#include "help_viewer.hpp"
#include "keys.hpp"
#include "status_and_menus.hpp"
#include "window_image.hpp"

namespace painter {

namespace {

constexpr Byte key_attribute = 0x0E;    // the title and the key names
constexpr Byte label_attribute = 0x06;  // "=" and the label, with the two blanks behind
constexpr Byte plain_attribute = 0x07;

constexpr Byte clear_form_help_topic = 7;

// The choices are the scan codes themselves, so a key needs no translation. The range test in
// choose relies on F2 to F5 being consecutive, 3Ch to 3Fh.
enum Choice : Byte {
    text_choice = keys::scan::f2,
    attribute_choice = keys::scan::f3,
    data_choice = keys::scan::f4,
    all_choice = keys::scan::f5,
};


const WindowImage& clear_form_menu() {
    // Built on the first call and reused by later ones.
    static const WindowImage image = [] {
        WindowImage w(22, 0, 80, 3, plain_attribute);
        w.text(0, 0, "Clear Form:", key_attribute);
        w.segments(1,
                       {{"F1", key_attribute},
                        {"=Help  ", label_attribute},
                        {"F2", key_attribute},
                        {"=Text  ", label_attribute},
                        {"F3", key_attribute},
                        {"=To-Current-Attribute  ", label_attribute},
                        {"F4", key_attribute},
                        {"=Data  ", label_attribute},
                        {"F5", key_attribute},
                        {"=All  ", label_attribute},
                        {"Esc", key_attribute}});
        return w;
    }();
    return image;
}

// Waits for F2 to F5 and hands back its scan code; false on Esc.  F1 shows
// the help and waits again; other keys are ignored.
bool choose(PainterState& state, Byte& choice) {
    for (;;) {
        // The key goes into the shared state, so the one that ended the menu is still in
        // painter_key after the return.
        state.painter_key = keys::read_key();
        if (state.painter_key.character == keys::esc) return false;
        const Byte scan = state.painter_key.scan_code;
        if (scan == keys::scan::f1) {
            show_help(state, clear_form_help_topic);
        } else if (scan >= text_choice && scan <= all_choice) {
            choice = scan;
            return true;
        }
    }
}

}  // namespace

void clear_form(PainterState& state) {
    clear_form_menu().draw();
    Byte choice = 0;
    if (!choose(state, choice)) return;

    state.line_snapshot.fill(' ');
    FormImage& form = state.form;
    if (choice == text_choice || choice == all_choice) {
        state.modified_flag = 'Y';
        form.screen_text.fill(' ');
    }
    if (choice == attribute_choice || choice == all_choice) {
        state.modified_flag = 'Y';
        form.screen_attributes.fill(state.active_attribute);
    }
    if (choice == data_choice || choice == all_choice) {
        form.screen_pictures.fill(' ');
        form.screen_field_names.fill(' ');
        // The count is reset along with the blanked entries, so that none of them is taken for a
        // field in use.
        field_name_count(form) = 0;
        state.modified_flag = 'Y';
    }
    // Drawn here because the data mode's key row for this command does not ask for the form to be
    // drawn again.
    show_status_line(state);
    show_form(state);
}

}  // namespace painter
