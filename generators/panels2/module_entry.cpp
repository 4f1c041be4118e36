// The entry of MIRDOL2.EXE.
#include "pc/program_entry.hpp"
#include "panels2.hpp"

PC_PROGRAM_ENTRY(MIRDOL2) { return panels2::generator_entry(areas, area_count); }
