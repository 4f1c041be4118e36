#pragma once
// FENTAK: the generator core with the screen image file writer.

#include <vector>

#include "generators/core/generator_run.hpp"

namespace screen_image {

extern const gen::CoreBuild fentak_build;

int generator_entry(unsigned char* const* areas, int area_count);

// SCREEN-IMAGE-RECORD of the region: row and column (0-based), width,
// height, then each cell's character and attribute, row by row.
std::vector<gen::Byte> screen_image_record(const gen::GeneratorParameters& parameters);

// GENERATE-SCREEN-IMAGE-FILE: BASE-NAME.SIF through the file routines.
// False when the file could not be created, opened or written; nothing is
// written unless the open succeeded.
bool generate_screen_image_file(gen::GeneratorRun& run);

}  // namespace screen_image
