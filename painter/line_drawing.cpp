#include "line_drawing.hpp"

namespace painter {

// Not built yet: the key is dispatched and changes nothing.
void draw_lines(PainterState&) {}

}  // namespace painter
