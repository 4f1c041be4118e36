/*
 * Swaps in new contents through a temporary file made in the current directory, so that the final
 * rename puts a complete file under the name in one step. The steps run as a chain on one error
 * text: the first failure stops the later steps and is the one returned.
 */
#include "convert/replace_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace convert {
namespace {

// Not of the DOS name shape, so no file search ever lists it.
constexpr char temporary_template[] = "DELVOTH-XXXXXX";

std::string because(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

bool write_all(int fd, std::span<const svc::Byte> bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes 0 bytes sets no errno, so one is set here for because() to read.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        // A write may take only part: of 1000 bytes with 600 taken, the loop goes on with the last
        // 400.
        bytes = bytes.subspan(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::string replace_file(const std::string& name, std::span<const svc::Byte> bytes) {
    struct stat old_file {};
    if (::stat(name.c_str(), &old_file) != 0) return because("it cannot be found");
    struct stat directory {};
    if (::stat(".", &directory) != 0) return because("the directory cannot be read");
    if ((directory.st_mode & S_IWUSR) == 0) return "the directory is read-only";

    char temporary[sizeof temporary_template];
    std::memcpy(temporary, temporary_template, sizeof temporary);
    const int fd = ::mkstemp(temporary);
    if (fd < 0) return because("no new file can be made in the directory");

    std::string error;
    // mkstemp makes the file readable by its owner only, hence the fchmod; fsync must come before
    // the rename.
    if (!write_all(fd, bytes))
        error = because("the new file cannot be written");
    else if (::fchmod(fd, old_file.st_mode & 07777) != 0)
        error = because("the new file cannot take the old one's permissions");
    else if (::fsync(fd) != 0)
        error = because("the new file cannot be put on disk");
    if (::close(fd) != 0 && error.empty()) error = because("the new file cannot be written");
    if (error.empty() && ::rename(temporary, name.c_str()) != 0) error = because("the old file cannot be replaced");
    if (!error.empty()) ::unlink(temporary);
    return error;
}

}  // namespace convert
