// QUORVANE, the form painter.  It works in the current directory.

#include <cstdio>
#include <exception>
#include <memory>

#include "painter/painter_state.hpp"
#include "painter/programs.hpp"
#include "painter/rescue.hpp"
#include "painter/start_up.hpp"
#include "painter/text_loop.hpp"
#include "pc/terminal/terminal_front_end.hpp"

int main() {
    try {
        pc::terminal::attach_terminal();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvane: %s\n", e.what());
        return 1;
    }
    painter::register_programs();
    auto state = std::make_unique<painter::PainterState>();
    // Kept until the painter ends its own way: after the quit dialog the
    // user's answer holds, saved or not.
    auto rescue = painter::keep_form_on_abnormal_end(*state);
    painter::start_up(*state);
    painter::edit_text_loop(*state);
    rescue.reset();
    painter::close_down(*state);
    return 0;
}
