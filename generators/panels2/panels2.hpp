#pragma once
// MIRDOL2: the Panels2 tables of the marked region, with the push buttons,
// radio buttons and scroll bars painted into its text, in BASE-NAME.WSS.

#include <optional>

#include "panel2_text.hpp"

namespace panels2 {

// The module's entry: the option line, then the analysis and the file.
// Returns RETURN-CODE, always 0; fewer than six areas return at once.
int generator_entry(unsigned char* const* areas, int area_count);

// OPTIONS-LINE: F2 text units, F3 graphics units, nothing after Esc; F1
// shows help topic 14, other keys are ignored.
std::optional<Units> options_line();

// GENERATE-PANELS2-CODE: analyses the region and writes the file.  False
// when the file could not be created or written.
bool generate_panels2_code(const gen::GeneratorParameters& parameters, const std::string& base, Units units);

}  // namespace panels2
