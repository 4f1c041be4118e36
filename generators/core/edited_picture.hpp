#pragma once
// Whether the COBOL compiler takes a painted picture as it stands.

#include <string_view>

namespace gen {

// True when cobc accepts the picture, made of the painter's picture
// characters (Z 9 $ B + - . X , * and a closing CR or DB, an 8 already
// written as 9; anything else, such as Y, O or a C, R or D elsewhere, is
// refused), both as the PICTURE of a data item and of a screen item, and
// reads it as painted: a picture that ends in "." or "," is refused, since
// there the character would be read as a separator.  Every module that
// writes a painted picture asks here; what a module writes instead is its
// own affair.
bool is_compilable_painted_picture(std::string_view picture);

}  // namespace gen
