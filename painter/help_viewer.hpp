#pragma once
// SORNEKA, the help viewer: the pages of one help topic from the help library
// SORNEKA.SIL, over the screen, until Esc; the screen is then put back.

#include "lib/return_code.hpp"
#include "painter_state.hpp"

namespace painter {

// The library is looked for in the current directory, then in the directory
// named by the environment variable COBDIR.  A library that is not found, or
// a page that cannot be drawn, shows the error window instead.  A topic
// number outside 1 to 18 shows nothing.  Hands back 0; the topic number, the
// screen and the cursor are as they were.
svc::ReturnCode SORNEKA(Byte& help_topic_number);

// The painter's call: HELP-TOPIC-NUMBER := topic, then SORNEKA.
void show_help(PainterState& state, Byte topic);

}  // namespace painter
