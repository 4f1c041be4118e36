// The entry of HOBLIN.EXE.
#include "pc/program_entry.hpp"
#include "window_file.hpp"

PC_PROGRAM_ENTRY(HOBLIN) { return window_file::generator_entry(areas, area_count); }
