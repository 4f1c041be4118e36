#include "option_line.hpp"

#include <string_view>

#include "window_cells.hpp"
#include "lib/keyboard.hpp"
#include "pc/programs.hpp"

namespace gen {

namespace {

constexpr Byte key_attribute = 0x0E;
constexpr Byte label_attribute = 0x06;
constexpr Byte esc_character = 0x1B;
constexpr Byte f1_scan = 0x3B, f2_scan = 0x3C, f3_scan = 0x3D, f4_scan = 0x3E;

WindowCells options_window(const CoreBuild& build) {
    WindowCells cells = blank_window_cells();
    put_window_text(cells, 0, 0, build.title, key_attribute);
    int c = put_window_text(cells, 1, 0, "F1", key_attribute);
    c = put_window_text(cells, 1, c, "=Help  ", label_attribute);
    c = put_window_text(cells, 1, c, "F2=", key_attribute);
    c = put_window_text(cells, 1, c, "Working-Storage  ", label_attribute);
    c = put_window_text(cells, 1, c, "F3", key_attribute);
    c = put_window_text(cells, 1, c, build.f3_label, label_attribute);
    c = put_window_text(cells, 1, c, "F4", key_attribute);
    c = put_window_text(cells, 1, c, "=Both  ", label_attribute);
    put_window_text(cells, 1, c, "Esc", key_attribute);
    return cells;
}

}  // namespace

void call_help_viewer(Byte topic) {
    Byte help_topic_number = topic;
    unsigned char* const areas[] = {&help_topic_number};
    pc::programs::call_program("SORNEKA", areas);
}

OptionChoice options_line(const CoreBuild& build) {
    const WindowCells cells = options_window(build);
    display_bottom_window(cells);
    for (;;) {
        svc::KeyCodePair key{};
        svc::KEY_READ_CHAR_W_NE_N132(key);
        if (key.character == esc_character) return OptionChoice::leave;
        switch (key.scan_code) {
        case f1_scan: call_help_viewer(build.help_topic); break;
        case f2_scan: return OptionChoice::working_storage;
        case f3_scan: return OptionChoice::own_output;
        case f4_scan: return OptionChoice::both;
        default: break;  // ignored without a sound
        }
    }
}

}  // namespace gen
