#pragma once
// BMS macro source: one macro statement laid out as 80-column records.
//
// The label stands from column 1; the macro name at column 10, or one blank
// behind a label longer than 8 characters; one blank, then the operands,
// separated by commas without blanks.  Operands run to column 71 at most.
// A statement that goes on to the next record has a non-blank in column 72
// ("X"), and its next record goes on in column 16, columns 1-15 blank.  An
// operand that does not fit on the rest of a record starts the next one;
// a quoted value too long for a record is cut after column 71 and goes on
// in column 16, as the macro language reads a continued string.  Columns 73
// to 80 stay blank.

#include <string>
#include <string_view>
#include <vector>

namespace bms {

inline constexpr int record_columns = 80;
inline constexpr int operation_column = 10;
inline constexpr int last_statement_column = 71;
inline constexpr int continuation_mark_column = 72;
inline constexpr int continuation_column = 16;
inline constexpr char continuation_mark = 'X';

struct Operand {
    std::string text;  // KEYWORD=VALUE as it stands in the source
    // Begins a record of its own (the record before it ends with its comma).
    bool own_record = false;
    // Holds a quoted value, which may be cut anywhere after its first character.
    bool may_be_cut = false;
};

struct MacroStatement {
    std::string label;           // blank when the macro has none
    std::string_view operation;  // "DFHMSD", "DFHMDI" or "DFHMDF"
    std::vector<Operand> operands;
};

// The records of the statement, each 80 characters.
std::vector<std::string> statement_records(const MacroStatement& statement);

// Characters as a quoted value: between apostrophes, each apostrophe and
// each ampersand doubled (the macro language reads a single one as the end
// of the value or the start of a symbol).  A control character (00h-1Fh),
// which no record of a text file can hold as it stands, is written as a blank.
std::string quoted_value(std::string_view characters);

}  // namespace bms
