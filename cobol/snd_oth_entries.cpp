// The sound and conversion entries.  A tone sounds on the terminal.

#include "arguments.hpp"
#include "entries.hpp"
#include "lib/conversions.hpp"
#include "lib/sound.hpp"
#include "terminal.hpp"

using cobol::area;
using cobol::check;
using cobol::check_size;
using svc::HexCharacterField;
using svc::Word;

int snd_beep() {
    cobol::take_terminal();
    return svc::SND_BEEP();
}

int snd_beep_beep_beep() {
    cobol::take_terminal();
    return svc::SND_BEEP_BEEP_BEEP();
}

int snd_thud() {
    cobol::take_terminal();
    return svc::SND_THUD();
}

int oth_hex_character(Byte* field) {
    if (const auto rc = check({{field, sizeof(HexCharacterField)}})) return rc;
    return svc::OTH_HEX_CHARACTER(area<HexCharacterField>(field));
}

int oth_hex_convert(Byte* field) {
    if (const auto rc = check({{field, sizeof(HexCharacterField)}})) return rc;
    return svc::OTH_HEX_CONVERT(area<HexCharacterField>(field));
}

int oth_upper_case(Byte* length, Byte* text) {
    if (const auto rc = check({{length, 1}, {text, 0}})) return rc;
    if (const auto rc = check_size(2, text, *length)) return rc;
    return svc::OTH_UPPER_CASE(*length, {text, *length});
}

int oth_and_numbers(Byte* a, Byte* b, Byte* result) {
    if (const auto rc = check({{a, sizeof(Word)}, {b, sizeof(Word)}, {result, sizeof(Word)}})) return rc;
    return svc::OTH_AND_NUMBERS(area<Word>(a), area<Word>(b), area<Word>(result));
}

// TEXT is its length byte N and N characters.
int oth_data_length(Byte* text, Byte* result) {
    if (const auto rc = check({{text, 1}, {result, 1}})) return rc;
    const std::size_t bytes = std::size_t{1} + *text;
    if (const auto rc = check_size(1, text, bytes)) return rc;
    return svc::OTH_DATA_LENGTH({text, bytes}, *result);
}
