#pragma once
// A checker of BMS macro source, for the .MAP files PURNAX writes: the
// rules the macro language and BMS set for a mapset of one map, since no
// BMS assembler can run here.
//
// Records: each ended by CR LF, nothing after the last, no trailing blank,
// no control character, nothing past column 72.  Statements: a label starts
// in column 1 and a blank follows it; the macro name stands in column 10, or
// one blank behind a label longer than 8 characters, and one blank follows
// it; statement text lies in columns 1-71; a non-blank in column 72 marks a
// continuation, which goes on in column 16 with columns 1-15 blank, after an
// operand's comma or inside a quoted value.  Operands are KEYWORD=VALUE,
// separated by commas, with no blank outside quotes.  The mapset: DFHMSD
// TYPE=&SYSPARM first, one DFHMDI with SIZE=(lines,columns), then DFHMDF
// macros, and DFHMSD TYPE=FINAL last.  Each DFHMDF has POS=(line,column)
// inside the map, LENGTH of at least 1 with the field ending inside the map,
// an ATTRB of ASKIP, PROT or UNPROT, NUM, BRT, NORM or DRK, IC and FSET, and
// an INITIAL no longer than LENGTH with its apostrophes and ampersands
// doubled.  Labels are a letter followed by letters, digits and hyphens,
// 1-7 characters for the mapset and the map, at most 29 for a field, and no
// two are the same (case ignored), but the map may share the mapset's label.

#include <string>
#include <string_view>
#include <vector>

namespace generators_test {

// The faults of the source, each naming its line; empty when it is sound.
std::vector<std::string> bms_source_faults(std::string_view bytes);

// A statement as the checker reads it.
struct BmsStatement {
    int first_line = 0;  // 1-based
    std::string label;
    std::string operation;
    std::vector<std::string> operands;  // as they stand, continued records joined
};

// The statements of sound source (faults are left to bms_source_faults).
std::vector<BmsStatement> bms_statements(std::string_view bytes);

}  // namespace generators_test
