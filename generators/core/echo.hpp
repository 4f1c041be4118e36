#pragma once
// The echo of generated lines in the bottom four rows of the screen
// (0-based rows 21 to 24), yellow on black.

#include <string_view>

#include "generated_line.hpp"
#include "lib/areas.hpp"

namespace gen {

class Echo {
public:
    // SHOW-GENERATED-LINE: the line at row 24, then rows 21-24 scrolled up.
    void show(const GeneratedLine& line);
    // The same for a line of 80 characters of another layout (a shorter
    // one is shown with blanks behind it).
    void show(std::string_view line);
    // Blanks rows 21-24 (which removes the option window).
    void clear();

private:
    svc::Byte lines_to_scroll_ = 1;
};

}  // namespace gen
