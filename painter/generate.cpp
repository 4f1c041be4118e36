#include "generate.hpp"

namespace painter {

// Not built yet: the key is dispatched and changes nothing.
void generate_code(PainterState&) {}

}  // namespace painter
