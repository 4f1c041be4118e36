/*
 * Shows generated lines in a strip at the foot of the screen; each is drawn on the bottom row and
 * then lifted by the scroll, which frees that row for the next.
 */
#include "echo.hpp"

#include <array>

#include "lib/screen.hpp"

namespace gen {

namespace {
constexpr svc::Byte echo_attribute = 0x0E;
constexpr svc::Byte echo_top = 21, echo_bottom = 24, echo_left = 0, echo_right = 79;
}  // namespace

void Echo::show(const GeneratedLine& line) { show(line.text()); }

void Echo::show(std::string_view text) {
    std::array<svc::Byte, line_columns> characters{};
    characters.fill(' ');
    std::array<svc::Byte, line_columns> attributes{};
    attributes.fill(echo_attribute);
    // Longer text is cut at the row's width.
    for (std::size_t i = 0; i < characters.size() && i < text.size(); ++i)
        characters[i] = static_cast<svc::Byte>(text[i]);
    svc::SCR_DISPLAY_COLOR_STRING(echo_bottom, 0, line_columns, characters, attributes);
    svc::SCR_SCROLL_WINDOW_UP(lines_to_scroll_, echo_attribute, echo_top, echo_left, echo_bottom, echo_right);
}

void Echo::clear() {
    // A count of 0 blanks the whole window instead of moving it.
    svc::SCR_SCROLL_WINDOW_UP(0, echo_attribute, echo_top, echo_left, echo_bottom, echo_right);
    lines_to_scroll_ = 1;
}

}  // namespace gen
