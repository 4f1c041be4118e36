#pragma once
// Byte conversions.

#include <span>

#include "areas.hpp"
#include "return_code.hpp"

namespace svc {

ReturnCode OTH_HEX_CHARACTER(HexCharacterField& field);  // bytes 2, 3 := hex digits of byte 1
ReturnCode OTH_HEX_CONVERT(HexCharacterField& field);    // byte 1 := value of the digits in bytes 2, 3
// The first LENGTH bytes of TEXT (no more than TEXT holds) in upper case.
ReturnCode OTH_UPPER_CASE(Byte length, std::span<Byte> text);
ReturnCode OTH_AND_NUMBERS(const Word& a, const Word& b, Word& result);
// TEXT is a length byte N and N characters (no more than TEXT holds); RESULT
// the position of its last non-blank character, 0 when there is none.
ReturnCode OTH_DATA_LENGTH(std::span<const Byte> text, Byte& result);

}  // namespace svc
