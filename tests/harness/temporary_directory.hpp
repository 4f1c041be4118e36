#pragma once
// A fresh, empty directory that is the current directory while it lives;
// afterwards the previous one is current again and the directory is gone.

#include <filesystem>
#include <string>

namespace harness {

class TemporaryDirectory {
public:
    explicit TemporaryDirectory(const std::string& prefix = "quorvane-test");
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace harness
