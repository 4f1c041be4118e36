#include "file_list.hpp"

namespace painter {

// Not built yet: the key is dispatched and changes nothing.
void list_files(PainterState&) {}

}  // namespace painter
