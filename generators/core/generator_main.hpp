#pragma once
// GENERATOR-MAIN: what a call of FENTAK, HOBLIN or ZARKE does, from the
// option line to the last file closed.

#include <functional>

#include "generator_run.hpp"

namespace gen {

// The build's own writer.  It reports a file it could not create or write
// through run.file_failed and returns false.
using OwnWriter = std::function<bool(GeneratorRun&)>;

// Runs one call with the caller's areas; returns RETURN-CODE (always 0).
// Fewer than six areas: returns at once.  Every file written is closed,
// and so complete on disk, when it returns.
int generator_main(unsigned char* const* areas, int area_count, const CoreBuild& build, const OwnWriter& writer);

// Whether the picture layer holds anything but blanks (all of it, not only the region).
bool has_pictures(const GeneratorParameters& parameters);

}  // namespace gen
