#pragma once
// Keeping the field-name entries in step with edited cells.

#include "painter_state.hpp"

namespace painter {

// The row or column an edit gives an entry that is to go.  Any row above 25
// or column above 80 marks an entry for removal; this is the one the edits
// write.
inline constexpr Byte marked_for_removal = 99;

// Removes the entries whose row is above 25 or whose column is above 80,
// keeping the order of the others.
void purge_field_names(PainterState& state);

}  // namespace painter
