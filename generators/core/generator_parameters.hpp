#pragma once
// The six areas a generator module is called with, and what every writer
// derives from them: the marked region in order and the base name.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lib/areas.hpp"

namespace gen {

using svc::Byte;

inline constexpr int form_rows = 25;
inline constexpr int form_columns = 80;
inline constexpr int layer_bytes = form_rows * form_columns;
inline constexpr int screen_name_bytes = 8;
inline constexpr int region_bytes = 4;
inline constexpr int parameter_count = 6;

// A rectangle of form cells, 1-based, top <= bottom and left <= right.
struct Region {
    int top = 1, left = 1, bottom = 1, right = 1;
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    bool operator==(const Region&) const = default;
};

// GENERATE-REGION as marked (top, left, bottom, right), put in order and
// kept inside the form: corners marked the wrong way round are swapped, and
// a row or column outside the form is taken as the nearest one inside it.
Region ordered_region(std::span<const Byte, region_bytes> generate_region);

// GENERATOR-PARAMETERS, read only.
struct GeneratorParameters {
    std::span<const Byte, screen_name_bytes> screen_name;
    std::span<const Byte, layer_bytes> screen_text;
    std::span<const Byte, layer_bytes> screen_attributes;
    std::span<const Byte, layer_bytes> screen_pictures;
    std::span<const Byte, layer_bytes> screen_field_names;
    Region region;

    static constexpr int offset(int row, int column) { return (row - 1) * form_columns + (column - 1); }
    Byte text(int row, int column) const { return screen_text[offset(row, column)]; }
    Byte attribute(int row, int column) const { return screen_attributes[offset(row, column)]; }
    Byte picture(int row, int column) const { return screen_pictures[offset(row, column)]; }
};

// The areas of a call; nothing when fewer than six came or one is missing.
std::optional<GeneratorParameters> parameters_from(unsigned char* const* areas, int area_count);

// SCREEN-NAME up to its first blank, at most 8 characters, possibly empty.
std::string base_name(std::span<const Byte, screen_name_bytes> screen_name);

// Whether a base name can begin every generated file and data name: it must
// not be empty, must begin with a letter or digit and hold only letters,
// digits, hyphens and underscores.
enum class BaseNameCheck { usable, empty, unusable };
BaseNameCheck check_base_name(std::string_view base);

}  // namespace gen
