#include "terminal.hpp"

#include <stdexcept>

#include "pc/terminal/terminal_front_end.hpp"

namespace cobol {

namespace {
enum class Terminal { not_asked, taken, none };
Terminal terminal = Terminal::not_asked;
}  // namespace

void take_terminal() {
    if (terminal != Terminal::not_asked) return;
    try {
        pc::terminal::attach_terminal();
        terminal = Terminal::taken;
    } catch (const std::runtime_error&) {
        terminal = Terminal::none;
    }
}

bool has_terminal() {
    take_terminal();
    return terminal == Terminal::taken;
}

}  // namespace cobol
