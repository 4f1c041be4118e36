#pragma once
// The groups of the controls found in the form text: the scroll bars, which
// lie along the region's bottom row and right column wherever their marks
// were painted, and the buttons in the order they were found.

#include <string>
#include <string_view>
#include <vector>

#include "panel2_text.hpp"

namespace panels2 {

void write_horizontal_scroll_bar(Panel2Text& out);
void write_vertical_scroll_bar(Panel2Text& out);
void write_panel2_buttons(Panel2Text& out);

// The value of a caption item: the first 40 characters of the caption as a
// literal from column 17, an apostrophe doubled and a control character
// written as a blank; where the literal would pass column 72 it is written in
// pieces joined by "&", one a line.  The lines, from column 8, each ending
// with its "&" or the full stop.
std::vector<std::string> caption_value_lines(std::string_view caption);

}  // namespace panels2
