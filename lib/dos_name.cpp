#include "dos_name.hpp"

#include <algorithm>

namespace svc::detail {

std::string dos_name(const FileName& area) {
    const auto end = std::find(area.begin(), area.end(), Byte{0});
    std::string name(area.begin(), end);
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

}  // namespace svc::detail
