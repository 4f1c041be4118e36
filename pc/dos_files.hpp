#pragma once
// The DOS file services over POSIX: names are byte strings as a DOS program
// passes them (without the terminating NUL), answers are DOS error codes.
//
// A DOS name is CP437; on the file system it is the same characters in UTF-8
// ("\x82T\x82.SCR" is the file "éTé.SCR").  A directory entry whose name is
// not valid UTF-8, or holds a character that CP437 lacks or a control
// character, has no DOS name: no search lists it, and no name reaches it.
// DOS names hold no control bytes (01h-1Fh, 7Fh): the services answer a
// name with one "path not found", as they answer a drive letter.
//
// DOS names are case-insensitive: where a name as given does not exist and
// exactly one entry of its directory matches it ignoring case, that entry is
// the one meant.  "\" separates directories as "/" does.  A name that starts
// with a drive letter ("C:") names no drive of this machine: the services
// that take a name answer "path not found" and touch nothing.
//
// A read-only file survives as on DOS: delete, create and open for writing
// refuse it with "access denied", for every user, root included.  A file is
// read-only when its owner may not write it, as the search reports it.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pc::dos {

// DOS error codes, as INT 21h reports them.
namespace error {
inline constexpr std::uint8_t none = 0;
inline constexpr std::uint8_t invalid_function = 1;
inline constexpr std::uint8_t file_not_found = 2;
inline constexpr std::uint8_t path_not_found = 3;
inline constexpr std::uint8_t too_many_open_files = 4;
inline constexpr std::uint8_t access_denied = 5;
inline constexpr std::uint8_t invalid_handle = 6;
inline constexpr std::uint8_t invalid_access_code = 12;
inline constexpr std::uint8_t not_same_device = 17;
inline constexpr std::uint8_t no_more_files = 18;
inline constexpr std::uint8_t write_fault = 29;
inline constexpr std::uint8_t read_fault = 30;
inline constexpr std::uint8_t disk_full = 39;
}  // namespace error

// Rename (function 56h): both names follow the case rule.  The file's data
// goes to disk before it takes its new name, and a file that already has the
// new name is replaced in the same step, so that a finished file can take the
// place of an old one with no moment where neither is there.  A directory of
// the new name is not replaced (access denied); names on two file systems are
// "not same device".
std::uint8_t rename_file(std::string_view from, std::string_view to);

// DOS file attribute bits.
namespace attribute {
inline constexpr std::uint8_t read_only = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t volume_label = 0x08;
inline constexpr std::uint8_t directory = 0x10;
inline constexpr std::uint8_t archive = 0x20;
}  // namespace attribute

// Access modes of open (function 3Dh).
namespace access {
inline constexpr std::uint8_t read = 0;
inline constexpr std::uint8_t write = 1;
inline constexpr std::uint8_t read_write = 2;
}  // namespace access

// Methods of seek (function 42h).
namespace seek_from {
inline constexpr std::uint8_t start = 0;
inline constexpr std::uint8_t current = 1;
inline constexpr std::uint8_t end = 2;
}  // namespace seek_from

// The path that a path of this machine (as host_name gives it) stands for,
// after the case rule.
std::string resolve_name(std::string_view name);

// The path of the name a DOS program gives, up to its NUL: in UTF-8, with
// "\" turned into "/"; nothing when it starts with a drive letter or holds
// a control byte.
std::optional<std::string> host_name(std::string_view name);

// The DOS name of a directory entry: its name in CP437; nothing when it has
// none that host_name() turns back into the entry's name (a control byte, a
// character CP437 lacks, a "\", a leading drive letter).
std::optional<std::string> dos_entry_name(std::string_view entry);

// Whether a file of this mode has the DOS read-only attribute.
bool read_only(unsigned mode);

// What a failed POSIX call was doing, for the error code it becomes: an I/O
// error is a write fault while writing and a read fault while reading.
enum class Transfer { none, read, write };

// The DOS error code for a POSIX errno.  ENOENT is "file not found" here; the
// services that take a name tell "path not found" apart themselves.
std::uint8_t error_code(int posix_error, Transfer transfer = Transfer::none);

// The open files of the process, under DOS handle numbers.  Handles 0 to 4
// belong to the standard devices and are never handed out.
class FileTable {
public:
    static constexpr std::uint16_t first_handle = 5;
    static constexpr std::uint16_t handle_count = 15;

    ~FileTable();
    void close_all();

    std::uint8_t create(std::string_view name, std::uint8_t attributes, std::uint16_t& handle);  // 3Ch
    std::uint8_t open(std::string_view name, std::uint8_t access_mode, std::uint16_t& handle);   // 3Dh
    std::uint8_t close(std::uint16_t handle);                                                    // 3Eh
    std::uint8_t read(std::uint16_t handle, std::span<std::uint8_t> buffer, std::uint16_t& done);       // 3Fh
    std::uint8_t write(std::uint16_t handle, std::span<const std::uint8_t> data, std::uint16_t& done);  // 40h
    std::uint8_t remove(std::string_view name);                                                  // 41h
    std::uint8_t seek(std::uint16_t handle, std::uint8_t method, std::int32_t offset,
                      std::uint32_t& position);                                                  // 42h
    std::size_t open_count() const;
    bool is_open(std::uint16_t handle) const { return descriptor(handle) >= 0; }

private:
    std::uint8_t adopt(int fd, std::uint16_t& handle);
    int descriptor(std::uint16_t handle) const;
    std::array<int, handle_count> fds_ = [] {
        std::array<int, handle_count> a{};
        a.fill(-1);
        return a;
    }();
};

// The DOS search record (the disk transfer area of find first and next):
// the state of a search, and the entry found last.
struct SearchRecord {
    // Found entry, as DOS fills it.
    std::uint8_t attributes = 0;
    std::uint16_t time = 0;   // DOS time: hours 15-11, minutes 10-5, seconds / 2 in 4-0
    std::uint16_t date = 0;   // DOS date: years since 1980 15-9, month 8-5, day 4-0
    std::uint32_t size = 0;
    std::array<std::uint8_t, 13> name{};  // NUL-terminated; bytes after the NUL untouched

    // Search state.
    struct Match {
        std::string name;
        std::uint8_t attributes;
        std::uint16_t time;
        std::uint16_t date;
        std::uint32_t size;
    };
    std::vector<Match> matches;
    std::size_t next = 0;
};

std::uint8_t find_first(SearchRecord& record, std::string_view spec, std::uint8_t search_attributes);  // 4Eh
std::uint8_t find_next(SearchRecord& record);                                                           // 4Fh

// True when a DOS wildcard pattern ("*.SCR", "A?C.*") matches a DOS name, ignoring case.
// Names that do not have the DOS shape (at most 8 characters, a dot, at most 3) never match.
bool wildcard_matches(std::string_view pattern, std::string_view name);

// The environment block: "NAME=value" strings each ended by a NUL, and one
// more NUL after the last, built from the process environment in CP437 (a
// variable that has no CP437 form is left out).
std::vector<std::uint8_t> environment_block();

}  // namespace pc::dos
