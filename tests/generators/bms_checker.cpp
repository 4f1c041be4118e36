/*
 * Checks the source of a BMS map, given as the bytes of one file, and describes what breaks the
 * layout and operand rules. The bytes are split into records, the records grouped into statements
 * by their continuation marks, and the statements parsed into label, macro name and operands; then
 * the mapset, map, end and field statements are checked. The stages share one Faults list passed
 * by reference: a stage notes a fault and goes on with what it could read, so one call can report
 * several. bms_statements stops after parsing and drops the faults.
 */
#include "bms_checker.hpp"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace generators_test {

namespace {

// Columns are counted from 1. Statement text ends in column 71, since any character in column 72
// only marks that the statement goes on in the next record.
constexpr int last_statement_column = 71;
constexpr int mark_column = 72;
constexpr int continuation_column = 16;
constexpr int operation_column = 10;
constexpr std::size_t short_label = 8;
constexpr std::size_t longest_map_label = 7;
constexpr std::size_t longest_field_label = 29;

class Faults {
public:
    void add(int line, const std::string& what) { list_.push_back("line " + std::to_string(line) + ": " + what); }
    // Moves the list out, so it belongs after the last check.
    std::vector<std::string> take() { return std::move(list_); }

private:
    std::vector<std::string> list_;
};

// The character in a column (1-based) of a record; blank past its end.
char at(const std::string& record, int column) {
    // Columns outside the record read as blank, so the column checks need not look at the length
    // of a short record.
    return column >= 1 && column <= static_cast<int>(record.size()) ? record[static_cast<std::size_t>(column - 1)]
                                                                    : ' ';
}
bool is_continued(const std::string& record) { return at(record, mark_column) != ' '; }
// Both ends are included; an empty range, such as 72 to 71, counts as blank.
bool blank_between(const std::string& record, int from, int to) {
    for (int c = from; c <= to; ++c)
        if (at(record, c) != ' ') return false;
    return true;
}

// The records, without their CR LF, and the faults of their layout.
std::vector<std::string> read_records(std::string_view bytes, Faults& faults) {
    std::vector<std::string> records;
    if (!bytes.empty() && !bytes.ends_with("\r\n")) faults.add(0, "the file does not end with CR LF");
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find("\r\n", start);
        // A last record without CR LF is still kept; start then lies past the end and the loop
        // stops.
        if (end == std::string_view::npos) end = bytes.size();
        std::string record(bytes.substr(start, end - start));
        start = end + 2;
        const int line = static_cast<int>(records.size()) + 1;
        // Only the pair CR LF splits records, so a lone CR or LF is still inside the record here.
        // The cast keeps bytes from 80h up from comparing as negative where char is signed.
        if (std::any_of(record.begin(), record.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
            faults.add(line, "a control character (LF, CR, end-of-file byte or other)");
        if (!record.empty() && record.back() == ' ') faults.add(line, "a trailing blank");
        if (record.size() > static_cast<std::size_t>(mark_column)) faults.add(line, "text past column 72");
        records.push_back(std::move(record));
    }
    return records;
}

// One statement's records: its first, then its continuations.
struct RawStatement {
    int first_line = 0;
    std::vector<std::string> records;
};

// Marks on records 1 and 2 but not on 3 make one statement of the three, with first_line 1, and
// the next statement begins at record 4.
std::vector<RawStatement> group_statements(const std::vector<std::string>& records, Faults& faults) {
    std::vector<RawStatement> statements;
    for (std::size_t i = 0; i < records.size();) {
        RawStatement s{static_cast<int>(i) + 1, {records[i]}};
        while (is_continued(records[i])) {
            // When no record follows, i equals the record count, which is also the 1-based number
            // of the last record, the one with the mark.
            if (++i == records.size()) {
                faults.add(static_cast<int>(i), "a continuation mark on the last record");
                break;
            }
            if (!blank_between(records[i], 1, continuation_column - 1))
                faults.add(static_cast<int>(i) + 1, "a continuation record with text in columns 1-15");
            s.records.push_back(records[i]);
        }
        ++i;
        statements.push_back(std::move(s));
    }
    return statements;
}

// The operand field of a statement from a column of its first record,
// continued records joined: outside quotes it ends at a blank, and goes on
// in column 16 of the next record when that blank follows a comma of a
// continued record; a quoted value runs to column 71 and goes on in column 16.
std::string operand_field(const RawStatement& s, int column, Faults& faults) {
    // Quotes and doubled apostrophes stay in the field, because split_operands needs them to find
    // the commas that count and unquoted checks the doubling.
    std::string field;
    bool quoted = false;
    std::size_t r = 0;
    // The character at r, column, moving on to column 16 of the next record
    // past column 71 inside a quoted value; nothing at the statement's end.
    auto quoted_character = [&](std::size_t& rr, int& cc) -> std::optional<char> {
        // The position is passed by reference: the scan hands in its own, which moves to the next
        // record, while the look-ahead hands in copies.
        if (cc > last_statement_column) {
            if (rr + 1 >= s.records.size()) return std::nullopt;
            ++rr;
            cc = continuation_column;
        }
        return at(s.records[rr], cc);
    };
    for (;;) {
        const int line = s.first_line + static_cast<int>(r);
        if (quoted) {
            const auto c = quoted_character(r, column);
            if (!c) {
                faults.add(line, "a quoted value that is not closed");
                return field;
            }
            field += *c;
            ++column;
            if (*c != '\'') continue;
            // A doubled apostrophe stays inside the value, also across records.
            std::size_t next_r = r;
            int next_column = column;
            // The copies matter when the apostrophe in column 71 closes the value: the scan then
            // stays at column 72 of this record, and the end of its operands is checked as usual.
            // At the statement's end the look-ahead is empty, compares unequal, and the value
            // counts as closed.
            if (quoted_character(next_r, next_column) == '\'') {
                field += '\'';
                r = next_r;
                column = next_column + 1;
            } else {
                quoted = false;
            }
            continue;
        }
        const std::string& record = s.records[r];
        const char c = at(record, column);
        // The column test keeps the mark in column 72 from being read as operand text when the
        // operands fill the record.
        if (column <= last_statement_column && c != ' ') {
            field += c;
            ++column;
            quoted = c == '\'';
            continue;
        }
        // Checked before the return below, so that the last record is covered too.
        if (!blank_between(record, column, last_statement_column)) faults.add(line, "a blank inside the operands");
        if (r + 1 >= s.records.size()) return field;
        // A missing comma is noted but the next record is read all the same, so its text joins the
        // field directly.
        if (field.empty() || field.back() != ',')
            faults.add(line, "a continuation after the last operand (no comma before it)");
        ++r;
        column = continuation_column;
        // Here line still names the record before, hence the 1 added.
        if (at(s.records[r], column) == ' ') faults.add(line + 1, "a continuation that does not go on in column 16");
    }
}

// The operands of a field, split at the commas outside quotes and parentheses.
std::vector<std::string> split_operands(std::string_view field) {
    // Starting with one empty operand means that an empty field gives one empty operand, and A,,B
    // gives three; keyword_operands reports the empty ones.
    std::vector<std::string> operands(1);
    bool quoted = false;
    int depth = 0;
    for (char c : field) {
        // A doubled apostrophe switches twice and leaves the state as it was, so the comma in
        // 'A'',B' does not split.
        if (c == '\'') quoted = !quoted;
        if (!quoted && c == '(') ++depth;
        if (!quoted && c == ')') --depth;
        if (!quoted && depth == 0 && c == ',') {
            operands.emplace_back();
            continue;
        }
        operands.back() += c;
    }
    return operands;
}

BmsStatement parse_statement(const RawStatement& s, Faults& faults) {
    BmsStatement statement;
    statement.first_line = s.first_line;
    const std::string& record = s.records.front();
    int column = 1;
    while (at(record, column) != ' ' && column <= last_statement_column) statement.label += at(record, column++);
    const std::size_t label_length = statement.label.size();
    // A label of 8 characters leaves column 9 blank and the macro name in column 10. A label of 12
    // runs past that, so the name is expected in column 14, after one blank.
    const int expected_operation = label_length > short_label ? static_cast<int>(label_length) + 2 : operation_column;
    while (at(record, column) == ' ' && column <= last_statement_column) ++column;
    if (column != expected_operation)
        faults.add(s.first_line, "the macro name in column " + std::to_string(column) + ", not " +
                                     std::to_string(expected_operation));
    while (at(record, column) != ' ' && column <= last_statement_column) statement.operation += at(record, column++);
    // The scan stopped on the blank behind the macro name, so the operands must start one column
    // on. A statement without operands gets this fault as well.
    if (at(record, column + 1) == ' ')
        faults.add(s.first_line, "not one blank between the macro name and its operands");
    // split_operands returns strings of its own; views into the field would dangle, as that
    // temporary is gone before the loop body runs.
    for (const std::string& operand : split_operands(operand_field(s, column + 1, faults)))
        statement.operands.push_back(operand);
    return statement;
}

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_label(std::string_view label, std::size_t longest) {
    // The test for an empty label has to come first, because front() needs a character.
    return !label.empty() && label.size() <= longest && is_letter(label.front()) &&
           std::all_of(label.begin(), label.end(), [](char c) { return is_letter(c) || is_digit(c) || c == '-'; });
}
std::string bad_label(const std::string& label, std::size_t longest) {
    return "\"" + label + "\" is not a letter and then letters, digits and hyphens, 1-" + std::to_string(longest) +
           " characters";
}
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}
std::optional<int> number(std::string_view text) {
    // Four digits at most keep stoi within range, so it cannot throw; signs and blanks are
    // refused.
    if (text.empty() || text.size() > 4 || !std::all_of(text.begin(), text.end(), is_digit)) return std::nullopt;
    return std::stoi(std::string(text));
}
// "(a,b)" as two numbers.
std::optional<std::pair<int, int>> number_pair(std::string_view text) {
    if (text.size() < 5 || text.front() != '(' || text.back() != ')') return std::nullopt;
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    // For (12,80) the comma is at 3, giving the two characters from 1 and the two from 4. A second
    // comma ends up in the last part and is refused there as not a digit.
    const auto a = number(text.substr(1, comma - 1)), b = number(text.substr(comma + 1, text.size() - comma - 2));
    if (!a || !b) return std::nullopt;
    return std::pair{*a, *b};
}

// The operands as keyword and value; faults for the malformed and the repeated.
std::map<std::string, std::string> keyword_operands(const BmsStatement& s, Faults& faults) {
    std::map<std::string, std::string> operands;
    for (const std::string& operand : s.operands) {
        const auto equals = operand.find('=');
        if (operand.empty() || equals == std::string::npos || equals == 0) {
            faults.add(s.first_line, "an operand that is not KEYWORD=VALUE: \"" + operand + "\"");
            continue;
        }
        // The first value stays when a keyword is repeated. The split is at the first equals sign,
        // so INITIAL='A=B' keeps the second one in its value.
        if (!operands.emplace(operand.substr(0, equals), operand.substr(equals + 1)).second)
            faults.add(s.first_line, "the operand " + operand.substr(0, equals) + " twice");
    }
    return operands;
}

// The characters of a quoted value, or nothing when its apostrophes and
// ampersands are not doubled.
std::optional<std::string> unquoted(std::string_view value) {
    if (value.size() < 2 || value.front() != '\'' || value.back() != '\'') return std::nullopt;
    std::string characters;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        const char c = value[i];
        if (c == '\'' || c == '&') {
            // The second half of a pair must lie before the closing apostrophe: 'A&&B' gives A&B,
            // but in 'A'' the last apostrophe is the closing one and the value is refused.
            if (i + 2 >= value.size() || value[i + 1] != c) return std::nullopt;
            ++i;
        }
        characters += c;
    }
    return characters;
}

void check_attributes(const BmsStatement& s, std::string_view value, Faults& faults) {
    std::string_view list = value;
    if (list.size() >= 2 && list.front() == '(' && list.back() == ')') list = list.substr(1, list.size() - 2);
    static const std::set<std::string, std::less<>> protection = {"ASKIP", "PROT", "UNPROT"};
    static const std::set<std::string, std::less<>> intensity = {"BRT", "NORM", "DRK"};
    static const std::set<std::string, std::less<>> others = {"NUM", "IC", "FSET"};
    std::set<std::string> seen;
    int protections = 0, intensities = 0;
    for (const std::string& word : split_operands(list)) {
        // A repeated word is still counted below, so (PROT,PROT) is reported both as a repeat and
        // as two of one kind.
        if (!seen.insert(word).second) faults.add(s.first_line, "ATTRB " + word + " twice");
        if (protection.contains(word))
            ++protections;
        else if (intensity.contains(word))
            ++intensities;
        else if (!others.contains(word))
            faults.add(s.first_line, "an ATTRB that BMS does not know: " + word);
    }
    if (protections > 1 || intensities > 1)
        faults.add(s.first_line, "ATTRB with two of one kind: " + std::string(value));
}

struct MapSize {
    // These values stay in force when the DFHMDI has no usable SIZE, so the fields can still be
    // checked.
    int lines = 24, columns = 80;
};

void check_field(const BmsStatement& s, const MapSize& size, Faults& faults) {
    auto operands = keyword_operands(s, faults);
    for (const auto& [keyword, value] : operands)
        if (keyword != "POS" && keyword != "LENGTH" && keyword != "ATTRB" && keyword != "INITIAL")
            faults.add(s.first_line, "a DFHMDF operand this map does not use: " + keyword);
    // A missing POS or LENGTH is looked up as an empty string, which number_pair and number
    // refuse, so missing and malformed operands take the same path.
    const auto position = number_pair(operands["POS"]);
    const auto length = number(operands["LENGTH"]);
    if (!position || position->first < 1 || position->first > size.lines || position->second < 1 ||
        position->second > size.columns)
        faults.add(s.first_line, "no POS=(line,column) inside the map: POS=" + operands["POS"]);
    if (!length || *length < 1) faults.add(s.first_line, "no LENGTH of at least 1: LENGTH=" + operands["LENGTH"]);
    if (position && length) {
        // The attribute byte at POS, then LENGTH characters.
        const int last_cell = (position->first - 1) * size.columns + position->second - 1 + *length;
        // Cells count from 0. In a map of 24 by 80, POS=(24,70) with LENGTH=10 ends in cell 23 *
        // 80 + 69 + 10 = 1919, the last one; LENGTH=11 gives 1920 and a fault.
        if (last_cell >= size.lines * size.columns)
            faults.add(s.first_line, "a field that runs past the end of the map");
    }
    // ATTRB and INITIAL may be left out, so they are asked for with contains, which adds no empty
    // entry.
    if (operands.contains("ATTRB")) check_attributes(s, operands["ATTRB"], faults);
    if (operands.contains("INITIAL")) {
        // The length is compared after undoubling, so 'A&&B' fits LENGTH=3.
        const auto characters = unquoted(operands["INITIAL"]);
        if (!characters)
            faults.add(s.first_line, "an INITIAL not quoted, or with a single apostrophe or ampersand inside");
        else if (length && static_cast<int>(characters->size()) > *length)
            faults.add(s.first_line, "an INITIAL longer than LENGTH");
    }
}

}  // namespace

// Malformed source still gives statements, as far as they could be read; a caller that needs to
// know about faults has to ask bms_source_faults.
std::vector<BmsStatement> bms_statements(std::string_view bytes) {
    Faults ignored;
    std::vector<BmsStatement> statements;
    for (const RawStatement& raw : group_statements(read_records(bytes, ignored), ignored))
        statements.push_back(parse_statement(raw, ignored));
    return statements;
}

std::vector<std::string> bms_source_faults(std::string_view bytes) {
    Faults faults;
    std::vector<BmsStatement> statements;
    for (const RawStatement& raw : group_statements(read_records(bytes, faults), faults))
        statements.push_back(parse_statement(raw, faults));
    // With three or more statements the first, the second and the last are different ones, and the
    // accesses below are in range.
    if (statements.size() < 3) {
        faults.add(0, "fewer than three statements: a mapset needs DFHMSD, DFHMDI and DFHMSD TYPE=FINAL");
        return faults.take();
    }

    const BmsStatement& mapset = statements.front();
    // The operands are looked at only when the macro name is right, so another macro here gets
    // this one fault and none for its operands.
    if (mapset.operation != "DFHMSD" || keyword_operands(mapset, faults)["TYPE"] != "&SYSPARM")
        faults.add(mapset.first_line, "the first statement is not DFHMSD TYPE=&SYSPARM");
    if (!is_label(mapset.label, longest_map_label))
        faults.add(mapset.first_line, "the mapset label " + bad_label(mapset.label, longest_map_label));

    const BmsStatement& map = statements[1];
    MapSize size;
    if (map.operation != "DFHMDI") {
        faults.add(map.first_line, "the second statement is not DFHMDI");
    } else if (const auto lines_columns = number_pair(keyword_operands(map, faults)["SIZE"])) {
        size = {lines_columns->first, lines_columns->second};
    } else {
        faults.add(map.first_line, "a DFHMDI without SIZE=(lines,columns)");
    }
    if (!is_label(map.label, longest_map_label))
        faults.add(map.first_line, "the map label " + bad_label(map.label, longest_map_label));

    const BmsStatement& end = statements.back();
    // The whole list is compared, so any operand besides TYPE=FINAL is a fault.
    if (end.operation != "DFHMSD" || end.operands != std::vector<std::string>{"TYPE=FINAL"})
        faults.add(end.first_line, "the last statement is not DFHMSD TYPE=FINAL");
    if (!end.label.empty() && end.label != mapset.label)
        faults.add(end.first_line, "a TYPE=FINAL label other than the mapset's");

    std::set<std::string> labels = {upper(map.label)};
    // Leaves out the mapset, the map and the end statement. With exactly three statements the loop
    // does not run, and a map without fields is accepted.
    for (std::size_t i = 2; i + 1 < statements.size(); ++i) {
        const BmsStatement& field = statements[i];
        if (field.operation != "DFHMDF") {
            faults.add(field.first_line, "a " + field.operation + " among the fields");
            continue;
        }
        check_field(field, size, faults);
        // Fields without a label are allowed in any number, so they must not reach the check for
        // repeats.
        if (field.label.empty()) continue;
        if (!is_label(field.label, longest_field_label))
            faults.add(field.first_line, "the field label " + bad_label(field.label, longest_field_label));
        // Labels are compared in upper case, so Total and TOTAL clash; the set starts with the
        // map's label, which a field may not repeat either.
        if (!labels.insert(upper(field.label)).second)
            faults.add(field.first_line, "the label " + field.label + " twice");
    }
    return faults.take();
}

}  // namespace generators_test
