#include "clear_form.hpp"

namespace painter {

// Not built yet: the key is dispatched and changes nothing.
void clear_form(PainterState&) {}

}  // namespace painter
