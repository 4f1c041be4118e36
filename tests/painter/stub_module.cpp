// A module that stands in for every generator: its entry under each module
// name writes down what it got, so that a test can see which module was
// called, how many areas came, and what they held.
//
// Each call appends to the file named by STUB_MODULE_LOG (nothing when it is
// not set): a line "<entry> <call number> <area count>", then the bytes of
// the areas as the generators read them (8, 2000, 2000, 2000, 2000 and 4
// bytes).  The call number counts the calls since the module was loaded.
//
// KEEPOPEN creates KEPT.TXT through the DOS services and leaves it open.

#include <cstdio>
#include <cstdlib>

#include "pc/machine.hpp"
#include "pc/program_entry.hpp"

namespace {

int calls = 0;

constexpr int area_sizes[] = {8, 2000, 2000, 2000, 2000, 4};
constexpr int known_areas = sizeof area_sizes / sizeof area_sizes[0];

int record(const char* entry, unsigned char* const* areas, int area_count) {
    ++calls;
    const char* log = std::getenv("STUB_MODULE_LOG");
    if (log == nullptr) return 0;
    std::FILE* file = std::fopen(log, "ab");
    if (file == nullptr) return 0;
    std::fprintf(file, "%s %d %d\n", entry, calls, area_count);
    for (int i = 0; i < area_count && i < known_areas; ++i)
        std::fwrite(areas[i], 1, static_cast<std::size_t>(area_sizes[i]), file);
    std::fclose(file);
    return 40 + area_count;
}

}  // namespace

PC_PROGRAM_ENTRY(ZARKE) { return record("ZARKE", areas, area_count); }
PC_PROGRAM_ENTRY(MIRDOL) { return record("MIRDOL", areas, area_count); }
PC_PROGRAM_ENTRY(MIRDOL2) { return record("MIRDOL2", areas, area_count); }
PC_PROGRAM_ENTRY(PURNAX) { return record("PURNAX", areas, area_count); }
PC_PROGRAM_ENTRY(HOBLIN) { return record("HOBLIN", areas, area_count); }
PC_PROGRAM_ENTRY(FENTAK) { return record("FENTAK", areas, area_count); }
PC_PROGRAM_ENTRY(TIBRALO) { return record("TIBRALO", areas, area_count); }

PC_PROGRAM_ENTRY(KEEPOPEN) {
    std::uint16_t handle = 0;
    pc::machine().files.create("KEPT.TXT", 0, handle);
    return record("KEEPOPEN", areas, area_count);
}
