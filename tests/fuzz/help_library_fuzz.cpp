// The help library reader: a library of any content draws each page inside
// the page's own rectangle and nowhere else, or draws nothing.
//
// Input: the library file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "fuzz_support.hpp"
#include "lib/files.hpp"
#include "lib/screen.hpp"
#include "pc/machine.hpp"

namespace {

constexpr std::size_t index_bytes = 400;
constexpr std::size_t header_bytes = 4;

std::uint32_t read_be32(std::span<const std::uint8_t> b) {
    // The high byte comes first: 00 00 01 90 gives 400.
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

struct Rectangle {
    int row = 0, column = 0, width = 0, height = 0;
    // The right and bottom edges are exclusive, so a rectangle of zeros holds no cell.
    bool holds(int r, int c) const { return r >= row && r < row + height && c >= column && c < column + width; }
};

// Where the page's record says it goes, read apart from the reader.
Rectangle page_rectangle(std::span<const std::uint8_t> file, int page) {
    if (file.size() < index_bytes) return {};
    // Page 1 follows the index directly; a later page has its offset in entry page - 1, so page 2
    // reads bytes 4 to 7. The sum in the next check is 64 bits wide and cannot wrap for an offset
    // near FFFFFFFFh.
    const std::uint64_t at = page == 1 ? index_bytes : read_be32(file.subspan((page - 1) * 4, 4));
    if (at + header_bytes > file.size()) return {};
    const auto h = file.subspan(at, header_bytes);
    return {h[0], h[1], h[2], h[3]};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_directory();
    const std::span<const std::uint8_t> file(data, size);
    fuzz::write_file("SORNEKA.SIL", file);
    fuzz::run_with_keys({}, [file] {
        auto video = pc::machine().video.segment(pc::colour_segment);
        // The index has room for 100 entries of 4 bytes; 0 and 101 try the numbers just outside.
        for (int page = 0; page <= 101; ++page) {
            std::array<std::uint8_t, pc::video_page_bytes> before;
            // The pattern shifts with the page, so cells left from the page before do not pass as
            // untouched.
            for (std::size_t i = 0; i < before.size(); ++i) before[i] = static_cast<std::uint8_t>(i * 7 + page);
            std::copy(before.begin(), before.end(), video.begin());
            const svc::ReturnCode drawn = svc::SCR_DISPLAY_SIL_FILE(svc::file_name("SORNEKA.SIL"), static_cast<svc::Byte>(page));
            // A page that was not drawn gets the empty rectangle, and then the whole screen must
            // be unchanged.
            const Rectangle rectangle = drawn == 0 ? page_rectangle(file, page) : Rectangle{};
            // Also catches a page reported as drawn though its record lies outside the file.
            if (drawn == 0 && (rectangle.width == 0 || rectangle.height == 0))
                fuzz::fail("page " + std::to_string(page) + " drawn without a rectangle");
            for (int r = 0; r < pc::screen_rows; ++r)
                for (int c = 0; c < pc::screen_columns; ++c) {
                    // A cell is two bytes, character and attribute, and both are compared.
                    const std::size_t cell = static_cast<std::size_t>(r * pc::screen_columns + c) * 2;
                    if (rectangle.holds(r, c)) continue;
                    if (video[cell] != before[cell] || video[cell + 1] != before[cell + 1])
                        fuzz::fail("page " + std::to_string(page) + " drawn outside its rectangle at " +
                                   std::to_string(r) + "," + std::to_string(c));
                }
        }
    });
    return 0;
}
