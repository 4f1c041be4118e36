#pragma once
// What may stand in a COBOL user-defined word.

#include <string_view>

namespace gen {

// A letter, a digit, a hyphen or an underscore.
bool is_word_character(char c);
// One of the compiler's reserved words (case ignored).
bool is_reserved_word(std::string_view word);
// A word that can name a data item: 1 to 30 word characters, beginning and
// ending with a letter or digit, at least one letter, not a reserved word.
bool is_usable_data_name(std::string_view name);

}  // namespace gen
