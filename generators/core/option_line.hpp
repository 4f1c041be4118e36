#pragma once
// The option line: the window on rows 22 to 24 in which the user chooses
// what a generator writes.

#include "generator_run.hpp"

namespace gen {

enum class OptionChoice { leave, working_storage, own_output, both };

// OPTIONS-LINE: draws the window and reads keys until Esc, F2, F3 or F4
// (by scan code alone); F1 shows the build's help topic.
OptionChoice options_line(const CoreBuild& build);

// The help viewer, called by name with a help topic.
void call_help_viewer(Byte topic);

}  // namespace gen
