// The DOS handle services (3Ch to 42h) and rename (56h) over POSIX descriptors.
//
// A DOS program gets our own handle numbers, never raw descriptors, so that it
// cannot close or write the terminal the front end draws on.

#include "dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "cp437.hpp"

namespace pc::dos {

namespace {

constexpr std::size_t largest_transfer = 0xFFFF;  // CX of functions 3Fh and 40h

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return ascii_upper(x) == ascii_upper(y); });
}

// The directory part of a path with its '/', and the last component.
std::pair<std::string_view, std::string_view> split_path(std::string_view path) {
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The error of a service that took a name: a name whose directory is missing
// is "path not found", as DOS tells it from "file not found".
std::uint8_t name_error(int posix_error, const std::string& path) {
    if (posix_error == ENOTDIR) return error::path_not_found;
    if (posix_error != ENOENT) return error_code(posix_error);
    const auto directory = split_path(path).first;
    if (directory.empty()) return error::file_not_found;
    struct stat st {};
    const bool exists = ::stat(std::string(directory).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return exists ? error::file_not_found : error::path_not_found;
}

// What a service does with a read-only file it opens.
enum class ReadOnly { allowed, refused };

// Opens path without waiting on a FIFO or device, and keeps the descriptor
// only when it is a regular file, and not a read-only one where those are
// refused.  Returns the descriptor or -(DOS error).
int open_regular_file(const std::string& path, int flags, mode_t mode, ReadOnly read_only_file) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -name_error(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        (read_only_file == ReadOnly::refused && read_only(st.st_mode))) {
        ::close(fd);
        return -error::access_denied;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool starts_with_drive(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

// A byte a DOS name may hold: any but the control bytes.  Each stands for
// its CP437 character, which the file system's name holds in UTF-8.
bool name_byte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != 0x7F;
}

}  // namespace

std::string resolve_name(std::string_view name) {
    name = name.substr(0, name.find('\0'));
    std::string given(name);
    struct stat st {};
    if (::lstat(given.c_str(), &st) == 0) return given;

    const auto [directory, last] = split_path(name);
    if (last.empty()) return given;
    DIR* dir = ::opendir(directory.empty() ? "." : std::string(directory).c_str());
    if (dir == nullptr) return given;
    std::string found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (equal_ignoring_case(entry->d_name, last)) {
            ++matches;
            found = entry->d_name;
        }
    }
    ::closedir(dir);
    return matches == 1 ? std::string(directory) + found : given;
}

std::optional<std::string> host_name(std::string_view name) {
    name = name.substr(0, name.find('\0'));
    if (starts_with_drive(name) || !std::ranges::all_of(name, name_byte)) return std::nullopt;
    std::string path = cp437_to_utf8(name);
    std::ranges::replace(path, '\\', '/');
    return path;
}

std::optional<std::string> dos_entry_name(std::string_view entry) {
    std::optional<std::string> name = cp437_from_utf8(entry);
    if (!name) return std::nullopt;
    // Only a name that leads back to this entry: none with a control byte,
    // and none that a "\" or a drive letter would send elsewhere.
    const std::optional<std::string> path = host_name(*name);
    if (!path || *path != entry) return std::nullopt;
    return name;
}

bool read_only(unsigned mode) {
    // The owner's write bit rather than access(W_OK): root may write
    // anything, and a file should not change its attribute with the user.
    return (mode & S_IWUSR) == 0;
}

std::uint8_t rename_file(std::string_view from, std::string_view to) {
    const std::optional<std::string> from_name = host_name(from);
    const std::optional<std::string> to_name = host_name(to);
    if (!from_name || !to_name) return error::path_not_found;
    const std::string source = resolve_name(*from_name);
    const std::string target = resolve_name(*to_name);
    int fd;
    do {
        fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return name_error(errno, source);
    const bool flushed = ::fsync(fd) == 0;
    const int flush_error = errno;
    ::close(fd);
    if (!flushed) return error_code(flush_error, Transfer::write);
    if (std::rename(source.c_str(), target.c_str()) == 0) return error::none;
    if (errno == EXDEV) return error::not_same_device;
    return errno == ENOENT ? name_error(errno, target) : error_code(errno);
}

std::uint8_t error_code(int posix_error, Transfer transfer) {
    switch (posix_error) {
    case ENOENT:
        return error::file_not_found;
    case ENOTDIR:
        return error::path_not_found;
    case EMFILE:
    case ENFILE:
        return error::too_many_open_files;
    case EBADF:  // a handle we hold, used against its access mode
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return error::access_denied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return error::disk_full;
    case EIO:
        if (transfer == Transfer::write) return error::write_fault;
        if (transfer == Transfer::read) return error::read_fault;
        return error::access_denied;
    default:
        return error::access_denied;
    }
}

FileTable::~FileTable() { close_all(); }

void FileTable::close_all() {
    for (int& fd : fds_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

std::size_t FileTable::open_count() const {
    return static_cast<std::size_t>(std::ranges::count_if(fds_, [](int fd) { return fd >= 0; }));
}

int FileTable::descriptor(std::uint16_t handle) const {
    if (handle < first_handle || handle >= first_handle + handle_count) return -1;
    return fds_[handle - first_handle];
}

std::uint8_t FileTable::adopt(int fd, std::uint16_t& handle) {
    const auto free = std::ranges::find(fds_, -1);
    if (free == fds_.end()) {
        ::close(fd);
        return error::too_many_open_files;
    }
    *free = fd;
    handle = static_cast<std::uint16_t>(first_handle + (free - fds_.begin()));
    return error::none;
}

std::uint8_t FileTable::create(std::string_view name, std::uint8_t attributes, std::uint16_t& handle) {
    // A full table must not cost the caller the contents of an existing file.
    if (open_count() == handle_count) return error::too_many_open_files;
    const std::optional<std::string> dos_name = host_name(name);
    if (!dos_name) return error::path_not_found;
    const std::string path = resolve_name(*dos_name);
    // An existing file is emptied only once it is known not to be read-only.
    int fd = open_regular_file(path, O_RDWR, 0, ReadOnly::refused);
    if (fd >= 0) {
        if (::ftruncate(fd, 0) != 0) {
            const int truncate_error = errno;
            ::close(fd);
            return error_code(truncate_error, Transfer::write);
        }
        return adopt(fd, handle);
    }
    if (fd != -error::file_not_found) return static_cast<std::uint8_t>(-fd);
    // A new file.  Only the read-only bit means anything here; as on DOS, the
    // new handle may still write the file it just made read-only.
    const mode_t mode = (attributes & attribute::read_only) != 0 ? 0444 : 0666;
    fd = open_regular_file(path, O_RDWR | O_CREAT | O_TRUNC, mode, ReadOnly::allowed);
    if (fd < 0) return static_cast<std::uint8_t>(-fd);
    return adopt(fd, handle);
}

std::uint8_t FileTable::open(std::string_view name, std::uint8_t access_mode, std::uint16_t& handle) {
    // Bits 4 to 7 carry the sharing mode and the inherit flag, which mean
    // nothing to a machine that runs one program at a time.
    int flags;
    switch (access_mode & 0x0F) {
    case access::read:
        flags = O_RDONLY;
        break;
    case access::write:
        flags = O_WRONLY;
        break;
    case access::read_write:
        flags = O_RDWR;
        break;
    default:
        return error::invalid_access_code;
    }
    if (open_count() == handle_count) return error::too_many_open_files;
    const std::optional<std::string> dos_name = host_name(name);
    if (!dos_name) return error::path_not_found;
    const int fd = open_regular_file(resolve_name(*dos_name), flags, 0,
                                     flags == O_RDONLY ? ReadOnly::allowed : ReadOnly::refused);
    if (fd < 0) return static_cast<std::uint8_t>(-fd);
    return adopt(fd, handle);
}

std::uint8_t FileTable::close(std::uint16_t handle) {
    const int fd = descriptor(handle);
    if (fd < 0) return error::invalid_handle;
    fds_[handle - first_handle] = -1;
    // The descriptor is gone even when close fails; what it reports is a
    // write that did not reach the disk.
    return ::close(fd) == 0 ? error::none : error_code(errno, Transfer::write);
}

std::uint8_t FileTable::read(std::uint16_t handle, std::span<std::uint8_t> buffer, std::uint16_t& done) {
    done = 0;
    const int fd = descriptor(handle);
    if (fd < 0) return error::invalid_handle;
    buffer = buffer.first(std::min(buffer.size(), largest_transfer));
    std::size_t got = 0;
    while (got < buffer.size()) {
        const ssize_t n = ::read(fd, buffer.data() + got, buffer.size() - got);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Bytes already read are delivered; the error shows on the next call.
            if (got > 0) break;
            return error_code(errno, Transfer::read);
        }
        got += static_cast<std::size_t>(n);
    }
    done = static_cast<std::uint16_t>(got);
    return error::none;
}

std::uint8_t FileTable::write(std::uint16_t handle, std::span<const std::uint8_t> data, std::uint16_t& done) {
    done = 0;
    const int fd = descriptor(handle);
    if (fd < 0) return error::invalid_handle;
    data = data.first(std::min(data.size(), largest_transfer));
    std::size_t put = 0;
    std::uint8_t status = error::none;
    while (put < data.size()) {
        const ssize_t n = ::write(fd, data.data() + put, data.size() - put);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            status = error_code(errno, Transfer::write);
            break;
        }
        if (n == 0) {  // a regular file that takes nothing more is full
            status = error::disk_full;
            break;
        }
        put += static_cast<std::size_t>(n);
    }
    done = static_cast<std::uint16_t>(put);
    return status;
}

std::uint8_t FileTable::remove(std::string_view name) {
    const std::optional<std::string> dos_name = host_name(name);
    if (!dos_name) return error::path_not_found;
    const std::string path = resolve_name(*dos_name);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && read_only(st.st_mode)) return error::access_denied;
    return ::unlink(path.c_str()) == 0 ? error::none : name_error(errno, path);
}

std::uint8_t FileTable::seek(std::uint16_t handle, std::uint8_t method, std::int32_t offset,
                             std::uint32_t& position) {
    const int fd = descriptor(handle);
    if (fd < 0) return error::invalid_handle;
    int whence;
    switch (method) {
    case seek_from::start:
        whence = SEEK_SET;
        break;
    case seek_from::current:
        whence = SEEK_CUR;
        break;
    case seek_from::end:
        whence = SEEK_END;
        break;
    default:
        return error::invalid_function;
    }
    // DOS would let the pointer go before the start of the file; POSIX
    // refuses, and so do we (access denied, as for any other refusal).
    const off_t at = ::lseek(fd, offset, whence);
    if (at < 0) return error_code(errno);
    position = static_cast<std::uint32_t>(at);
    return error::none;
}

}  // namespace pc::dos
