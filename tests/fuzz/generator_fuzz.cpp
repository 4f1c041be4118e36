// A generator module on a random form, region and name, with random keys
// for its option line: the painter's areas are as they were afterwards, and
// every text file it wrote is as generated text must be (each line ended by
// CR LF, no trailing blanks, no end-of-file byte).  Built once for each
// module, whose entry is MODULE_ENTRY.
//
// Input: the areas in the order of the call, SCREEN-NAME (8 bytes), the
// four layers (2000 each) and GENERATE-REGION (4), then the keys; a short
// input is padded with zeros.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "fuzz_support.hpp"
#include "pc/program_entry.hpp"

extern "C" int MODULE_ENTRY(unsigned char* const* areas, int area_count);

namespace {

constexpr std::array<std::size_t, 6> area_bytes = {8, 2000, 2000, 2000, 2000, 4};
// The files no text rules hold for: the screen image and the form.
constexpr std::array<std::string_view, 2> binary_extensions = {".SIF", ".SCR"};

void check_text_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const std::string name = path.filename().string();
    if (!text.empty() && (text.size() < 2 || text.substr(text.size() - 2) != "\r\n"))
        fuzz::fail(name + " does not end with CR LF");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) fuzz::fail(name + " has a line without CR LF");
        const std::string_view line(text.data() + at, end - at);
        if (line.find_first_of("\r\n\x1a") != std::string_view::npos) fuzz::fail(name + " has a stray CR, LF or 1Ah");
        if (!line.empty() && line.back() == ' ') fuzz::fail(name + " has a line with trailing blanks");
        at = end + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::fresh_directory();
    std::array<std::vector<unsigned char>, area_bytes.size()> areas;
    std::size_t at = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        areas[i].assign(area_bytes[i], 0);
        const std::size_t n = std::min(area_bytes[i], size > at ? size - at : 0);
        std::copy_n(data + at, n, areas[i].begin());
        at += area_bytes[i];
    }
    const auto before = areas;
    std::array<unsigned char*, area_bytes.size()> pointers{};
    for (std::size_t i = 0; i < areas.size(); ++i) pointers[i] = areas[i].data();

    const std::size_t keys_at = std::min(size, at);
    fuzz::run_with_keys(fuzz::keys_from(std::span(data + keys_at, size - keys_at)),
                        [&pointers] { MODULE_ENTRY(pointers.data(), static_cast<int>(pointers.size())); });

    if (areas != before) fuzz::fail("the module changed the painter's areas");
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string extension = entry.path().extension().string();
        if (std::ranges::find(binary_extensions, extension) == binary_extensions.end()) check_text_file(entry.path());
    }
    return 0;
}
