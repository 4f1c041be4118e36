#include "temporary_directory.hpp"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace harness {

namespace fs = std::filesystem;

TemporaryDirectory::TemporaryDirectory(const std::string& prefix) {
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory: " + pattern);
    path_ = pattern;
    previous_ = fs::current_path();
    fs::current_path(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    // A test may have taken rights away; give them back so everything goes.
    fs::permissions(path_, fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
}

}  // namespace harness
