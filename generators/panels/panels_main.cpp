#include "panels.hpp"

#include "generators/core/generator_main.hpp"
#include "generators/core/message_window.hpp"
#include "generators/core/option_line.hpp"
#include "generators/core/window_cells.hpp"
#include "lib/keyboard.hpp"

namespace panels {

namespace {

constexpr gen::Byte key_attribute = 0x0E;
constexpr gen::Byte label_attribute = 0x06;
constexpr gen::Byte help_topic = 13;
constexpr gen::Byte esc_character = 0x1B;
constexpr gen::Byte f1_scan = 0x3B, f2_scan = 0x3C, f3_scan = 0x3D, f4_scan = 0x3E;

enum class Choice { leave, working_storage, panel_code, both };

// The option window: the title, then the keys bright and their labels dim;
// in "F2=" and "F3=" the equals sign goes with the key.
gen::WindowCells options_window() {
    gen::WindowCells cells = gen::blank_window_cells();
    gen::put_window_text(cells, 0, 0, "Generate Panels Code :", key_attribute);
    int c = gen::put_window_text(cells, 1, 0, "F1", key_attribute);
    c = gen::put_window_text(cells, 1, c, "=Help  ", label_attribute);
    c = gen::put_window_text(cells, 1, c, "F2=", key_attribute);
    c = gen::put_window_text(cells, 1, c, "Working-Storage  ", label_attribute);
    c = gen::put_window_text(cells, 1, c, "F3=", key_attribute);
    c = gen::put_window_text(cells, 1, c, "Create-Panel-Code  ", label_attribute);
    c = gen::put_window_text(cells, 1, c, "F4", key_attribute);
    c = gen::put_window_text(cells, 1, c, "=Both  ", label_attribute);
    gen::put_window_text(cells, 1, c, "Esc", key_attribute);
    return cells;
}

// OPTIONS-LINE: reads keys until Esc or F2 to F4 (by scan code alone); F1
// shows the help topic and waits again without redrawing.
Choice options_line() {
    gen::display_bottom_window(options_window());
    for (;;) {
        svc::KeyCodePair key{};
        svc::KEY_READ_CHAR_W_NE_N132(key);
        if (key.character == esc_character) return Choice::leave;
        switch (key.scan_code) {
        case f1_scan: gen::call_help_viewer(help_topic); break;
        case f2_scan: return Choice::working_storage;
        case f3_scan: return Choice::panel_code;
        case f4_scan: return Choice::both;
        default: break;  // ignored without a sound
        }
    }
}

}  // namespace

int generator_entry(unsigned char* const* areas, int area_count) {
    const auto parameters = gen::parameters_from(areas, area_count);
    if (!parameters) return 0;

    const Choice choice = options_line();
    if (choice == Choice::leave) return 0;

    // Every generated data name begins with the base name, so it must be
    // one that can begin a data name.
    const std::string base = gen::base_name(parameters->screen_name);
    switch (gen::check_base_name(base)) {
    case gen::BaseNameCheck::empty: gen::report_problem(gen::needs_name_message); return 0;
    case gen::BaseNameCheck::unusable: gen::report_problem(gen::unusable_name_message); return 0;
    case gen::BaseNameCheck::usable: break;
    }

    PanelRun run(*parameters, base);
    bool ok = true;
    if (choice == Choice::working_storage || choice == Choice::both) ok = generate_panel_working_storage(run);
    if (ok && (choice == Choice::panel_code || choice == Choice::both)) generate_panel_code(run);
    if (run.failed_file) gen::report_problem(gen::file_problem_message(*run.failed_file));
    return 0;
}

TableNames table_names(const PanelRun& run) {
    return {run.base + (gen::has_pictures(run.parameters) ? "-PANEL-DATA" : "-PANEL-TEXT"), run.base + "-PANEL-ATTR"};
}

}  // namespace panels
