#pragma once
// HOBLIN: the generator core with the window file writer.

#include "generators/core/generator_run.hpp"

namespace window_file {

extern const gen::CoreBuild hoblin_build;

int generator_entry(unsigned char* const* areas, int area_count);

// GENERATE-WINDOW-FILE: the window location and window data groups of the
// region, behind the field items in the .WSS that the Working-Storage pass
// left open, or in a .WSS of their own.  False when the file could not be
// created or written.
bool generate_window_file(gen::GeneratorRun& run);

}  // namespace window_file
