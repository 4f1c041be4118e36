#pragma once
// The painter's own programs that others call by name: the help viewer
// "SORNEKA", which the generator modules call for their help, and the file
// list "VELTIM".

namespace painter {

// Registers both with the programs of the process; called once at start.
void register_programs();

}  // namespace painter
