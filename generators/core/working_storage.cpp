#include "working_storage.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "field_names.hpp"
#include "generated_line.hpp"
#include "text_helpers.hpp"

namespace gen {

namespace {

constexpr int picture_column = level_05_clause_column + 5;  // behind " PIC "
constexpr int table_picture_width = 30;
// The most digits cobc takes in a numeric item; a sign S is not counted.
constexpr int max_numeric_digits = 38;

// The names the generated groups and window items take behind BASE-NAME.
constexpr std::array<std::string_view, 9> group_suffixes = {
    "-SCREEN-DATA", "-SCREEN-MAP", "-SCREEN", "-WINDOW-LOCATIONS", "-WINDOW-LINE",
    "-WINDOW-COL", "-WINDOW-LEN", "-WINDOW-DEPTH", "-WINDOW-DATA",
};

// The numeric picture of a field: S when signed, the integer digits, then V
// and the decimal digits.  A count of zero is left out with its symbol.
std::string numeric_picture(bool is_signed, int integer_count, int decimal_count) {
    std::string picture = is_signed ? "S" : "";
    if (integer_count > 0) picture += "9(" + digits(integer_count, 2) + ")";
    if (decimal_count > 0) picture += "V9(" + digits(decimal_count, 2) + ")";
    return picture;
}

void write_field_item(GeneratorRun& run, GeneratedLine& line, const GeneratedFieldEntry& entry) {
    line.blank_text();
    line.put(level_05_column, "05");
    line.put_area(level_05_name_column, name_area_width, entry.data_name);
    line.put(level_05_clause_column, " PIC ");
    line.put(picture_column, entry.item_picture + ".");
    run.wss.write(line);
}

void write_screen_map(GeneratorRun& run, GeneratedLine& line) {
    line.blank_text();
    line.put(level_01_column, "01");
    line.put_area(level_01_name_column, name_area_width, run.base + "-SCREEN-MAP");
    line.put(level_01_clause_column, " COMP.");
    run.wss.write(line);
    const int shift = run.build.screen_map == ScreenMap::zero_based ? 1 : 0;
    for (const auto& entry : run.fields) {
        for (int value : {entry.row - shift, entry.column - shift, entry.length}) {
            put_value_item(line, "FILLER", value);
            run.wss.write(line);
        }
    }
}

}  // namespace

bool is_generated_group_name(std::string_view base, std::string_view name) {
    const std::string n = ascii_upper(name);
    const std::string b = ascii_upper(base);
    return std::any_of(group_suffixes.begin(), group_suffixes.end(),
                       [&](std::string_view suffix) { return n == b + std::string(suffix); });
}

FieldPictures field_pictures(const ScannedField& field) {
    int integer_count = field.integer_count;
    int decimal_count = field.decimal_count;
    const char first = field.picture_string.empty() ? ' ' : field.picture_string.front();
    // A sign or currency symbol takes no digit position, unless it is all
    // the field has.
    if ((first == '$' || first == '+' || first == '-') && integer_count >= 1 && integer_count + decimal_count >= 2)
        --integer_count;

    FieldPictures pictures;
    if (first == 'X' || first == 'Y') {
        pictures.item = "X(" + digits(integer_count, 2) + ")";
        pictures.length = integer_count + decimal_count;
    } else {
        // Digits past the most a numeric item takes are dropped, decimals first.
        const int excess = std::max(0, integer_count + decimal_count - max_numeric_digits);
        const int decimals_dropped = std::min(excess, decimal_count);
        decimal_count -= decimals_dropped;
        integer_count -= excess - decimals_dropped;
        pictures.item = numeric_picture(first == '+' || first == '-', integer_count, decimal_count);
        pictures.length = integer_count + decimal_count;
    }
    // A painted picture too long for the table is shown as the data item's.
    const bool table_from_item = first == 'X' || first == 'Y' || first == '9' || first == '8' ||
                                 static_cast<int>(field.picture_string.size()) > table_picture_width;
    pictures.table_as_painted = !table_from_item;
    pictures.table = table_from_item ? pictures.item : field.picture_string;
    return pictures;
}

bool generate_working_storage(GeneratorRun& run) {
    FieldNamer namer(run.parameters, run.base,
                     [&](std::string_view name) { return is_generated_group_name(run.base, name); });
    run.fields.clear();
    for (const ScannedField& field : scan_fields(run.parameters)) {
        const FieldPictures pictures = field_pictures(field);
        run.fields.push_back({namer.name_for(field.row, field.column), pictures.table, pictures.item,
                              pictures.table_as_painted, field.row, field.column, pictures.length, field.attribute});
    }

    const std::string file_name = run.base + ".WSS";
    if (!run.wss.open(file_name)) {
        run.file_failed(file_name);
        return false;
    }
    GeneratedLine line;
    if (!run.fields.empty()) {
        line.blank_text();
        line.put(level_01_column, "01");
        line.put_area(level_01_name_column, name_area_width, run.base + "-SCREEN-DATA.");
        run.wss.write(line);
        for (const auto& entry : run.fields) write_field_item(run, line, entry);
        if (run.build.screen_map != ScreenMap::none) write_screen_map(run, line);
    }
    if (run.wss.failed()) {
        run.wss.close();
        run.file_failed(file_name);
        return false;
    }
    if (!run.build.keep_wss_open && !run.wss.close()) {
        run.file_failed(file_name);
        return false;
    }
    return true;
}

}  // namespace gen
