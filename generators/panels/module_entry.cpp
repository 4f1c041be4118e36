// The entry of MIRDOL.EXE.
#include "pc/program_entry.hpp"
#include "panels.hpp"

PC_PROGRAM_ENTRY(MIRDOL) { return panels::generator_entry(areas, area_count); }
