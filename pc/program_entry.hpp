#pragma once
// The entry of a program called by name.  Every such program, linked into the
// process or loaded as a module, has this one C entry: the caller's areas by
// reference, in the caller's order, and the status word (RETURN-CODE) back.
//
// A module exports it under its module name without the extension:
//
//     PC_PROGRAM_ENTRY(ZARKE) { ... areas[0] is the screen name ... }
//
// is the entry of "ZARKE.EXE".

namespace pc {

using ProgramEntry = int (*)(unsigned char* const* areas, int area_count);

}  // namespace pc

#define PC_PROGRAM_ENTRY(name) \
    extern "C" __attribute__((visibility("default"))) int name(unsigned char* const* areas, int area_count)
