#pragma once
// The three-line window at the bottom of the screen that the option line
// and the problem messages use: its cells, character and attribute by turns.

#include <array>
#include <string_view>

#include "lib/bytes.hpp"

namespace gen {

inline constexpr svc::Byte bottom_window_row = 22;
inline constexpr svc::Byte bottom_window_width = 80;
inline constexpr svc::Byte bottom_window_height = 3;
inline constexpr svc::Byte bottom_window_blank_attribute = 0x07;

using WindowCells = std::array<svc::Byte, bottom_window_width * bottom_window_height * 2>;

// All cells blank with the blank attribute.
WindowCells blank_window_cells();
// Writes text from window row r, column c (both 0-based), cut at the right
// edge; returns the column after it.
int put_window_text(WindowCells& cells, int r, int c, std::string_view text, svc::Byte attribute);
// Shows the cells at the bottom of the screen.
void display_bottom_window(const WindowCells& cells);

}  // namespace gen
