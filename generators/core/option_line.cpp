#include "option_line.hpp"

#include <array>
#include <string_view>

#include "lib/keyboard.hpp"
#include "lib/screen.hpp"
#include "pc/programs.hpp"

namespace gen {

namespace {

constexpr Byte window_row = 22, window_width = 80, window_height = 3;
constexpr Byte key_attribute = 0x0E;
constexpr Byte label_attribute = 0x06;
constexpr Byte blank_attribute = 0x07;
constexpr Byte esc_character = 0x1B;
constexpr Byte f1_scan = 0x3B, f2_scan = 0x3C, f3_scan = 0x3D, f4_scan = 0x3E;

using WindowCells = std::array<Byte, window_width * window_height * 2>;

// Writes text from window row r, column c (both 0-based); returns the column after it.
int put(WindowCells& cells, int r, int c, std::string_view text, Byte attribute) {
    for (char ch : text) {
        if (c >= window_width) break;
        const auto at = static_cast<std::size_t>((r * window_width + c) * 2);
        cells[at] = static_cast<Byte>(ch);
        cells[at + 1] = attribute;
        ++c;
    }
    return c;
}

WindowCells options_window(const CoreBuild& build) {
    WindowCells cells{};
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = ' ';
        cells[i + 1] = blank_attribute;
    }
    put(cells, 0, 0, build.title, key_attribute);
    int c = put(cells, 1, 0, "F1", key_attribute);
    c = put(cells, 1, c, "=Help  ", label_attribute);
    c = put(cells, 1, c, "F2=", key_attribute);
    c = put(cells, 1, c, "Working-Storage  ", label_attribute);
    c = put(cells, 1, c, "F3", key_attribute);
    c = put(cells, 1, c, build.f3_label, label_attribute);
    c = put(cells, 1, c, "F4", key_attribute);
    c = put(cells, 1, c, "=Both  ", label_attribute);
    put(cells, 1, c, "Esc", key_attribute);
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
    svc::SCR_DISPLAY_WINDOW(window_row, 0, window_width, window_height, cells);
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
