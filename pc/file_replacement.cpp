// Whole-file replacement through a temporary file of its own.

#include "file_replacement.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <optional>

#include "dos_files.hpp"
#include "ending_signals.hpp"
#include "temporary_files.hpp"

namespace pc::dos {

namespace {

constexpr int most_links = 40;
constexpr int name_attempts = 100;

std::string directory_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A name no other replacement uses at the same moment: the process, a count
// and the clock make it, and the create refuses one that is there.  Its
// extension is "$$$", so that no file list takes it for a file of its kind.
std::string temporary_name(const std::string& directory, int attempt) {
    static std::atomic<unsigned> count{0};
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const unsigned long mix = static_cast<unsigned long>(::getpid()) * 2654435761UL ^
                              static_cast<unsigned long>(now.tv_nsec) ^
                              (static_cast<unsigned long>(count++) << 20) ^ static_cast<unsigned long>(attempt);
    constexpr std::string_view digits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    std::string name = directory + "QV";
    for (int i = 0; i < 6; ++i) name += digits[(mix >> (5 * i)) & 31];
    return name + ".$$$";
}

// Creates the temporary file and notes it, one step as far as an ending
// signal can tell; the descriptor, or -1 with errno set.  Every slot taken
// counts as too many open files.
int create_noted(const std::string& path, mode_t mode, int& slot) {
    const EndingSignalsHeld held;
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    slot = note_temporary_file(path);
    if (slot < 0) {
        ::unlink(path.c_str());
        ::close(fd);
        errno = EMFILE;
        return -1;
    }
    return fd;
}

}  // namespace

std::string follow_links(const std::string& path) {
    std::string at = path;
    for (int i = 0; i < most_links; ++i) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        std::array<char, PATH_MAX> target{};
        const ssize_t n = ::readlink(at.c_str(), target.data(), target.size() - 1);
        if (n <= 0) return at;
        const std::string link(target.data(), static_cast<std::size_t>(n));
        at = link.front() == '/' ? link : directory_of(at) + link;
    }
    return at;
}

std::uint8_t FileReplacement::begin(std::string_view name) {
    abandon();
    refused_ = false;
    target_.clear();
    const std::optional<std::string> path = host_name(name);
    if (!path) return error::path_not_found;
    target_ = follow_links(resolve_name(*path));
    struct stat st {};
    mode_t mode = 0666;  // less the umask, as for any file the user creates
    bool exists = false;
    if (::stat(target_.c_str(), &st) == 0) {
        refused_ = !S_ISREG(st.st_mode) || (st.st_mode & S_IWUSR) == 0 ||
                   ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0;
        if (refused_) return error::access_denied;
        mode = st.st_mode & 07777;
        exists = true;
    } else if (errno != ENOENT) {
        return error_code(errno);
    }
    const std::string directory = directory_of(target_);
    for (int attempt = 0; attempt < name_attempts && fd_ < 0; ++attempt) {
        temporary_ = temporary_name(directory, attempt);
        fd_ = create_noted(temporary_, mode, slot_);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        const int failure = errno;
        temporary_.clear();
        return failure == ENOENT ? error::path_not_found : error_code(failure);
    }
    // The umask applies only to a new name; an old file's bits are kept whole.
    if (exists) ::fchmod(fd_, mode);
    return error::none;
}

std::uint8_t FileReplacement::write(std::span<const std::uint8_t> data) {
    if (fd_ < 0) return error::invalid_handle;
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd_, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const std::uint8_t failure = n == 0 ? error::disk_full : error_code(errno, Transfer::write);
            abandon();
            return failure;
        }
        done += static_cast<std::size_t>(n);
    }
    return error::none;
}

std::uint8_t FileReplacement::commit(const std::function<void()>& after_rename) {
    if (fd_ < 0) return error::invalid_handle;
    const bool flushed = ::fsync(fd_) == 0;
    const int flush_error = errno;
    const bool closed = ::close(fd_) == 0 || errno == EINTR;
    const int close_error = errno;
    fd_ = -1;
    std::uint8_t failure = error::none;
    if (!flushed)
        failure = error_code(flush_error, Transfer::write);
    else if (!closed)
        failure = error_code(close_error, Transfer::write);
    // The new file takes the name, or is removed, and is forgotten, as one
    // step with the caller's change: a signal finds the old file and the
    // temporary, or the new file.
    const EndingSignalsHeld held;
    if (failure == error::none && std::rename(temporary_.c_str(), target_.c_str()) != 0)
        failure = errno == EXDEV ? error::not_same_device : error_code(errno);
    if (failure != error::none) ::unlink(temporary_.c_str());
    forget_temporary_file(slot_);
    slot_ = -1;
    temporary_.clear();
    if (failure == error::none && after_rename) after_rename();
    return failure;
}

void FileReplacement::abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    const EndingSignalsHeld held;
    ::unlink(temporary_.c_str());
    forget_temporary_file(slot_);
    slot_ = -1;
    temporary_.clear();
}

}  // namespace pc::dos
