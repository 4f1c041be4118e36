/*
 * Writes the region's place and size, its attributes and its text as three groups. Attributes and
 * text are both read cell by cell in region order, row after row without a break at row ends.
 * Attributes are gathered into runs of equal bytes, while text is cut into items of 20 cells. The
 * text comes from the scan's copy, so scan_markers must have run before.
 */
#include "panel_groups.hpp"

#include <utility>

#include "generators/core/text_helpers.hpp"

namespace panels2 {

namespace {

constexpr int run_picture_column = 44;
constexpr int run_count_column = 50;
constexpr int run_value_column = 54;
constexpr int text_item_cells = 20;
constexpr int hex_literal_column = 16;

// Calls visit(byte) for each cell of the region's layer in region order.
template <typename Visit>
void for_each_region_cell(const gen::Region& region, std::span<const Byte> layer, Visit visit) {
    for (int row = region.top; row <= region.bottom; ++row)
        for (int column = region.left; column <= region.right; ++column)
            visit(layer[static_cast<std::size_t>(gen::GeneratorParameters::offset(row, column))]);
}

void write_attribute_run(Panel2Text& out, int count, Byte attribute) {
    auto& line = out.next_line();
    line.put(gen::level_05_column, "05");
    line.put(gen::level_05_name_column, "FILLER");
    line.put(run_picture_column, "PIC X(");
    line.put(run_count_column, gen::digits(count, 4));
    const auto hex = gen::hex_pair(attribute);
    // The count fills columns 50 to 53, so the closing parenthesis follows it directly at 54.
    line.put(run_value_column, ") VALUE ALL X'" + std::string(hex.begin(), hex.end()) + "'.");
    out.write();
}

void write_text_item(Panel2Text& out, const std::string& hex_digits) {
    auto& line = out.next_line();
    line.put(gen::level_05_column, "05");
    line.put(gen::level_05_name_column, "FILLER");
    line.put(gen::level_05_clause_column, "PIC X(20) VALUE ");
    out.write();
    // Forty digits with their "X'" and "'." take columns 16 to 59, on a line of their own below
    // the PIC clause.
    out.next_line().put(hex_literal_column, "X'" + hex_digits + "'.");
    out.write();
}

}  // namespace

void write_panel2_locations(Panel2Text& out) {
    const gen::Region& region = out.parameters.region;
    out.write_group(out.names.group_name(suffix::locations), Panel2Text::GroupUsage::comp);
    const std::pair<std::string_view, int> items[] = {
        {suffix::location_x, region.left},
        {suffix::location_y, region.top},
        {suffix::location_height, region.height()},
        {suffix::location_width, region.width()},
    };
    for (const auto& [item, value] : items) out.write_position_item(out.names.group_name(item), out.scaled(value));
}

void write_panel2_attributes(Panel2Text& out) {
    out.write_group(out.names.group_name(suffix::attributes), Panel2Text::GroupUsage::none);
    int count = 0;
    Byte attribute = 0;
    for_each_region_cell(out.parameters.region, out.parameters.screen_attributes, [&](Byte cell) {
        // The test of count keeps the first cell from closing a run that never began, since
        // attribute starts as 0 and not as a cell's value.
        if (count > 0 && cell != attribute) {
            write_attribute_run(out, count, attribute);
            count = 0;
        }
        attribute = cell;
        ++count;
    });
    // A run is written only when a different byte follows, so the last one is still open here.
    // Cells 07 07 07 1F write a run of 0003 in the loop and a run of 0001 here. The region must
    // hold at least one cell, or the count would be 0000.
    write_attribute_run(out, count, attribute);
}

void write_panel2_text(Panel2Text& out) {
    out.write_group(out.names.group_name(suffix::text), Panel2Text::GroupUsage::none);
    std::string hex_digits;
    for_each_region_cell(out.parameters.region, out.scan.work_text, [&](Byte cell) {
        const auto hex = gen::hex_pair(cell);
        hex_digits.append(hex.begin(), hex.end());
        // Each cell adds two digits, so 40 digits make a full item.
        if (hex_digits.size() == 2 * text_item_cells) {
            write_text_item(out, hex_digits);
            hex_digits.clear();
        }
    });
    // The item is PIC X(20) whatever is left, so the rest is filled with zero bytes, not blanks. A
    // region of 45 cells gives two full items and a third with 10 digits of text and 30 zeros.
    if (!hex_digits.empty()) write_text_item(out, hex_digits + std::string(2 * text_item_cells - hex_digits.size(), '0'));
}

}  // namespace panels2
