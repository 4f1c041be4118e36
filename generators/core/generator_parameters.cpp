/*
 * Turns the raw areas of a call into checked, typed views and derives the region and base name
 * from them. Nothing is copied except the four region bytes, so the caller's areas must outlive
 * the parameters.
 */
#include "generator_parameters.hpp"

#include <algorithm>
#include <utility>

#include "cobol_words.hpp"

namespace gen {

Region ordered_region(std::span<const Byte, region_bytes> r) {
    Region region{r[0], r[1], r[2], r[3]};
    // Swapping comes before clamping, and clamping keeps the order. Marks of top 20, left 70,
    // bottom 5, right 90 become rows 5 to 20 and columns 70 to 80; a 0 becomes 1.
    if (region.top > region.bottom) std::swap(region.top, region.bottom);
    if (region.left > region.right) std::swap(region.left, region.right);
    region.top = std::clamp(region.top, 1, form_rows);
    region.bottom = std::clamp(region.bottom, 1, form_rows);
    region.left = std::clamp(region.left, 1, form_columns);
    region.right = std::clamp(region.right, 1, form_columns);
    return region;
}

std::optional<GeneratorParameters> parameters_from(unsigned char* const* areas, int area_count) {
    if (areas == nullptr || area_count < parameter_count) return std::nullopt;
    // One null area refuses the whole call, since the spans built below carry no check of their
    // own.
    for (int i = 0; i < parameter_count; ++i)
        if (areas[i] == nullptr) return std::nullopt;
    return GeneratorParameters{
        std::span<const Byte, screen_name_bytes>(areas[0], screen_name_bytes),
        std::span<const Byte, layer_bytes>(areas[1], layer_bytes),
        std::span<const Byte, layer_bytes>(areas[2], layer_bytes),
        std::span<const Byte, layer_bytes>(areas[3], layer_bytes),
        std::span<const Byte, layer_bytes>(areas[4], layer_bytes),
        ordered_region(std::span<const Byte, region_bytes>(areas[5], region_bytes)),
    };
}

std::string base_name(std::span<const Byte, screen_name_bytes> screen_name) {
    std::string base;
    for (Byte b : screen_name) {
        // What follows the first blank is ignored: "AB CD" gives AB, and a leading blank gives an
        // empty name. A name filling all 8 bytes needs no blank.
        if (b == ' ') break;
        base.push_back(static_cast<char>(b));
    }
    return base;
}

BaseNameCheck check_base_name(std::string_view base) {
    if (base.empty()) return BaseNameCheck::empty;
    // Both characters pass the word test below, so they must be refused here as a first character.
    if (base.front() == '-' || base.front() == '_') return BaseNameCheck::unusable;
    return std::all_of(base.begin(), base.end(), is_word_character) ? BaseNameCheck::usable : BaseNameCheck::unusable;
}

}  // namespace gen
