#pragma once
// A form painted for a generator test: the six areas a module is called
// with, filled cell by cell, and what the tests do with a module's output.

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace generators_test {

using Byte = std::uint8_t;
using Entry = int (*)(unsigned char* const*, int);

struct TestForm {
    std::array<Byte, 8> screen_name{};
    std::array<Byte, 2000> text{}, attributes{}, pictures{}, field_names{};
    std::array<Byte, 4> region{1, 1, 25, 80};

    explicit TestForm(std::string_view name = "DEMO");

    static int offset(int row, int column) { return (row - 1) * 80 + (column - 1); }
    TestForm& paint(int row, int column, std::string_view characters, Byte attribute);
    TestForm& picture(int row, int column, std::string_view characters);
    TestForm& name_field(int row, int column, std::string_view name);
    TestForm& mark(int top, int left, int bottom, int right);
    TestForm& rename(std::string_view name);

    std::array<unsigned char*, 6> areas();
};

// Plays the script into a fresh headless PC and calls the entry with the
// form; fails the test if the module did not take every key.
void run_module(Entry entry, TestForm& form, std::string_view script);

std::string read_file(const std::filesystem::path& path);
// The names in the current directory, sorted.
std::vector<std::string> directory_entries();

// The faults of a generated text file: records ended by CR LF and nothing
// after the last, numbers 000100, 000200, ... in columns 1-6, column 7
// blank, no trailing blank, no text past column 72; a blank line holds its
// number alone.  Empty when sound.
std::vector<std::string> text_file_faults(std::string_view bytes);

// Reads a generated text file and checks it with text_file_faults.
std::string read_generated_text(const std::filesystem::path& path);

// Checks the echo of a run that wrote these records: the last three on
// screen rows 21-23, row 24 blank, all four rows yellow on black.
void expect_echo_of(const std::vector<std::string>& written);



// The form the golden files are made from: text in several attributes,
// named and unnamed fields of every picture kind, twins and a field with
// its point in front, an apostrophe in the text.  Region rows 1-9, columns 1-60.
TestForm fixture_form();

// The records of a generated text file, without CR LF.
std::vector<std::string> records(std::string_view bytes);

// Compares bytes with the golden file of that name; with
// QUORVANE_UPDATE_GOLDEN set, writes the golden file instead.
void expect_golden(const std::string& golden_name, const std::string& bytes);



// A form of random text, attributes, pictures and names, with a random
// region (corners in any order, now and then outside the form).
TestForm random_form(std::mt19937& random);

}  // namespace generators_test
