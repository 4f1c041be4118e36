// The Working-Storage text of a panel: the region's place and size, its
// characters and its attributes, twenty cells to an item as hexadecimal
// literals, and between the two tables, when the form has pictures, the
// group that names the fields inside the text table.

#include <string>

#include "generators/core/generated_line.hpp"
#include "generators/core/generated_text.hpp"
#include "generators/core/generator_main.hpp"
#include "generators/core/text_helpers.hpp"
#include "panels.hpp"

namespace panels {

namespace {

using gen::GeneratedLine;
using gen::GeneratedText;

constexpr int cells_per_item = 20;
constexpr int hex_literal_column = 16;  // X' then the digits, then '.

void write_blank_line(GeneratedText& wss, GeneratedLine& line) {
    line.blank_text();
    wss.write(line);
}

void write_group_header(GeneratedText& wss, GeneratedLine& line, const std::string& name, std::string_view clause) {
    line.blank_text();
    line.put(gen::level_01_column, "01");
    line.put_area(gen::level_01_name_column, gen::name_area_width, name);
    line.put(gen::level_01_clause_column, clause);
    wss.write(line);
}

void write_locations(PanelRun& run, GeneratedText& wss, GeneratedLine& line) {
    const gen::Region& r = run.parameters.region;
    write_group_header(wss, line, run.base + "-PANEL-LOCATIONS", "COMP.");
    const std::pair<const char*, int> items[] = {
        {"-PANEL-LINE", r.top - 1}, {"-PANEL-COL", r.left - 1}, {"-PANEL-LEN", r.width()}, {"-PANEL-DEPTH", r.height()}};
    for (const auto& [suffix, value] : items) {
        gen::put_value_item(line, run.base + suffix, value);
        wss.write(line);
    }
}

// One table: the header, then an item and its value line for every twenty
// cells of the region, row by row; the last item's missing cells are 00.
template <typename CellByte>
void write_table(PanelRun& run, GeneratedText& wss, GeneratedLine& line, const std::string& name, CellByte cell_byte) {
    write_group_header(wss, line, name, "");
    const gen::Region& r = run.parameters.region;
    std::string digits;
    auto write_item = [&] {
        digits.resize(2 * cells_per_item, '0');
        line.blank_text();
        line.put(gen::level_05_column, "05");
        line.put(gen::level_05_name_column, "FILLER");
        line.put(gen::level_05_clause_column, "PIC X(20) VALUE ");
        wss.write(line);
        line.blank_text();
        line.put(hex_literal_column, "X'" + digits + "'.");
        wss.write(line);
        digits.clear();
    };
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column) {
            const auto pair = gen::hex_pair(cell_byte(row, column));
            digits.append(pair.begin(), pair.end());
            if (digits.size() == 2 * cells_per_item) write_item();
        }
    if (!digits.empty()) write_item();
}

void write_data_group(PanelRun& run, GeneratedText& wss, GeneratedLine& line) {
    constexpr int picture_column = gen::level_05_clause_column + 5;
    // A picture that would pass column 72 stands on the next line.
    constexpr int moved_picture_column = gen::level_05_name_column + 4;

    write_group_header(wss, line, run.base + "-PANEL-DATA", "REDEFINES");  // the text table, on the next line
    line.blank_text();
    line.put(gen::level_01_name_column, run.base + "-PANEL-TEXT.");
    wss.write(line);
    for (const DataEntry& entry : data_entries(run.parameters, run.base)) {
        line.blank_text();
        line.put(gen::level_05_column, "05");
        line.put_area(gen::level_05_name_column, gen::name_area_width, entry.filler ? "FILLER" : entry.name);
        const std::string picture = entry.picture + ".";
        if (picture_column + static_cast<int>(picture.size()) - 1 <= gen::last_program_column) {
            line.put(gen::level_05_clause_column, " PIC");
            line.put(picture_column, picture);
            wss.write(line);
        } else {
            wss.write(line);
            line.blank_text();
            line.put(moved_picture_column, "PIC " + picture);
            wss.write(line);
        }
    }
}

}  // namespace

bool generate_panel_working_storage(PanelRun& run) {
    const gen::GeneratorParameters& p = run.parameters;
    const std::string file_name = run.base + ".WSS";
    GeneratedText wss(run.echo, gen::EchoStart::clear_window);
    if (!wss.open(file_name)) {
        run.file_failed(file_name);
        return false;
    }
    GeneratedLine line;
    write_locations(run, wss, line);
    write_blank_line(wss, line);
    write_table(run, wss, line, run.base + "-PANEL-TEXT.", [&](int row, int column) { return p.text(row, column); });
    write_blank_line(wss, line);
    if (gen::has_pictures(p)) {
        write_data_group(run, wss, line);
        write_blank_line(wss, line);
    }
    write_table(run, wss, line, run.base + "-PANEL-ATTR.", [&](int row, int column) { return p.attribute(row, column); });
    write_blank_line(wss, line);
    if (!wss.close()) {
        run.file_failed(file_name);
        return false;
    }
    return true;
}

}  // namespace panels
