/*
 * Lays out a macro statement by filling one blank 80-column record at a time and pushing it to the
 * result when it is full or finished. RecordBuilder keeps the next free column and the column
 * where the operands of the current record start; statement_records decides from these two whether
 * an operand stays, moves to a new record or is cut.
 */
#include "macro_source.hpp"

#include <algorithm>

namespace bms {

namespace {

constexpr std::size_t short_label_length = 8;
constexpr int last_control_character = 0x1F;

class RecordBuilder {
public:
    explicit RecordBuilder(std::vector<std::string>& records) : records_(records) {}

    // Places text from a column; what would pass column 80 is cut.
    void put(int column, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto at = static_cast<std::size_t>(column - 1) + i;
            if (at < record_.size()) record_[at] = text[i];
        }
        next_ = column + static_cast<int>(text.size());
    }
    int next_column() const { return next_; }
    // Columns left up to 71: a continued record starts at 16 and so has room for 56 characters.
    int room() const { return last_statement_column - next_ + 1; }
    bool at_record_start() const { return next_ == start_; }

    // Ends the record with the continuation mark; the next goes on in column 16.
    void continue_record() {
        record_[continuation_mark_column - 1] = continuation_mark;
        records_.push_back(record_);
        record_.assign(record_columns, ' ');
        next_ = start_ = continuation_column;
    }
    void finish() { records_.push_back(record_); }
    void set_start(int column) { next_ = start_ = column; }

private:
    std::vector<std::string>& records_;
    std::string record_ = std::string(record_columns, ' ');
    int next_ = 1;
    int start_ = 1;
};

}  // namespace

std::vector<std::string> statement_records(const MacroStatement& statement) {
    std::vector<std::string> records;
    RecordBuilder record(records);
    record.put(1, statement.label);
    // A label of 10 characters puts the macro name at column 12; one of 8 still leaves column 9
    // blank before column 10.
    const int operation_at =
        statement.label.size() > short_label_length ? static_cast<int>(statement.label.size()) + 2 : operation_column;
    record.put(operation_at, statement.operation);
    record.set_start(record.next_column() + 1);

    for (std::size_t i = 0; i < statement.operands.size(); ++i) {
        const Operand& operand = statement.operands[i];
        std::string text = operand.text;
        // The comma is added before the room is measured, so it can never fall into the
        // continuation column.
        if (i + 1 < statement.operands.size()) text += ',';
        // An operand already at the start gains nothing from a new record; without this test an
        // overlong one would leave an empty record behind.
        if (!record.at_record_start() && (operand.own_record || static_cast<int>(text.size()) > record.room()))
            record.continue_record();
        std::string_view rest = text;
        while (operand.may_be_cut && static_cast<int>(rest.size()) > record.room()) {
            const auto part = static_cast<std::size_t>(record.room());
            record.put(record.next_column(), rest.substr(0, part));
            rest.remove_prefix(part);
            record.continue_record();
        }
        record.put(record.next_column(), rest);
    }
    record.finish();
    return records;
}

std::string quoted_value(std::string_view characters) {
    std::string value = "'";
    for (char c : characters) {
        // Through unsigned char, since a signed char of 80h or above would be negative and turn
        // into a blank.
        const int code = static_cast<unsigned char>(c);
        if (code <= last_control_character) c = ' ';
        value += c;
        if (c == '\'' || c == '&') value += c;
    }
    value += '\'';
    return value;
}

}  // namespace bms
