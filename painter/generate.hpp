#pragma once
// The generate menus, region marking and the calls of the generator modules.

#include "painter_state.hpp"

namespace painter {

void generate_code(PainterState& state);

}  // namespace painter
