#include "terminal.hpp"

#include <memory>
#include <stdexcept>

#include "pc/machine.hpp"
#include "pc/terminal/terminal_front_end.hpp"

namespace cobol {

namespace {

// Without a terminal no key ever comes: a poll finds none, and the entries
// that would wait for one do not ask (has_terminal()).
class NoTerminal final : public pc::FrontEnd {
public:
    void wait_for_key() override { throw std::logic_error("a key is waited for without a terminal"); }
    void poll_input() override {}
};

enum class Terminal { not_asked, taken, none };
Terminal terminal = Terminal::not_asked;

}  // namespace

void take_terminal() {
    if (terminal != Terminal::not_asked) return;
    try {
        pc::terminal::attach_terminal();
        terminal = Terminal::taken;
    } catch (const std::runtime_error&) {
        pc::machine().attach(std::make_unique<NoTerminal>());
        terminal = Terminal::none;
    }
}

bool has_terminal() {
    take_terminal();
    return terminal == Terminal::taken;
}

}  // namespace cobol
