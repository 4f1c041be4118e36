#pragma once
// Screen library files for tests, in the layout the help viewer reads:
//
//   0      400 bytes  index: 100 entries, 4-byte big-endian offsets from the
//                     start of the file; entry n (at 4 * (n - 1)) is page n's
//   400    page 1's screen record, directly behind the index
//   ...    the other pages' records, in page order
//
//   record: row, column, width, height (1 byte each, row and column 0-based),
//           then width * height pairs of character and attribute, row after row.
//
// Nothing is checked against the screen, so a test can give a record a
// rectangle that leaves it; the malformed-file knobs below do the rest.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace harness {

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;
    bool operator==(const Cell&) const = default;
};

class HelpLibrary {
public:
    static constexpr int pages = 100;
    static constexpr std::size_t index_bytes = 400;

    // Page `number` (1 to 100) at (row, column), width x height cells given row
    // after row.  Throws std::invalid_argument when the cells do not fill the
    // rectangle or the page is already there.
    HelpLibrary& add_page(int number, std::uint8_t row, std::uint8_t column, std::uint8_t width,
                          std::uint8_t height, std::vector<Cell> cells);
    // Every cell the same.
    HelpLibrary& add_page(int number, std::uint8_t row, std::uint8_t column, std::uint8_t width,
                          std::uint8_t height, Cell fill);
    // Lines of CP437 text in one attribute: as wide as the longest line, one
    // row per line, shorter lines padded with blanks.
    HelpLibrary& add_page(int number, std::uint8_t row, std::uint8_t column,
                          const std::vector<std::string>& lines, std::uint8_t attribute);
    // Any bytes at all as page `number`'s record, its four header bytes included.
    HelpLibrary& add_raw_page(int number, std::vector<std::uint8_t> record);

    // Page `number`'s record starts at this file offset instead of right
    // behind the one before; the bytes between hold `filler`.  Throws from
    // build() if that would overlap what comes before.
    HelpLibrary& place_at(int number, std::size_t offset, std::uint8_t filler = 0xEE);
    // Index entry `number` holds `value`, whatever the pages are.
    HelpLibrary& set_index_entry(int number, std::uint32_t value);
    // The file ends after `bytes` bytes (if it is longer).
    HelpLibrary& truncate_at(std::size_t bytes);

    std::vector<std::uint8_t> build() const;
    void write(const std::filesystem::path& path) const;  // throws std::runtime_error

private:
    struct Page {
        std::vector<std::uint8_t> record;
        std::optional<std::size_t> offset;
        std::uint8_t filler = 0;
    };
    Page& page(int number);

    std::map<int, Page> pages_;
    std::map<int, std::uint32_t> index_overrides_;
    std::optional<std::size_t> length_;
};

}  // namespace harness
