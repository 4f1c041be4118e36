#include "programs.hpp"

#include <algorithm>
#include <array>

#include "file_list.hpp"
#include "help_viewer.hpp"
#include "pc/programs.hpp"

namespace painter {

namespace {

// SORNEKA: area 1 is the HELP-TOPIC-NUMBER byte.
int call_help_viewer(unsigned char* const* areas, int area_count) {
    if (area_count < 1) return 0;
    return SORNEKA(*areas[0]);
}

// VELTIM: area 1 is the 8-character SCREEN-NAME, which the pick replaces.
int call_file_list(unsigned char* const* areas, int area_count) {
    if (area_count < 1) return 0;
    std::array<Byte, 8> screen_name;
    std::copy_n(areas[0], screen_name.size(), screen_name.begin());
    const int return_code = VELTIM(screen_name);
    std::copy(screen_name.begin(), screen_name.end(), areas[0]);
    return return_code;
}

}  // namespace

void register_programs() {
    pc::programs::register_program("SORNEKA", call_help_viewer);
    pc::programs::register_program("VELTIM", call_file_list);
}

}  // namespace painter
