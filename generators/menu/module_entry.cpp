// The entry of TIBRALO.EXE.
#include "menu_object.hpp"
#include "pc/program_entry.hpp"

PC_PROGRAM_ENTRY(TIBRALO) { return menu::menu_definition_control(areas, area_count); }
