#include "help_viewer.hpp"

namespace painter {

// Not built yet: the key is dispatched and changes nothing.
void show_help(PainterState&, Byte) {}

}  // namespace painter
