#pragma once
// PURNAX: the BMS map of form rows 1 to 24, as macro source in the file
// BASE-NAME.MAP.  The module shows no option line and reads no key: it
// ignores the marked region and always writes its file, the mapset and map
// macros, one DFHMDF macro for each text constant and each data field in
// the order in which they close, and the final macro.  Every record written
// is echoed at the bottom of the screen.  A form name that cannot name the
// map, or a file that cannot be written, is told in a window instead.

namespace bms {

// The module's entry; returns RETURN-CODE (always 0).
int generator_entry(unsigned char* const* areas, int area_count);

}  // namespace bms
