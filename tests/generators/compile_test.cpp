// What the modules generate compiles: the fixture form with every option, a
// form of numeric fields of more than 38 digits, and a few hundred random
// forms with random regions, each run headless through each module; every
// text file is checked line by line and every Working-Storage and Screen
// Section text is compiled by cobc.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "cobol_compiler.hpp"
#include "generators/core/generator_parameters.hpp"
#include "generators/screen_image/screen_image.hpp"
#include "generators/screen_section/screen_section.hpp"
#include "generators/window/window_file.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;

struct Module {
    const char* name;
    Entry entry;
    const char* own_extension;  // the build's own text output, or nothing
};

const Module modules[] = {
    {"ZARKE", screen_section::generator_entry, ".SS"},
    {"FENTAK", screen_image::generator_entry, nullptr},
    {"HOBLIN", window_file::generator_entry, nullptr},
};

std::string base_of(const TestForm& form) {
    std::string base;
    for (Byte b : form.screen_name) {
        if (b == ' ') break;
        base += static_cast<char>(b);
    }
    return base;
}

// Runs the form through the module with the key and adds what it wrote.
void generate(const Module& module, TestForm& form, const char* key, const std::string& label,
              std::vector<CobolProgram>& programs) {
    const std::string base = base_of(form);
    for (const auto& e : fs::directory_iterator(fs::current_path())) fs::remove_all(e.path());
    run_module(module.entry, form, key);
    CobolProgram program{label + " " + module.name + " " + key, "", ""};
    if (fs::exists(base + ".WSS")) program.working_storage = read_generated_text(base + ".WSS");
    if (module.own_extension != nullptr && fs::exists(base + module.own_extension)) {
        const std::string text = read_generated_text(base + module.own_extension);
        if (std::string_view(module.own_extension) == ".SS")
            program.screen_section = text;
        else
            program.working_storage += text;
    }
    programs.push_back(std::move(program));
    // The screen image file holds the region's cells.
    if (std::string_view(module.name) == "FENTAK" && std::string_view(key) != "F2") {
        const std::string sif = read_file(base + ".SIF");
        const gen::Region region = gen::ordered_region(form.region);
        const int top = region.top, left = region.left, bottom = region.bottom, right = region.right;
        std::string expected{static_cast<char>(top - 1), static_cast<char>(left - 1), static_cast<char>(right - left + 1),
                             static_cast<char>(bottom - top + 1)};
        for (int row = top; row <= bottom; ++row)
            for (int column = left; column <= right; ++column) {
                expected += static_cast<char>(form.text[static_cast<std::size_t>(TestForm::offset(row, column))]);
                expected += static_cast<char>(form.attributes[static_cast<std::size_t>(TestForm::offset(row, column))]);
            }
        EXPECT_EQ(sif, expected) << label << ": the .SIF is not the region's cells";
    }
}

TEST(GeneratedText, Compiles) {
    harness::TemporaryDirectory directory{"generators-compile"};
    std::vector<CobolProgram> programs;
    for (const Module& module : modules)
        for (const char* key : {"F2", "F3", "F4"}) {
            TestForm form = fixture_form();
            generate(module, form, key, "fixture", programs);
        }
    {
        // Numeric fields of more than 38 digits, with and without a point,
        // signed, and too long to show as painted.
        const auto times = [](int count, char c) { return std::string(static_cast<std::size_t>(count), c); };
        const std::string long_fields[] = {
            times(40, '9'), times(80, '9'), times(40, 'Z'), times(80, 'Z'),
            times(20, '9') + "." + times(20, '9'), times(20, 'Z') + "." + times(20, '9'),
            "9." + times(78, '9'), times(70, 'Z') + "." + times(9, '9'),
            "+" + times(39, '9'), "-" + times(79, 'Z'),
            "-" + times(19, '9') + "." + times(20, '9'), "$" + times(39, 'Z'),
        };
        TestForm form;
        int row = 1;
        for (const std::string& field : long_fields) form.picture(row++, 1, field);
        form.mark(1, 1, 25, 80);
        for (const Module& module : modules)
            for (const char* key : {"F2", "F3", "F4"}) {
                TestForm copy = form;
                generate(module, copy, key, "long fields", programs);
            }
    }
    std::mt19937 random(20261231);
    constexpr int random_forms = 300;
    const char* keys[] = {"F4", "F4", "F2", "F3"};
    for (int i = 0; i < random_forms; ++i) {
        TestForm form = random_form(random);
        for (const Module& module : modules) {
            TestForm copy = form;
            generate(module, copy, keys[i % 4], "random form " + std::to_string(i), programs);
        }
    }
    // The random forms reach what matters: fields in most runs.
    const auto with_fields = std::count_if(programs.begin(), programs.end(), [](const CobolProgram& p) {
        return p.working_storage.find("-SCREEN-DATA.") != std::string::npos;
    });
    EXPECT_GT(with_fields, static_cast<long>(programs.size() / 3));
    if (const char* keep = std::getenv("QUORVANE_KEEP_GENERATED"))
        for (std::size_t i = 0; i < programs.size(); ++i)
            std::ofstream(std::string(keep) + "/" + std::to_string(i) + ".txt", std::ios::binary)
                << programs[i].label << "\n" << programs[i].working_storage << programs[i].screen_section;
    const auto failures = compile_failures(programs);
    EXPECT_TRUE(failures.empty()) << failures.size() << " programs do not compile; the first:\n" << failures.front();
}

}  // namespace
}  // namespace generators_test
