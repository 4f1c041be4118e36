#pragma once
// File and environment routines.  STATUS is 0 or the DOS error code.
//
// Every NAME and SPEC ends at its first NUL byte, or else at its trailing
// blanks.  A block read or write moves at most 4023 bytes, and never more than
// the caller's DATA holds.

#include <span>
#include <string_view>

#include "areas.hpp"
#include "return_code.hpp"

namespace svc {

inline constexpr int transfer_buffer_bytes = 4023;

// FLAG "N" goes on with the search in progress; any other FLAG starts a new
// one over SPEC.  STATUS 1 when nothing (more) matches.
ReturnCode FLE_FIND_FILE(Byte& status, Byte flag, Byte attribute, const FileName& spec, FindFileRecord& record);
ReturnCode FLE_DELETE_FILE(const FileName& name);
ReturnCode FLE_CREATE_FILE(const FileName& name, Byte attribute, Byte& status);
ReturnCode FLE_OPEN_FILE(const FileName& name, Byte mode, Word& handle, Byte& status);
ReturnCode FLE_CLOSE_FILE(const Word& handle, Byte& status);
// A write that cannot be completed (disk full) sets a non-zero STATUS, and DONE
// says how much was written.
ReturnCode FLE_WRITE_FILE2(const Word& handle, const Word& count, Word& done, Byte& status,
                           std::span<const Byte> data);
ReturnCode FLE_READ_FILE2(const Word& handle, const Word& count, Word& done, Byte& status, std::span<Byte> data);

// The first COUNT bytes of the environment block; past its end come zero bytes.
ReturnCode HRD_GET_ENVIRONMENT(const Word& count, std::span<Byte> data);

// A FileName holding text, padded with spaces (text past 70 characters is cut).
FileName file_name(std::string_view text);

}  // namespace svc
