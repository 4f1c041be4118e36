#pragma once
// Keeping the field-name entries in step with edited cells.

#include "painter_state.hpp"

namespace painter {

// Removes the entries whose row is above 25 or whose column is above 80,
// keeping the order of the others.
void purge_field_names(PainterState& state);

}  // namespace painter
