#pragma once
// The form kept when the painter ends without its own way out (a hang-up,
// SIGTERM, a crash, a module that crashes, aborts or calls exit): if it has
// changes not saved, the form is written as a form file RESCUEnn.SCR (nn the
// first of 00 to 99 that is free) in the directory the painter started in.
// At its next start there the painter names the rescue files it finds.

#include <memory>

#include "painter_state.hpp"
#include "pc/rescue.hpp"

namespace painter {

// Keeps the form of this state while the object lives.
std::unique_ptr<pc::Rescue> keep_form_on_abnormal_end(const PainterState& state);

// Names the rescue files of the current directory in a window until a key;
// nothing when there are none.
void tell_of_rescued_forms();

}  // namespace painter
