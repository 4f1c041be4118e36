/*
 * Collects page records by number and lays them out as one byte vector. The add_page overloads all
 * end in add_raw_page, which stores the bytes; the other setters note a fixed offset, an index
 * value or a length. Layout waits for build(), so pages may be added in any sequence, but place_at
 * needs its page to exist already.
 */
#include "help_library_writer.hpp"

#include <algorithm>
#include <fstream>
#include <span>
#include <stdexcept>

#include "lib/bytes.hpp"

namespace harness {

namespace {

void check_number(int number) {
    if (number < 1 || number > HelpLibrary::pages)
        throw std::invalid_argument("help library page number must be 1 to 100, not " + std::to_string(number));
}

}  // namespace

HelpLibrary& HelpLibrary::add_page(int number, std::uint8_t row, std::uint8_t column, std::uint8_t width,
                                   std::uint8_t height, std::vector<Cell> cells) {
    // Multiplying as std::size_t keeps large rectangles exact. A zero width or height passes only
    // with no cells.
    if (cells.size() != std::size_t{width} * height)
        throw std::invalid_argument("page " + std::to_string(number) + ": " + std::to_string(cells.size()) +
                                    " cells for a rectangle of " + std::to_string(width) + " x " +
                                    std::to_string(height));
    std::vector<std::uint8_t> record{row, column, width, height};
    for (const Cell& cell : cells) {
        record.push_back(cell.character);
        record.push_back(cell.attribute);
    }
    return add_raw_page(number, std::move(record));
}

HelpLibrary& HelpLibrary::add_page(int number, std::uint8_t row, std::uint8_t column, std::uint8_t width,
                                   std::uint8_t height, Cell fill) {
    return add_page(number, row, column, width, height, std::vector<Cell>(std::size_t{width} * height, fill));
}

HelpLibrary& HelpLibrary::add_page(int number, std::uint8_t row, std::uint8_t column,
                                   const std::vector<std::string>& lines, std::uint8_t attribute) {
    std::size_t width = 0;
    for (const std::string& line : lines) width = std::max(width, line.size());
    // Both sizes go into single bytes; the casts below would turn 256 into 0.
    if (width > 0xFF || lines.size() > 0xFF)
        throw std::invalid_argument("page " + std::to_string(number) + ": text too big for a record");
    std::vector<Cell> cells;
    for (const std::string& line : lines)
        for (std::size_t c = 0; c < width; ++c)
            cells.push_back({c < line.size() ? static_cast<std::uint8_t>(line[c]) : std::uint8_t{' '}, attribute});
    return add_page(number, row, column, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(lines.size()),
                    std::move(cells));
}

HelpLibrary& HelpLibrary::add_raw_page(int number, std::vector<std::uint8_t> record) {
    check_number(number);
    // try_emplace leaves an existing entry alone, so a duplicate throws with the first record
    // still in place.
    if (!pages_.try_emplace(number, Page{std::move(record), std::nullopt, 0}).second)
        throw std::invalid_argument("help library page " + std::to_string(number) + " added twice");
    return *this;
}

HelpLibrary::Page& HelpLibrary::page(int number) {
    check_number(number);
    const auto it = pages_.find(number);
    if (it == pages_.end()) throw std::invalid_argument("help library has no page " + std::to_string(number));
    return it->second;
}

HelpLibrary& HelpLibrary::place_at(int number, std::size_t offset, std::uint8_t filler) {
    Page& p = page(number);
    p.offset = offset;
    p.filler = filler;
    return *this;
}

HelpLibrary& HelpLibrary::set_index_entry(int number, std::uint32_t value) {
    check_number(number);
    index_overrides_[number] = value;
    return *this;
}

HelpLibrary& HelpLibrary::truncate_at(std::size_t bytes) {
    length_ = bytes;
    return *this;
}

std::vector<std::uint8_t> HelpLibrary::build() const {
    std::vector<std::uint8_t> file(index_bytes, 0);  // entries of absent pages stay zero
    // Computed afresh on each call, since growing the file can move its storage and leave an older
    // span dangling. Page 2 maps to bytes 4 to 7.
    auto entry = [&file](int number) { return std::span<std::uint8_t>(file).subspan(4 * std::size_t(number - 1), 4); };
    // The map runs in ascending page number, so a placed page must start at or past the end of
    // every lower-numbered one.
    for (const auto& [number, p] : pages_) {
        if (p.offset) {
            if (*p.offset < file.size())
                throw std::invalid_argument("page " + std::to_string(number) + " placed at " +
                                            std::to_string(*p.offset) + ", over bytes already written");
            file.resize(*p.offset, p.filler);
        }
        // The size before the append is the record's start: an 80 x 25 page 1 goes in at 400 and
        // takes 4 + 4000 bytes, so page 2 gets 4404.
        svc::write_be(entry(number), static_cast<std::uint32_t>(file.size()));
        file.insert(file.end(), p.record.begin(), p.record.end());
    }
    // Overrides follow the real offsets so that they win; the records stay where they are.
    for (const auto& [number, value] : index_overrides_) svc::write_be(entry(number), value);
    // The cut comes last and may fall inside the index; the remaining entries keep offsets past
    // the new end.
    if (length_ && *length_ < file.size()) file.resize(*length_);
    return file;
}

void HelpLibrary::write(const std::filesystem::path& path) const {
    const std::vector<std::uint8_t> bytes = build();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a late write failure still shows in the state tested next.
    out.close();
    if (!out) throw std::runtime_error("cannot write help library " + path.string());
}

}  // namespace harness
