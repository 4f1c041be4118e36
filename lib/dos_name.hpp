#pragma once
// The one rule by which every file routine reads a name or search
// pattern out of its 70-character area: the name ends at its first NUL
// byte, or else at its trailing blanks.

#include <string>

#include "areas.hpp"

namespace svc::detail {

std::string dos_name(const FileName& area);

}  // namespace svc::detail
