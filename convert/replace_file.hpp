#pragma once
// Replacing a file of the current directory by a complete new one.

#include <span>
#include <string>

#include "lib/bytes.hpp"

namespace convert {

// Writes BYTES to a temporary file of its own beside NAME, with NAME's
// permission bits, puts it on disk and only then renames it over NAME.
// Returns "" when NAME holds BYTES; otherwise why not, and NAME is as it
// was and no temporary file is left.  A directory without write permission
// is refused for every user, as DOS refuses a read-only one.
std::string replace_file(const std::string& name, std::span<const svc::Byte> bytes);

}  // namespace convert
