#include "data_mode.hpp"

namespace painter {

// Not built yet: the key is dispatched and changes nothing.
void edit_data_loop(PainterState&) {}

}  // namespace painter
