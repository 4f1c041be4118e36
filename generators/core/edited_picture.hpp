#pragma once
// Whether the COBOL compiler takes a painted picture as it stands.

#include <string_view>

namespace gen {

// True when cobc accepts the picture, made of the painter's picture
// characters (Z 9 $ B + - . X, an 8 already written as 9; anything else is
// refused), as the PICTURE of a screen item.  Where in doubt the answer is
// no: a picture refused here is only shown as its data item's, while one
// accepted that cobc refused would not compile.
bool is_compilable_painted_picture(std::string_view picture);

}  // namespace gen
