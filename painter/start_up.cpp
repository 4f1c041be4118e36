// QUORVANE's start, its quit dialog and its end.

#include "start_up.hpp"

#include <algorithm>
#include <string_view>

#include "attributes.hpp"
#include "form_file.hpp"
#include "lib/svc.hpp"
#include "prompt.hpp"
#include "rescue.hpp"
#include "window_image.hpp"

namespace painter {

namespace {

constexpr Byte title_frame = 0x6E;
constexpr Byte title_bright = 0x6F;
constexpr Byte shade = 0xB0;

// 60 x 13 inside, with its shadow (two columns to the right, one row below)
// drawn as part of the window.
WindowImage title_window() {
    WindowImage w(4, 9, 62, 14, title_frame);
    w.paint(0, 60, 2, 0x07);  // above the shadow's right band
    for (int r = 1; r <= 12; ++r) w.repeat(r, 60, 2, shade, 0x06);
    // The bottom shadow starts two columns in: cells 0 and 1 stay plain, then 60 shaded cells
    // reach column 61, under the right band.
    w.repeat(13, 0, 2, ' ', 0x07).repeat(13, 2, 60, shade, 0x06);

    w.repeat(0, 0, 60, 0xDF, title_frame);
    // Centred: 14 characters in 60 columns leave 46, half of which is 23.
    w.text(1, 23, "Mivel Quorvane", title_bright);
    w.repeat(2, 0, 60, 0xC4, title_frame);
    w.text(4, 3, "Paint a form of 25 rows by 80 columns in colours, with", title_frame);
    w.text(5, 3, "box lines and data fields.  Save it as a form file and", title_frame);
    w.text(6, 3, "generate COBOL source from the form or from a region", title_frame);
    w.text(7, 3, "that you mark.", title_frame);
    w.text(9, 3, "F1", title_bright).text(9, 5, " shows the help of every menu;", title_frame);
    w.text(10, 3, "Esc", title_bright).text(10, 6, " leaves the painter.", title_frame);
    w.repeat(11, 0, 60, 0xC4, title_frame);
    w.text(12, 2, "Press any key to begin", title_bright);
    return w;
}

// Covers rows 22 to 24, so the menu bar or an earlier prompt is gone before a question is drawn on
// row 24.
WindowImage blank_bar() { return WindowImage(22, 0, 80, 3, 0x07); }

WindowImage prompt_line(std::string_view text) {
    WindowImage w(24, 0, static_cast<Byte>(text.size()), 1, 0x0E);
    w.text(0, 0, text, 0x0E);
    return w;
}

WindowImage farewell_line() {
    WindowImage w(0, 0, 53, 1, 0x07);
    w.text(0, 0, "Thanks for choosing ", 0x0F).text(0, 20, "Mivel", 0x04).text(0, 25, " for your COBOL development", 0x0F);
    return w;
}

// Asks a Y/N question at (24, column) until the answer is Y or N; Esc keeps
// the answer shown.
void ask_yes_or_no(PainterState& state, Byte column) {
    for (;;) {
        // The field is the answer byte itself, so the value set by the caller is the default and
        // is edited in place.
        run_prompt(state, column, 1, std::span(&state.quit_answer, 1));
        svc::OTH_UPPER_CASE(1, std::span(&state.quit_answer, 1));
        if (state.quit_answer == 'Y' || state.quit_answer == 'N') return;
        svc::SND_BEEP();
    }
}

}  // namespace

void start_up(PainterState& state) {
    svc::MonitorType type{};
    svc::VID_GET_MONITOR_TYPE(type);
    const std::string_view name(reinterpret_cast<const char*>(type.data()), type.size());
    // The name is compared at its full size, which is why "CGA " carries a trailing blank.
    // close_down hands the class to the blinking call.
    state.monitor_class = (name == "CGA " || name == "MONO") ? 1 : 2;

    fill_character_palette(state);
    state.line_snapshot.fill(' ');
    clear_form_image(state.form);

    svc::VID_CURSOR_OFF();
    svc::SCR_DISSOLVE_SCREEN();
    title_window().draw();
    svc::KeyCodePair key{};
    svc::KEY_READ_CHAR_W_NE_N132(key);
    svc::SCR_CLEAR_SCREEN();
    // May draw its window and wait for a key, hence the second clear after it.
    tell_of_rescued_forms();
    svc::SCR_CLEAR_SCREEN();
}

// quit_answer serves both questions, so after the second it holds the answer about saving and has
// to be set back to the one about quitting. An unmodified form skips the second question and
// leaves with 'Y'.
void confirm_quit(PainterState& state) {
    blank_bar().draw();
    prompt_line("Are you sure you want to quit (Y/N) :").draw();
    state.quit_answer = 'N';
    // The question fills columns 0 to 36; the field follows one blank, at 38.
    ask_yes_or_no(state, 38);
    if (state.quit_answer == 'N' || state.modified_flag == 'N') return;

    blank_bar().draw();
    svc::SND_BEEP();
    prompt_line("Do you want to save you changes first :").draw();
    state.quit_answer = 'Y';
    ask_yes_or_no(state, 40);
    // A save that fails keeps the user in the painter with the form unsaved.
    if (state.quit_answer == 'Y' && !save_form(state)) {
        state.quit_answer = 'N';
        return;
    }
    // Reached after a successful save or an 'N' to saving; both end the program.
    state.quit_answer = 'Y';
}

void close_down(PainterState& state) {
    svc::SCR_CLEAR_SCREEN();
    svc::VID_ENABLE_BLINKING(state.monitor_class);
    svc::VID_CURSOR_ON();
    svc::SND_BEEP_BEEP_BEEP();
    farewell_line().draw();
    // Row 1, just under the farewell on row 0, so that what is written next does not overwrite it.
    svc::VID_SET_CURSOR_POS(0, 1, 0);
}

}  // namespace painter
