#pragma once
// OLD-SCREEN-FILE, the form file of the old layout, and its conversion into
// the 8000 bytes of a current form file.
//
// The old layout is a text file of two lines: the form's 2000 characters, row
// after row (trailing blanks may be cut), then the 2000 attributes as 4000
// hexadecimal digits, high digit first.  Each line may end in CR LF or LF, and
// the file may end in a DOS end-of-file byte (1Ah).

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "painter/painter_state.hpp"

namespace convert {

using painter::Byte;
using painter::FormImage;

inline constexpr int old_attribute_digits = 2 * painter::layer_bytes;  // 4000
// The longest file that can still be an old form: both lines whole, each with
// CR LF, and an end-of-file byte.
inline constexpr int max_old_form_bytes = painter::layer_bytes + 2 + old_attribute_digits + 2 + 1;

// Why a file is not an old form, in words for the console.
struct NotAnOldForm {
    std::string reason;
};

// The form the file holds, with no pictures and no field names, or why it is
// not an old form.  Nothing outside the file's bytes goes into the form.
std::variant<FormImage, NotAnOldForm> read_old_form(std::span<const Byte> file);

}  // namespace convert
