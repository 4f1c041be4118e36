// The entry of FENTAK.EXE.
#include "pc/program_entry.hpp"
#include "screen_image.hpp"

PC_PROGRAM_ENTRY(FENTAK) { return screen_image::generator_entry(areas, area_count); }
