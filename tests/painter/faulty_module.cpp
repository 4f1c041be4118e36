// A generator module that fails the way a faulty one can, as the variable
// FAULTY_MODULE says: "crash" (a write through a null pointer), "abort",
// "throw" (an exception of its own) or "exit".  It stands alone (no PC
// library, no sanitizers), so that the painter of any build can load it.

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "pc/program_entry.hpp"

PC_PROGRAM_ENTRY(ZARKE) {
    (void)areas;
    (void)area_count;
    const char* fault = std::getenv("FAULTY_MODULE");
    if (fault == nullptr) return 0;
    if (std::strcmp(fault, "crash") == 0) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    if (std::strcmp(fault, "abort") == 0) std::abort();
    if (std::strcmp(fault, "throw") == 0) throw std::runtime_error("the module failed");
    if (std::strcmp(fault, "exit") == 0) std::exit(3);
    return 0;
}
