// The entry of ZARKE.EXE.
#include "pc/program_entry.hpp"
#include "screen_section.hpp"

PC_PROGRAM_ENTRY(ZARKE) { return screen_section::generator_entry(areas, area_count); }
