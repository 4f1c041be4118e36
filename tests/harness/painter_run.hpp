#pragma once
// The painter as QUORVANE's main runs it, on whatever front end the machine
// has, until the keys run out (pc::ScriptExhausted).  For tests and
// benchmarks that link the painter's library.

#include <memory>

#include "painter/painter_state.hpp"
#include "painter/programs.hpp"
#include "painter/start_up.hpp"
#include "painter/text_loop.hpp"
#include "pc/headless.hpp"

namespace harness {

inline void run_painter_until_keys_run_out() {
    painter::register_programs();
    auto state = std::make_unique<painter::PainterState>();
    try {
        painter::start_up(*state);
        painter::edit_text_loop(*state);
    } catch (const pc::ScriptExhausted&) {
    }
}

}  // namespace harness
