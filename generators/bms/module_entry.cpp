// The entry of PURNAX.EXE.
#include "bms_map.hpp"
#include "pc/program_entry.hpp"

PC_PROGRAM_ENTRY(PURNAX) { return bms::generator_entry(areas, area_count); }
