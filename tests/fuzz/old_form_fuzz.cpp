// DELVOTH's old-layout reader and the conversion of a directory: a file of
// any content is either left exactly as it was or replaced by the form its
// two lines describe, decoded here apart from the reader; nothing else
// appears in the directory.
//
// Input: the file OLD.SCR.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <variant>
#include <vector>

#include "convert/form_directory.hpp"
#include "convert/old_form_file.hpp"
#include "fuzz_support.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes content_of(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

int digit(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return c - 'a' + 10;
}

// The form file the reader's answer must be: the text, the attributes of
// the digit pairs, blank pictures, no field names.
void check_form(const painter::FormImage& form, std::span<const std::uint8_t> file) {
    std::size_t text_end = 0;
    while (text_end < file.size() && file[text_end] != '\n') ++text_end;
    std::size_t digits = text_end + 1;
    if (text_end > 0 && file[text_end - 1] == '\r') --text_end;
    if (text_end > 2000) fuzz::fail("a first line over 2000 characters was taken");
    for (std::size_t cell = 0; cell < 2000; ++cell) {
        const std::uint8_t text = cell < text_end ? file[cell] : ' ';
        if (form.screen_text[cell] != text) fuzz::fail("text differs from the first line");
        if (digits + 2 * cell + 1 >= file.size()) fuzz::fail("a short second line was taken");
        const int attribute = digit(file[digits + 2 * cell]) * 16 + digit(file[digits + 2 * cell + 1]);
        if (form.screen_attributes[cell] != attribute) fuzz::fail("an attribute differs from its digits");
        if (form.screen_pictures[cell] != ' ') fuzz::fail("a picture that was not painted");
        if (form.screen_field_names[cell] != (cell == 0 ? 0 : ' ')) fuzz::fail("a field name that was not given");
    }
}

Bytes form_file_of(const painter::FormImage& form) {
    Bytes bytes;
    for (const painter::Layer* layer :
         {&form.screen_text, &form.screen_attributes, &form.screen_pictures, &form.screen_field_names})
        bytes.insert(bytes.end(), layer->begin(), layer->end());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const auto read = convert::read_old_form(file);
    if (const auto* form = std::get_if<painter::FormImage>(&read)) check_form(*form, file);

    fuzz::fresh_directory();
    fuzz::write_file("OLD.SCR", file);
    const auto outcomes = convert::convert_form_files();
    if (outcomes.size() != 1) fuzz::fail("one file, one outcome");
    const Bytes after = content_of("OLD.SCR");
    const bool converted = outcomes[0].outcome == convert::Outcome::converted;
    if (converted != std::holds_alternative<painter::FormImage>(read))
        fuzz::fail("converted is not what the reader says");
    if (converted && after != form_file_of(std::get<painter::FormImage>(read))) fuzz::fail("converted to another form");
    if (!converted && after != Bytes(file.begin(), file.end())) fuzz::fail("a file left alone was changed");
    if (std::distance(fs::directory_iterator("."), fs::directory_iterator()) != 1) fuzz::fail("a file was left behind");
    return 0;
}
