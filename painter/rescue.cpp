// The rescue of a changed form, and the note of it at the next start.

#include "rescue.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "pc/dos_files.hpp"
#include "window_image.hpp"

namespace painter {

namespace {

constexpr std::string_view rescue_stem = "RESCUE";
constexpr std::string_view rescue_pattern = "RESCUE??.SCR";
constexpr std::string_view note_prefix = "Rescued unsaved forms:";
// Equal to the 80-column width of the window that error_window builds, which cuts longer text.
constexpr std::size_t note_width = 80;

}  // namespace

// The parts are views into state.form, not copies, so the state has to outlive the returned
// object.
std::unique_ptr<pc::Rescue> keep_form_on_abnormal_end(const PainterState& state) {
    // The layers in the order of a form file.
    const std::array<std::span<const std::uint8_t>, 4> parts = {
        state.form.screen_text, state.form.screen_attributes, state.form.screen_pictures,
        state.form.screen_field_names};
    return std::make_unique<pc::Rescue>(parts, state.modified_flag, Byte{'Y'}, rescue_stem, ".SCR");
}

void tell_of_rescued_forms() {
    // A set, so the names come out sorted whatever order the directory search finds them in.
    std::set<std::string> names;
    pc::dos::SearchRecord search;
    for (auto found = pc::dos::find_first(search, rescue_pattern, 0); found == pc::dos::error::none;
         found = pc::dos::find_next(search))
        names.insert(reinterpret_cast<const char*>(search.name.data()));
    if (names.empty()) return;
    std::string note(note_prefix);
    for (const std::string& name : names) {
        // A name goes in whole or not at all: the prefix takes 22 columns and a 12-character name
        // 13 with its blank, so four fit (74) and a fifth would need 87.
        if (note.size() + 1 + name.size() > note_width) break;
        note += ' ' + name;
    }
    draw_and_wait(error_window(note));
}

}  // namespace painter
