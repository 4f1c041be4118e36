#include "message_window.hpp"

#include <array>
#include <string>

#include "lib/keyboard.hpp"
#include "lib/screen.hpp"

namespace gen {

namespace {
constexpr svc::Byte window_row = 22, window_width = 80, window_height = 3;
constexpr svc::Byte text_attribute = 0x0E;
constexpr svc::Byte blank_attribute = 0x07;
constexpr std::string_view continue_text = "Press any key to continue.";

void put(std::array<svc::Byte, window_width * window_height * 2>& cells, int row, std::string_view text) {
    for (std::size_t i = 0; i < text.size() && i < window_width; ++i) {
        const auto at = (static_cast<std::size_t>(row) * window_width + i) * 2;
        cells[at] = static_cast<svc::Byte>(text[i]);
        cells[at + 1] = text_attribute;
    }
}
}  // namespace

void report_problem(std::string_view message) {
    std::array<svc::Byte, window_width * window_height * 2> cells{};
    for (std::size_t i = 0; i < cells.size(); i += 2) {
        cells[i] = ' ';
        cells[i + 1] = blank_attribute;
    }
    put(cells, 0, message);
    put(cells, 2, continue_text);
    svc::SCR_DISPLAY_WINDOW(window_row, 0, window_width, window_height, cells);
    svc::KeyCodePair key{};
    svc::KEY_READ_CHAR_W_NE_N132(key);
}

std::string file_problem_message(std::string_view file_name) {
    return "Error : The file " + std::string(file_name) + " could not be written.";
}

}  // namespace gen
