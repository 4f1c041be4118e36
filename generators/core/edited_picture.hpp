#pragma once
// Whether the COBOL compiler takes a painted picture as it stands.

#include <string_view>

namespace gen {

// True when cobc accepts the picture, made of the painter's picture
// characters (Z 9 $ B + - . X, an 8 already written as 9), as the PICTURE of
// a screen item.  Where the rules of the compiler are not followed to the
// last exotic case (a floating string whose first two symbols stand apart),
// the answer is no: a picture refused here is shown as its data item's, and
// one accepted always compiles.
bool is_compilable_painted_picture(std::string_view picture);

}  // namespace gen
