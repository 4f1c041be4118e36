#pragma once
// The groups that describe the region as a panel: its locations, its
// attribute bytes and its text (the form text with the marks taken out),
// cell by cell in region order: row by row, each row from the left column to
// the right column.

#include "panel2_text.hpp"

namespace panels2 {

void write_panel2_locations(Panel2Text& out);
void write_panel2_attributes(Panel2Text& out);
void write_panel2_text(Panel2Text& out);

}  // namespace panels2
