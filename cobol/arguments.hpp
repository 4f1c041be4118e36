#pragma once
// What a COBOL caller passed, as libcob tells it: how many arguments and how
// many bytes each holds.  An entry checks its arguments before it reads or
// writes any of them; a call that does not fit changes nothing.

#include <cstddef>
#include <initializer_list>

#include "lib/areas.hpp"
#include "lib/return_code.hpp"

namespace cobol {

// The RETURN-CODEs of the entries beside the routines' own (0, and 1 or 2
// from __SCR_DISPLAY_SIL_FILE).
inline constexpr svc::ReturnCode too_few_arguments = 91;   // fewer arguments than the routine takes
inline constexpr svc::ReturnCode argument_too_short = 92;  // an item shorter than the routine reads or writes
inline constexpr svc::ReturnCode no_terminal = 93;         // a key is waited for, and there is no terminal

struct Argument {
    const void* data;   // as the caller passed it; null when OMITTED
    std::size_t bytes;  // the least the routine needs
};

// 0 when the caller passed at least these arguments, each holding at least
// its bytes; else too_few_arguments or argument_too_short.
svc::ReturnCode check(std::initializer_list<Argument> arguments);

// 0 when argument n (from 1) holds at least `bytes` bytes, else argument_too_short.
// Only for an argument that check() has found there.
svc::ReturnCode check_size(int n, const void* data, std::size_t bytes);

// The caller's item seen as the area the routine takes (an area of bytes).
template <class Area>
Area& area(svc::Byte* data) {
    static_assert(alignof(Area) == 1);
    return *reinterpret_cast<Area*>(data);
}

}  // namespace cobol
