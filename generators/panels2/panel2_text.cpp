/*
 * Lays out the COBOL lines that the group writers share. Each method blanks the one working line,
 * puts its parts at fixed columns and writes it, so a line must be finished before the next is
 * begun.
 */
#include "panel2_text.hpp"

namespace panels2 {

namespace {
constexpr int position_value_column = 62;
constexpr int position_stop_column = 66;
constexpr int comp_value_column = 68;
constexpr int comp_stop_column = 72;
}  // namespace

std::string position_value(int value) {
    // Only the last four digits are kept, so 12345 gives "2345". The value must not be negative,
    // as a minus sign would take up a character.
    std::string digits = std::to_string(value % 10000);
    return std::string(4 - digits.size(), ' ') + digits;
}

gen::GeneratedLine& Panel2Text::next_line() {
    // Callers get a reference to the same member each time, so text put before this call and not
    // yet written is lost.
    line.blank_text();
    return line;
}

void Panel2Text::write() { wss.write(line); }

void Panel2Text::write_group(std::string_view name, GroupUsage usage) {
    next_line();
    line.put(gen::level_01_column, "01");
    if (usage == GroupUsage::comp) {
        line.put_area(gen::level_01_name_column, group_name_width, name);
        line.put(gen::level_01_clause_column, " COMP.");
    } else {
        line.put(gen::level_01_name_column, std::string(name) + ".");
    }
    write();
}

void Panel2Text::write_position_item(std::string_view name, int value) {
    next_line();
    line.put(gen::level_05_column, "05");
    line.put_area(gen::level_05_name_column, group_name_width, name);
    line.put(gen::level_05_clause_column, "PIC 9(04) VALUE ");
    line.put(position_value_column, position_value(value));
    line.put(position_stop_column, ".");
    write();
}

void Panel2Text::write_comp_item(int level_column, std::string_view name, int value) {
    next_line();
    // The name area ends where the clauses begin, so an item that starts further right has less
    // room for its name.
    const int name_column = level_column + 4;
    line.put(level_column, level_column == gen::level_05_column ? "05" : "10");
    line.put_area(name_column, gen::level_05_clause_column - name_column, name);
    line.put(gen::level_05_clause_column, " COMP PIC 9(04) VALUE ");
    line.put(comp_value_column, position_value(value));
    line.put(comp_stop_column, ".");
    write();
}

}  // namespace panels2
