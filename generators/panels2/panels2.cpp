/*
 * Asks whether the tables are wanted in text or graphics units, scans the marked region for
 * painted controls and writes the result to one .WSS file. generator_entry settles the parameters,
 * the units and the base name in that order and stops at the first one that is missing or
 * unusable. generate_panels2_code then scans the region and opens the file before it builds the
 * Panel2Text, which carries the file, the parameters, the scan and the units through the group
 * writers. The order of the writer calls is the order of the groups in the file.
 */
#include "panels2.hpp"

#include "control_groups.hpp"
#include "field_data.hpp"
#include "generators/core/message_window.hpp"
#include "generators/core/option_line.hpp"
#include "generators/core/window_cells.hpp"
#include "lib/keyboard.hpp"
#include "panel_groups.hpp"

namespace panels2 {

namespace {

constexpr Byte help_topic = 14;
constexpr Byte key_attribute = 0x0E;
constexpr Byte label_attribute = 0x06;
constexpr Byte wait_attribute = 0x8E;  // blinking yellow
constexpr Byte esc_character = 0x1B;
constexpr Byte f1_scan = 0x3B, f2_scan = 0x3C, f3_scan = 0x3D;

gen::WindowCells options_window() {
    gen::WindowCells cells = gen::blank_window_cells();
    gen::put_window_text(cells, 0, 0, "Generate Panels2 Code :", key_attribute);
    // Each call returns the column where the next piece goes, so a longer or shorter label moves
    // the pieces behind it along the row.
    int c = gen::put_window_text(cells, 1, 0, "F1", key_attribute);
    c = gen::put_window_text(cells, 1, c, "=Help  ", label_attribute);
    c = gen::put_window_text(cells, 1, c, "F2", key_attribute);
    c = gen::put_window_text(cells, 1, c, "=Text-Working-Storage  ", label_attribute);
    c = gen::put_window_text(cells, 1, c, "F3", key_attribute);
    c = gen::put_window_text(cells, 1, c, "=Graphics-Working-Storage  ", label_attribute);
    gen::put_window_text(cells, 1, c, "Esc", key_attribute);
    return cells;
}

gen::WindowCells analyzing_window() {
    gen::WindowCells cells = gen::blank_window_cells();
    const int c = gen::put_window_text(cells, 1, 0, "Analyzing Text For Buttons and Scroll Bars...", key_attribute);
    gen::put_window_text(cells, 1, c + 1, "Wait", wait_attribute);
    return cells;
}

}  // namespace

std::optional<Units> options_line() {
    gen::display_bottom_window(options_window());
    for (;;) {
        svc::KeyCodePair key{};
        svc::KEY_READ_CHAR_W_NE_N132(key);
        // Esc is matched by its character, the function keys below by scan code, as they have no
        // character of their own. The break after help leaves only the switch, so the loop reads
        // the next key.
        if (key.character == esc_character) return std::nullopt;
        switch (key.scan_code) {
        case f1_scan: gen::call_help_viewer(help_topic); break;
        case f2_scan: return Units::text;
        case f3_scan: return Units::graphics;
        default: break;  // ignored without a sound
        }
    }
}

bool generate_panels2_code(const gen::GeneratorParameters& parameters, const std::string& base, Units units) {
    gen::display_bottom_window(analyzing_window());
    const MarkerScan scan = scan_markers(parameters.screen_text, parameters.region);

    gen::Echo echo;
    gen::GeneratedText wss(echo, gen::EchoStart::scroll_on);
    if (!wss.open(base + ".WSS")) return false;
    // The echo starts below a blank line.
    echo.clear();
    echo.show(gen::GeneratedLine{});

    Panel2Text out{.wss = wss, .parameters = parameters, .scan = scan, .units = units, .names = DataNames(base), .line = {}};
    write_panel2_locations(out);
    write_panel2_attributes(out);
    write_panel2_text(out);
    write_panel2_data(out);
    // The scroll bar and button groups are written only for what the scan found; the four groups
    // above are written for any region.
    if (scan.horizontal_scroll_bar) write_horizontal_scroll_bar(out);
    if (scan.vertical_scroll_bar) write_vertical_scroll_bar(out);
    if (!scan.buttons.empty()) write_panel2_buttons(out);
    const bool written = !wss.failed();
    // close() stands first so that it runs even after a failed write; with the operands the other
    // way round, a false value would skip it.
    return wss.close() && written;
}

int generator_entry(unsigned char* const* areas, int area_count) {
    const auto parameters = gen::parameters_from(areas, area_count);
    if (!parameters) return 0;
    const std::optional<Units> units = options_line();
    if (!units) return 0;

    const std::string base = gen::base_name(parameters->screen_name);
    // The name is checked only after the units are chosen, so Esc at the option line leaves
    // without a message about the name.
    switch (gen::check_base_name(base)) {
    case gen::BaseNameCheck::empty: gen::report_problem(gen::needs_name_message); return 0;
    case gen::BaseNameCheck::unusable: gen::report_problem(gen::unusable_name_message); return 0;
    case gen::BaseNameCheck::usable: break;
    }
    if (!generate_panels2_code(*parameters, base, *units)) gen::report_problem(gen::file_problem_message(base + ".WSS"));
    return 0;
}

}  // namespace panels2
