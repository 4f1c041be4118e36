#include "bms_map.hpp"

#include <string>
#include <vector>

#include "generators/core/echo.hpp"
#include "generators/core/generated_line.hpp"
#include "generators/core/line_sequential_file.hpp"
#include "generators/core/message_window.hpp"
#include "lib/conversions.hpp"
#include "macro_source.hpp"
#include "map_labels.hpp"
#include "map_scan.hpp"

namespace bms {

namespace {

constexpr svc::Byte intensity_bit = 0x08;

bool is_bright(Byte attribute) {
    svc::Word bit{};
    svc::OTH_AND_NUMBERS(svc::word(attribute), svc::word(intensity_bit), bit);
    return (svc::read_be(bit) & 0xFF) != 0;
}

bool is_numeric_picture(char first) { return first == '9' || first == '8'; }

std::string_view attribute_operand(const MapItem& item) {
    const bool bright = is_bright(item.attribute);
    if (item.kind == MapItem::Kind::constant) return bright ? "ATTRB=(ASKIP,BRT)" : "ATTRB=(ASKIP,NORM)";
    if (is_numeric_picture(item.characters.front())) return bright ? "ATTRB=(NUM,BRT)" : "ATTRB=(NUM,NORM)";
    return bright ? "ATTRB=(UNPROT,BRT)" : "ATTRB=(UNPROT,NORM)";
}

// The POS operand of an item: the cell before its first character, where
// its attribute byte goes.
std::string position_operand(int row, int column) {
    // The screen is one buffer, row after row: an item in column 1 has its
    // attribute byte in the last column of the row above.  Row 1 has no row
    // above; there the attribute byte takes column 1 and the item shows
    // from column 2.
    int line = row, position = column - 1;
    if (position == 0) {
        line = row > 1 ? row - 1 : 1;
        position = row > 1 ? gen::form_columns : 1;
    }
    return "POS=(" + gen::digits(line, 2) + "," + gen::digits(position, 2) + ")";
}

MacroStatement item_statement(const MapItem& item, FieldLabels& labels) {
    MacroStatement s{.label = {}, .operation = "DFHMDF", .operands = {}};
    if (item.kind == MapItem::Kind::field) s.label = labels.label_for(item.row, item.column);
    s.operands.push_back({.text = position_operand(item.row, item.column)});
    s.operands.push_back({.text = "LENGTH=" + gen::digits(static_cast<int>(item.characters.size()), 2)});
    s.operands.push_back({.text = std::string(attribute_operand(item))});
    if (item.kind == MapItem::Kind::constant)
        s.operands.push_back(
            {.text = "INITIAL=" + quoted_value(item.characters), .own_record = true, .may_be_cut = true});
    return s;
}

// Writes and echoes the records of the statements; false when the file
// could not be created or written.
bool write_map(const std::string& file_name, const std::vector<MacroStatement>& statements) {
    gen::LineSequentialFile file;
    if (!file.open(file_name)) return false;
    gen::Echo echo;
    echo.clear();
    for (const MacroStatement& statement : statements) {
        for (const std::string& record : statement_records(statement)) {
            if (!file.write(record)) {
                file.close();
                return false;
            }
            echo.show(record);
        }
    }
    return file.close();
}

// The statements of the map, from the mapset macro to the final one.
std::vector<MacroStatement> map_statements(const gen::GeneratorParameters& parameters, const std::string& label) {
    std::vector<MacroStatement> statements;
    statements.push_back({.label = label,
                          .operation = "DFHMSD",
                          .operands = {{.text = "TYPE=&SYSPARM"},
                                       {.text = "LANG=COBOL"},
                                       {.text = "TIOAPFX=YES"},
                                       {.text = "MODE=INOUT"},
                                       {.text = "STORAGE=AUTO"},
                                       {.text = "CTRL=(FREEKB,FRSET)"},
                                       {.text = "TERM=3270"},
                                       {.text = "DATA=FIELD"}}});
    statements.push_back({.label = label, .operation = "DFHMDI", .operands = {{.text = "SIZE=(24,80)"}}});
    FieldLabels labels(parameters, label);
    for (const MapItem& item : scan_map_items(parameters)) statements.push_back(item_statement(item, labels));
    statements.push_back({.label = {}, .operation = "DFHMSD", .operands = {{.text = "TYPE=FINAL"}}});
    return statements;
}

}  // namespace

int generator_entry(unsigned char* const* areas, int area_count) {
    const auto parameters = gen::parameters_from(areas, area_count);
    if (!parameters) return 0;
    const std::string base = gen::base_name(parameters->screen_name);
    if (const auto problem = map_name_problem(base)) {
        gen::report_problem(*problem);
        return 0;
    }
    const std::string file_name = base + ".MAP";
    if (!write_map(file_name, map_statements(*parameters, map_label(base))))
        gen::report_problem(gen::file_problem_message(file_name));
    return 0;
}

}  // namespace bms
