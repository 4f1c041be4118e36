#include "convert/old_form_file.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "lib/conversions.hpp"

namespace convert {
namespace {

constexpr Byte end_of_file_byte = 0x1A;

// The file's lines without their line ends; a final line end adds no line.
std::vector<std::span<const Byte>> lines_of(std::span<const Byte> file) {
    if (!file.empty() && file.back() == end_of_file_byte) file = file.first(file.size() - 1);
    std::vector<std::span<const Byte>> lines;
    while (!file.empty()) {
        const auto end = std::ranges::find(file, Byte{'\n'});
        std::size_t length = static_cast<std::size_t>(end - file.begin());
        const std::size_t next = std::min(length + 1, file.size());
        if (length > 0 && end != file.end() && file[length - 1] == '\r') --length;
        lines.push_back(file.first(length));
        file = file.subspan(next);
    }
    return lines;
}

bool hexadecimal_digit(Byte b) {
    return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'F') || (b >= 'a' && b <= 'f');
}

// The attribute of one digit pair.  The conversion routine reads upper-case
// digits only, so the pair is upper-cased first: "1f" is 1Fh, as written.
Byte attribute_of(Byte high, Byte low) {
    svc::HexCharacterField field{0, high, low};
    svc::OTH_UPPER_CASE(2, std::span<Byte>(field).subspan(1));
    svc::OTH_HEX_CONVERT(field);
    return field[0];
}

}  // namespace

std::variant<FormImage, NotAnOldForm> read_old_form(std::span<const Byte> file) {
    const auto lines = lines_of(file);
    if (lines.size() != 2) return NotAnOldForm{"it does not have two lines"};
    const std::span<const Byte> text = lines[0];
    const std::span<const Byte> digits = lines[1];
    if (text.size() > painter::layer_bytes) return NotAnOldForm{"its first line is longer than 2000 characters"};
    if (digits.size() != old_attribute_digits || !std::ranges::all_of(digits, hexadecimal_digit))
        return NotAnOldForm{"its second line is not 4000 hexadecimal digits"};

    FormImage form{};
    form.screen_text.fill(' ');
    std::ranges::copy(text, form.screen_text.begin());
    for (int cell = 0; cell < painter::layer_bytes; ++cell)
        form.screen_attributes[cell] = attribute_of(digits[2 * cell], digits[2 * cell + 1]);
    form.screen_pictures.fill(' ');
    form.screen_field_names.fill(' ');
    painter::field_name_count(form) = 0;
    return form;
}

}  // namespace convert
