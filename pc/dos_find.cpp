// Find first and find next (4Eh, 4Fh) over a POSIX directory.
//
// Matching follows the FCB rules of DOS: a name and a pattern are each laid
// out as 8 + 3 characters padded with blanks, '*' fills the rest of its part
// with '?', and '?' matches any character, the blank padding included.  A
// search sees only names of the 8.3 shape: a base of one to eight characters,
// at most one dot, an extension of at most three, and no '*' or '?' (which
// would act as wildcards in the name).  The other characters of a name are
// not checked, so a name with a blank or a '+' is seen.  The shape is that of
// the DOS name, in CP437 characters: an entry with no DOS name is not seen.

#include "dos_files.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>

namespace pc::dos {

namespace {

using Fcb = std::array<char, 11>;

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool has_dos_shape(std::string_view name) {
    const auto dot = name.find('.');
    const auto base = name.substr(0, dot);
    const auto extension = dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
    return !base.empty() && base.size() <= 8 && extension.find('.') == std::string_view::npos &&
           extension.size() <= 3 && name.find_first_of("*?") == std::string_view::npos;
}

// One part of a name or pattern into its blank-padded field.
void lay_out(std::string_view part, std::span<char> field) {
    std::ranges::fill(field, ' ');
    for (std::size_t i = 0; i < field.size() && i < part.size(); ++i) {
        if (part[i] == '*') {
            std::fill(field.begin() + static_cast<std::ptrdiff_t>(i), field.end(), '?');
            return;
        }
        field[i] = ascii_upper(part[i]);
    }
}

Fcb fcb_form(std::string_view text) {
    Fcb fcb{};
    const auto dot = text.find('.');
    lay_out(text.substr(0, dot), std::span(fcb).first(8));
    lay_out(dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1), std::span(fcb).last(3));
    return fcb;
}

std::uint8_t attributes_of(const struct stat& st) {
    std::uint8_t bits = 0;
    if (read_only(st.st_mode)) bits |= attribute::read_only;
    if (S_ISDIR(st.st_mode))
        bits |= attribute::directory;
    else if (S_ISREG(st.st_mode))
        bits |= attribute::archive;
    else
        bits |= attribute::system;
    return bits;
}

struct DosStamp {
    std::uint16_t date;
    std::uint16_t time;
};

// A modification time in local time as DOS date and time words, held to the
// years that DOS can express (1980 to 2107).
DosStamp dos_stamp(std::time_t mtime) {
    constexpr DosStamp earliest{(1 << 5) | 1, 0};
    constexpr DosStamp latest{(127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29};
    std::tm tm{};
    if (::localtime_r(&mtime, &tm) == nullptr) return mtime < 0 ? earliest : latest;
    const int year = tm.tm_year + 1900;
    if (year < 1980) return earliest;
    if (year > 2107) return latest;
    const int second = std::min(tm.tm_sec, 59);  // a leap second
    return {static_cast<std::uint16_t>(((year - 1980) << 9) | ((tm.tm_mon + 1) << 5) | tm.tm_mday),
            static_cast<std::uint16_t>((tm.tm_hour << 11) | (tm.tm_min << 5) | (second / 2))};
}

}  // namespace

bool wildcard_matches(std::string_view pattern, std::string_view name) {
    if (!has_dos_shape(name)) return false;
    const Fcb want = fcb_form(pattern);
    const Fcb have = fcb_form(name);
    for (std::size_t i = 0; i < want.size(); ++i)
        if (want[i] != '?' && want[i] != have[i]) return false;
    return true;
}

std::uint8_t find_first(SearchRecord& record, std::string_view spec, std::uint8_t search_attributes) {
    record.matches.clear();
    record.next = 0;
    const std::optional<std::string> host_spec = host_name(spec);
    if (!host_spec) return error::path_not_found;

    // A volume label search: this machine's disks have none.
    if (search_attributes == attribute::volume_label) return error::no_more_files;

    // The pattern is matched as the program gave it, against DOS names.
    const std::string_view dos_spec = spec.substr(0, spec.find('\0'));
    const std::string_view pattern = dos_spec.substr(dos_spec.find_last_of("/\\") + 1);
    const std::string_view path = *host_spec;
    const auto slash = path.rfind('/');
    std::string directory = ".";
    if (slash == 0)
        directory = "/";
    else if (slash != std::string_view::npos)
        directory = resolve_name(path.substr(0, slash));

    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return errno == ENOENT || errno == ENOTDIR ? error::path_not_found : error_code(errno);

    // System and directory entries only when the search asks for them.  No
    // entry is hidden: a name that starts with a dot (".", ".." among them)
    // has no 8.3 shape and is never matched.
    constexpr std::uint8_t special = attribute::system | attribute::directory;
    const int dir_fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::optional<std::string> name = dos_entry_name(entry->d_name);
        if (!name || !wildcard_matches(pattern, *name)) continue;
        struct stat st {};
        // A dangling link is still an entry: lstat shows it, as a system file.
        if (::fstatat(dir_fd, entry->d_name, &st, 0) != 0 &&
            ::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const std::uint8_t bits = attributes_of(st);
        if ((bits & special & ~search_attributes) != 0) continue;

        const DosStamp stamp = dos_stamp(st.st_mtim.tv_sec);
        // DOS gives a directory no size.
        const auto size = S_ISDIR(st.st_mode) ? 0 : std::min<std::uintmax_t>(
                                                       static_cast<std::uintmax_t>(st.st_size),
                                                       std::numeric_limits<std::uint32_t>::max());
        record.matches.push_back({*name, bits, stamp.time, stamp.date, static_cast<std::uint32_t>(size)});
    }
    ::closedir(dir);

    std::ranges::sort(record.matches, {}, &SearchRecord::Match::name);
    return find_next(record);
}

std::uint8_t find_next(SearchRecord& record) {
    if (record.next >= record.matches.size()) return error::no_more_files;
    const SearchRecord::Match& match = record.matches[record.next++];
    record.attributes = match.attributes;
    record.time = match.time;
    record.date = match.date;
    record.size = match.size;
    // Only the name and its NUL, held to the field: the bytes after it stay
    // as they were.
    const std::size_t length = std::min(match.name.size(), record.name.size() - 1);
    std::copy_n(match.name.begin(), length, record.name.begin());
    record.name[length] = 0;
    return error::none;
}

}  // namespace pc::dos
