/*
 * Shows a problem in a bottom window and holds the program there until a key comes, so the user
 * sees the message before work goes on. It also words the message for a file that failed.
 */
#include "message_window.hpp"

#include <string>

#include "window_cells.hpp"
#include "lib/keyboard.hpp"

namespace gen {

namespace {
constexpr svc::Byte text_attribute = 0x0E;
constexpr std::string_view continue_text = "Press any key to continue.";
}  // namespace

void report_problem(std::string_view message) {
    WindowCells cells = blank_window_cells();
    put_window_text(cells, 0, 0, message, text_attribute);
    put_window_text(cells, 2, 0, continue_text, text_attribute);
    display_bottom_window(cells);
    svc::KeyCodePair key{};
    // The key only ends the wait; its value is dropped.
    svc::KEY_READ_CHAR_W_NE_N132(key);
}

std::string file_problem_message(std::string_view file_name) {
    return "Error : The file " + std::string(file_name) + " could not be written.";
}

}  // namespace gen
