// Loading and saving form files.  A form file is the screen name up to its
// first blank followed by ".SCR", in the current directory, and holds the
// four 2000-byte layers of the form one after another and nothing else.
//
// A file is outside input: only a file of at least 8000 bytes is loaded, its
// first 8000 and no more (a DOS end-of-file byte may follow them), and the
// form in memory changes only once all of them were read.  A name that opens
// no file, and a file (or directory) that is not a form, have errors of their
// own.  A save writes a temporary file of its own first and puts it in the
// form file's place only when all 8000 bytes are on disk, so that a save that
// fails leaves the old file as it was (see pc/file_replacement.hpp: a link's
// target is replaced, the permission bits are kept, and a read-only file or
// one that is no regular file is refused).

#include "form_file.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "form_display.hpp"
#include "file_list.hpp"
#include "help_viewer.hpp"
#include "keys.hpp"
#include "lib/conversions.hpp"
#include "lib/files.hpp"
#include "pc/dos_files.hpp"
#include "pc/file_replacement.hpp"
#include "prompt.hpp"
#include "window_image.hpp"

namespace painter {

namespace {

constexpr Byte key_attribute = 0x0E;    // a key's name
constexpr Byte label_attribute = 0x06;  // "=" and the label, with the two blanks behind
constexpr Byte text_attribute = 0x0E;   // the prompt
constexpr Byte plain_attribute = 0x07;

constexpr Byte window_row = 22;
constexpr Byte name_column = 12;
constexpr Byte name_length = 8;

constexpr Byte load_help_topic = 5;
constexpr Byte save_help_topic = 6;

constexpr Byte open_for_reading = 0;
const svc::Word block_bytes = svc::word(layer_bytes);

WindowImage prompt_window(std::string_view prompt) {
    WindowImage w(window_row, 0, 80, 3, plain_attribute);
    w.text(0, 0, "F1", key_attribute).text(0, 2, "=Help  ", label_attribute);
    w.text(0, 9, "F2", key_attribute).text(0, 11, "=List-Files  ", label_attribute);
    w.text(0, 24, "Esc", key_attribute);
    w.paint(2, 0, 80, text_attribute).text(2, 0, prompt, text_attribute);
    return w;
}

const WindowImage& load_prompt() {
    static const WindowImage w = prompt_window("Load Form: [        ]");
    return w;
}
const WindowImage& save_prompt() {
    static const WindowImage w = prompt_window("Save Form: [        ]");
    return w;
}
const WindowImage& load_error() {
    static const WindowImage w = error_window("Error : The file you entered is not in the current directory.");
    return w;
}
const WindowImage& not_a_form_error() {
    static const WindowImage w = error_window("Error : The file you entered is not a form file of 8000 bytes.");
    return w;
}
const WindowImage& save_error() {
    static const WindowImage w = error_window("Error : The form could not be saved.");
    return w;
}
const WindowImage& refused_error() {
    static const WindowImage w = error_window("Error : The form file is read-only or not a file; the form is not saved.");
    return w;
}
const WindowImage& name_error() {
    static const WindowImage w = error_window("Error : A form name cannot hold / \\ . * ? or control characters.");
    return w;
}

// The name prompt: runs the field input on SCREEN-NAME until a key other
// than F1 or F2 ends it.  False when the user left with Esc.
bool ask_form_name(PainterState& state, const WindowImage& window, Byte help_topic) {
    window.draw();
    for (;;) {
        run_prompt(state, name_column, name_length, state.screen_name);
        svc::OTH_UPPER_CASE(name_length, state.screen_name);
        const svc::KeyCodePair key = state.prompt_arguments.terminating_key;
        if (key.character == keys::esc) return false;
        if (key.scan_code == keys::scan::f1) {
            show_help(state, help_topic);
        } else if (key.scan_code == keys::scan::f2) {
            list_files(state);
        } else {
            return true;
        }
    }
}

// SCREEN-NAME up to its first blank.
std::string base_name(const PainterState& state) {
    const auto blank = std::find(state.screen_name.begin(), state.screen_name.end(), Byte{' '});
    return std::string(state.screen_name.begin(), blank);
}

bool names_a_form_file(std::string_view base) {
    return std::ranges::all_of(base, [](char c) { return form_name_character(static_cast<Byte>(c)); });
}

std::string form_file_name(const PainterState& state) { return base_name(state) + ".SCR"; }

// Asks for the name until it is one a form file can have; false on Esc.
bool ask_form_file(PainterState& state, const WindowImage& window, Byte help_topic) {
    for (;;) {
        if (!ask_form_name(state, window, help_topic)) return false;
        if (names_a_form_file(base_name(state))) return true;
        draw_and_wait(name_error());
    }
}

// The layers in the order of the file.
std::array<Layer*, 4> layers(FormImage& form) {
    return {&form.screen_text, &form.screen_attributes, &form.screen_pictures, &form.screen_field_names};
}

enum class ReadOutcome { read, not_opened, not_a_form_file };

// Whether the name is a directory's: it opens no file, yet the user named
// something that is there.
bool names_a_directory(const svc::FileName& path) {
    svc::FindFileRecord record{};
    Byte status = 0;
    svc::FLE_FIND_FILE(status, 'F', 0xFF, path, record);
    return status == 0 && record.directory == 'Y';
}

// Reads the four layers from the form file.  Not a form file: a directory of
// the name, or a file too short to hold the four layers.
ReadOutcome read_form_file(const svc::FileName& path, FormImage& form) {
    svc::Word handle{};
    Byte status = 0;
    svc::FLE_OPEN_FILE(path, open_for_reading, handle, status);
    if (status != 0) return names_a_directory(path) ? ReadOutcome::not_a_form_file : ReadOutcome::not_opened;
    bool failed = false;
    bool whole = true;
    for (Layer* layer : layers(form)) {
        svc::Word done = svc::word(0);
        svc::FLE_READ_FILE2(handle, block_bytes, done, status, *layer);
        failed = status != 0;
        if (failed || svc::read_be(done) != layer_bytes) {
            whole = false;
            break;
        }
    }
    svc::FLE_CLOSE_FILE(handle, status);
    // A file that could not be read is one that could not be opened for reading.
    if (failed) return ReadOutcome::not_opened;
    return whole ? ReadOutcome::read : ReadOutcome::not_a_form_file;
}

enum class WriteOutcome { saved, refused, failed };

// Puts the four layers in the form file's place and marks the form saved.
// The two are one step as far as an ending signal can tell: the way out on
// one finds the old file with the form still changed, and rescues the form,
// or the new file with the form saved.  Refused: the form file is read-only,
// or no regular file.
WriteOutcome save_to_form_file(const std::string& name, PainterState& state) {
    pc::dos::FileReplacement file;
    std::uint8_t status = file.begin(name);
    if (file.refused()) return WriteOutcome::refused;
    for (const Layer* layer : layers(state.form))
        if (status == pc::dos::error::none) status = file.write(*layer);
    if (status != pc::dos::error::none) return WriteOutcome::failed;
    const auto mark_saved = [&state] { state.modified_flag = 'N'; };
    return file.commit(mark_saved) == pc::dos::error::none ? WriteOutcome::saved : WriteOutcome::failed;
}

}  // namespace

void load_form(PainterState& state) {
    for (;;) {
        if (!ask_form_file(state, load_prompt(), load_help_topic)) return;
        FormImage loaded{};
        const ReadOutcome outcome = read_form_file(svc::file_name(form_file_name(state)), loaded);
        if (outcome != ReadOutcome::read) {
            draw_and_wait(outcome == ReadOutcome::not_opened ? load_error() : not_a_form_error());
            continue;
        }
        state.form = loaded;
        // The count of a foreign file may exceed what the layer holds.
        Byte& count = field_name_count(state.form);
        count = std::min<Byte>(count, max_field_names);
        break;
    }
    state.modified_flag = 'N';
    state.view_top = 0;
    state.cursor_row = 0;
    state.cursor_column = 0;
    state.row_digits = 1;
    state.column_digits = 1;
    show_form(state);
}

bool save_form(PainterState& state) {
    if (!ask_form_file(state, save_prompt(), save_help_topic)) return true;
    const WriteOutcome outcome = save_to_form_file(form_file_name(state), state);
    if (outcome != WriteOutcome::saved) {
        draw_and_wait(outcome == WriteOutcome::refused ? refused_error() : save_error());
        return false;
    }
    return true;
}

}  // namespace painter
