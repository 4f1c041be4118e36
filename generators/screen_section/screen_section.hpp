#pragma once
// ZARKE: the generator core with the Screen Section writer.

#include <string>
#include <string_view>
#include <vector>

#include "generators/core/generator_run.hpp"

namespace screen_section {

extern const gen::CoreBuild zarke_build;

// The module's entry: GENERATOR-MAIN with this build.
int generator_entry(unsigned char* const* areas, int area_count);

// GENERATE-SCREEN-SECTION: BASE-NAME.SS.  False when the file could not be
// created or written.
bool generate_screen_section(gen::GeneratorRun& run);

// The picture a field entry shows its field with: the field table's picture
// with every V written as ".", a painted 8 as 9; a painted picture that is
// not a picture COBOL can show takes the data item's picture instead.
std::string screen_picture(const gen::GeneratedFieldEntry& entry);

// The literals that show the characters of one run: printable characters
// between apostrophes (an apostrophe doubled), control characters (00h to
// 1Fh) as hexadecimal literals; each literal fits its line.
struct Literal {
    int offset = 0;  // of its first character in the run
    int length = 0;  // characters shown
    std::string text;
};
std::vector<Literal> run_literals(std::string_view run);

}  // namespace screen_section
