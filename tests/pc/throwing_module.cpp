// A module that ends by an exception: THROWOPEN creates THROWN.TXT through
// the DOS services, leaves it open and throws.

#include <stdexcept>

#include "pc/machine.hpp"
#include "pc/program_entry.hpp"

PC_PROGRAM_ENTRY(THROWOPEN) {
    std::uint16_t handle = 0;
    pc::machine().files.create("THROWN.TXT", 0, handle);
    (void)areas;
    (void)area_count;
    throw std::runtime_error("THROWOPEN ends by an exception");
}
