// The page reader of screen library files.  The file is outside input: a page
// is drawn only when the file holds its whole record and the record's
// rectangle lies on the screen; otherwise nothing is drawn.

#include <array>
#include <limits>
#include <optional>

#include "dos_name.hpp"
#include "pc/machine.hpp"
#include "screen.hpp"

namespace svc {

namespace {

constexpr std::size_t index_bytes = 400;
constexpr std::size_t record_header_bytes = 4;
constexpr std::size_t record_bytes = record_header_bytes + screen_bytes;  // 4004
constexpr Byte last_page = 100;

// The page's record as read into the buffer, when it is whole and fits the screen.
bool record_is_drawable(std::span<const Byte> record) {
    if (record.size() < record_header_bytes) return false;
    const int row = record[0], column = record[1], width = record[2], height = record[3];
    if (width < 1 || width > 80 || height < 1 || height > 25) return false;
    if (row + height > 25 || column + width > 80) return false;
    return record.size() >= record_header_bytes + static_cast<std::size_t>(width) * height * 2;
}

// Reads page PAGE's record into buffer; the number of bytes read, or nothing
// when the index or the seek fails.
std::optional<std::uint16_t> read_page_record(pc::dos::FileTable& files, std::uint16_t handle, Byte page,
                                              std::array<Byte, record_bytes>& buffer) {
    std::uint16_t done = 0;
    if (files.read(handle, std::span(buffer).first(index_bytes), done) != 0 || done < index_bytes)
        return std::nullopt;
    // Page 1 lies directly behind the index, whatever its entry holds.
    if (page != 1) {
        const std::uint32_t offset = read_be(std::span(buffer).subspan((page - 1) * 4u, 4));
        if (offset > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return std::nullopt;
        std::uint32_t position = 0;
        if (files.seek(handle, pc::dos::seek_from::start, static_cast<std::int32_t>(offset), position) != 0)
            return std::nullopt;
    }
    if (files.read(handle, buffer, done) != 0) return std::nullopt;
    return done;
}

}  // namespace

ReturnCode SCR_DISPLAY_SIL_FILE(const FileName& file, Byte page) { return SCR_DISPLAY_SIL_FILE(detail::dos_name(file), page); }

ReturnCode SCR_DISPLAY_SIL_FILE(std::string_view path, Byte page) {
    auto& files = pc::machine().files;
    std::uint16_t handle = 0;
    if (files.open(path, pc::dos::access::read, handle) != 0) return sil_file_not_opened;

    std::array<Byte, record_bytes> buffer{};
    std::optional<std::uint16_t> done;
    if (page >= 1 && page <= last_page) done = read_page_record(files, handle, page, buffer);
    files.close(handle);

    if (!done) return sil_page_unreadable;
    const auto record = std::span<const Byte>(buffer).first(*done);
    if (!record_is_drawable(record)) return sil_page_unreadable;
    SCR_DISPLAY_WINDOW(record[0], record[1], record[2], record[3], record.subspan(record_header_bytes));
    return 0;
}

}  // namespace svc
