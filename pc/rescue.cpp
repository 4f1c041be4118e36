// The rescue file: written with system calls only, from a signal handler or
// an exit handler, into the directory held open since the Rescue was made.

#include "rescue.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdlib>

namespace pc {

namespace {

struct Piece {
    const std::uint8_t* data;
    std::size_t size;
};

// Set while a Rescue lives; the handlers only read it.
std::array<Piece, Rescue::most_parts> parts{};
std::size_t part_count = 0;
const std::uint8_t* flag = nullptr;
std::uint8_t flag_value = 0;
std::array<char, 16> file_name{};  // stem, two digits, extension, NUL
std::size_t digits_at = 0;
int directory_fd = -1;
std::atomic<bool> armed{false};
std::atomic_flag written;

bool write_all(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void at_exit() { write_rescue_file(); }

}  // namespace

Rescue::Rescue(std::span<const std::span<const std::uint8_t>> given, const std::uint8_t& changed_flag,
               std::uint8_t changed_value, std::string_view stem, std::string_view extension) {
    assert(!armed && given.size() <= most_parts && stem.size() <= 6 && extension.size() <= 4);
    part_count = std::min(given.size(), most_parts);
    for (std::size_t i = 0; i < part_count; ++i) parts[i] = {given[i].data(), given[i].size()};
    flag = &changed_flag;
    flag_value = changed_value;
    file_name.fill('\0');
    std::copy(stem.begin(), stem.end(), file_name.begin());
    digits_at = stem.size();
    std::copy(extension.begin(), extension.end(), file_name.begin() + static_cast<std::ptrdiff_t>(digits_at + 2));
    directory_fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    static const bool registered = std::atexit(at_exit) == 0;
    (void)registered;
    armed = true;
}

Rescue::~Rescue() {
    armed = false;
    if (directory_fd >= 0) ::close(directory_fd);
    directory_fd = -1;
}

void write_rescue_file() {
    if (!armed || directory_fd < 0 || *flag != flag_value) return;
    const int saved_errno = errno;
    // No other signal ends the process half way through the file (a hang-up
    // comes as SIGHUP and as a failed read, one after the other), nor
    // between the claim below and the writing.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &before);
    if (written.test_and_set()) {
        ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
        errno = saved_errno;
        return;
    }
    for (int number = 0; number < 100; ++number) {
        file_name[digits_at] = static_cast<char>('0' + number / 10);
        file_name[digits_at + 1] = static_cast<char>('0' + number % 10);
        const int fd = ::openat(directory_fd, file_name.data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            break;
        }
        bool whole = true;
        for (std::size_t i = 0; i < part_count && whole; ++i) whole = write_all(fd, parts[i].data, parts[i].size);
        whole = ::fsync(fd) == 0 && whole;
        whole = ::close(fd) == 0 && whole;
        // A part of the work is no rescue: no file rather than a damaged one.
        if (!whole) ::unlinkat(directory_fd, file_name.data(), 0);
        break;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    errno = saved_errno;
}

}  // namespace pc
