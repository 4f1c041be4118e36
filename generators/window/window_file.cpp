/*
 * Writes the region as two COBOL groups, its position and size as COMP items and its cells as
 * hexadecimal FILLER items. generate_window_file makes sure that run.wss is open, writes the
 * locations before the data and closes the file, so nothing can be added to it afterwards. Both
 * writers reuse one GeneratedLine, which they blank before starting a group.
 */
#include "window_file.hpp"

#include <array>
#include <string>

#include "generators/core/generated_line.hpp"
#include "generators/core/generator_main.hpp"
#include "generators/core/text_helpers.hpp"

namespace window_file {

using gen::Byte;
using gen::GeneratedLine;

const gen::CoreBuild hoblin_build{
    "Generate Mivel Window File : ", "=Window-File  ", 10, gen::ScreenMap::zero_based, true,
};

int generator_entry(unsigned char* const* areas, int area_count) {
    return gen::generator_main(areas, area_count, hoblin_build, generate_window_file);
}

namespace {

constexpr int cells_per_item = 10;
// A cell is a character byte and an attribute byte, so an item holds 20 bytes, the size in its PIC
// X(20); changing the cell count means changing that text too.
constexpr int digit_pairs_per_item = 2 * cells_per_item;

void write_window_locations(gen::GeneratorRun& run, GeneratedLine& line) {
    const gen::Region& region = run.parameters.region;
    line.blank_text();
    line.put(gen::level_01_column, "01");
    line.put_area(gen::level_01_name_column, gen::name_area_width, run.base + "-WINDOW-LOCATIONS");
    line.put(gen::level_01_clause_column, " COMP.");
    run.wss.write(line);
    // Line and column are written from 0, while the region counts from 1: a window with its corner
    // at row 5, column 10 gives 4 and 9. Length and depth are plain counts.
    const std::pair<const char*, int> items[] = {
        {"-WINDOW-LINE", region.top - 1},
        {"-WINDOW-COL", region.left - 1},
        {"-WINDOW-LEN", region.width()},
        {"-WINDOW-DEPTH", region.height()},
    };
    for (const auto& [suffix, value] : items) {
        gen::put_value_item(line, run.base + suffix, value);
        run.wss.write(line);
    }
}

// pair_index counts from 1: pair 1 fills digits 0 and 1, pair 20 digits 38 and 39, the last of the
// 40.
void put_hex(std::string& hex_digits, int pair_index, Byte value) {
    const auto pair = gen::hex_pair(value);
    hex_digits[static_cast<std::size_t>(pair_index - 1) * 2] = pair[0];
    hex_digits[static_cast<std::size_t>(pair_index - 1) * 2 + 1] = pair[1];
}

void write_window_data(gen::GeneratorRun& run, GeneratedLine& line) {
    const gen::GeneratorParameters& p = run.parameters;
    const gen::Region& region = p.region;
    line.blank_text();
    line.put(gen::level_01_column, "01");
    line.put_area(gen::level_01_name_column, gen::name_area_width, run.base + "-WINDOW-DATA.");
    run.wss.write(line);

    // The position runs on from item to item, so an item may hold the end of one row and the start
    // of the next.
    int window_row = region.top;
    int window_column = region.left;
    while (window_row <= region.bottom) {
        // The zeros fill up the last item: a region of 12 cells puts 10 into the first item and 2
        // into the second, whose other 16 bytes stay 00.
        std::string hex_digits(2 * digit_pairs_per_item, '0');
        int digit_pair_index = 1;
        line.blank_text();
        line.put(gen::level_05_column, "05");
        line.put(gen::level_05_name_column, "FILLER");
        line.put(gen::level_05_clause_column, "PIC X(20) VALUE ");
        run.wss.write(line);
        // Each cell moves the index on by 2, from 1 to 21 after ten cells, which ends the item;
        // running out of rows ends it sooner.
        do {
            put_hex(hex_digits, digit_pair_index++, p.text(window_row, window_column));
            put_hex(hex_digits, digit_pair_index++, p.attribute(window_row, window_column));
            if (++window_column > region.right) {
                ++window_row;
                window_column = region.left;
            }
        } while (window_row <= region.bottom && digit_pair_index < digit_pairs_per_item);
        line.blank_text();
        line.put(gen::level_05_name_column, "X'" + hex_digits + "'.");
        run.wss.write(line);
    }
}

}  // namespace

bool generate_window_file(gen::GeneratorRun& run) {
    if (!run.wss.is_open()) {
        const std::string file_name = run.base + ".WSS";
        run.wss.set_echo_start(gen::EchoStart::scroll_on);
        if (!run.wss.open(file_name)) {
            run.file_failed(file_name);
            return false;
        }
    }
    GeneratedLine line;
    write_window_locations(run, line);
    write_window_data(run, line);
    const bool written = !run.wss.failed();
    // close() is called first, so the file is closed even when a write has failed before.
    if (!run.wss.close() || !written) {
        // The name comes from the file itself, as file_name exists only where the file was opened
        // here.
        run.file_failed(run.wss.name());
        return false;
    }
    return true;
}

}  // namespace window_file
