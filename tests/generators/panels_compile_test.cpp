// What MIRDOL generates compiles: the Working-Storage text and the panel
// code of the fixture form, of a form of long and odd pictures, and of a
// few hundred random forms with random regions, each in a program that
// takes the Panels interface from the test's own copybook.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "cobol_compiler.hpp"
#include "generators/core/generator_parameters.hpp"
#include "generators/panels/panels.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;

void clear_directory() {
    for (const auto& e : fs::directory_iterator(fs::current_path())) fs::remove_all(e.path());
}

// Runs the form with F4, and now and then with F2 and then F3 apart, which
// must give the same panel code; adds the program of what was written.
void generate(TestForm& form, const std::string& label, bool apart, std::vector<CobolProgram>& programs) {
    const std::string base = gen::base_name(form.screen_name);
    clear_directory();
    run_module(panels::generator_entry, form, "F4");
    const std::string wss = read_generated_text(base + ".WSS");
    const std::string pds = read_generated_text(base + ".PDS");
    if (apart) {
        clear_directory();
        run_module(panels::generator_entry, form, "F2");
        EXPECT_EQ(read_file(base + ".WSS"), wss) << label;
        run_module(panels::generator_entry, form, "F3");
        EXPECT_EQ(read_file(base + ".PDS"), pds) << label;
    }
    programs.push_back(panel_program(label, wss, pds));
}

// Gives some fields names that the panel's own items or the Panels
// interface already take, and names at the cells that begin rows.
void name_like_the_panel(TestForm& form, std::mt19937& random) {
    const std::string base = gen::base_name(form.screen_name);
    const std::string names[] = {base + "-PANEL-DATA", base + "-PANEL-TEXT", "PPB-FUNCTION", "PANELS-PARAMETER-BLOCK",
                                 "PF-CREATE-PANEL", base + "-PANEL-LEN"};
    for (int i = 0; i < form.field_names[0] && i < 62; ++i)
        if (std::uniform_int_distribution<int>(0, 5)(random) == 0) {
            const std::size_t at = 16 + static_cast<std::size_t>(i) * 32;
            const std::string& name = names[std::uniform_int_distribution<std::size_t>(0, 5)(random)];
            for (std::size_t k = 0; k < 30; ++k) form.field_names[at + 2 + k] = k < name.size() ? static_cast<Byte>(name[k]) : ' ';
        }
    for (int row = 1; row <= 25 && form.field_names[0] < 62; row += 3)
        form.name_field(row, gen::ordered_region(form.region).left, "ROW-START-" + std::to_string(row));
}

TEST(PanelsText, Compiles) {
    harness::TemporaryDirectory directory{"panels-compile"};
    std::vector<CobolProgram> programs;
    {
        const int regions[][4] = {{1, 1, 9, 60}, {5, 10, 7, 45}, {1, 1, 25, 80}, {7, 60, 4, 40}, {6, 12, 6, 12}};
        for (const auto& r : regions) {
            TestForm form = fixture_form();
            form.mark(r[0], r[1], r[2], r[3]);
            generate(form, "fixture region " + std::to_string(r[0]) + "," + std::to_string(r[1]), true, programs);
        }
        TestForm blank("BLANK");
        generate(blank, "blank form", true, programs);
    }
    {
        // Long and odd painted pictures, runs across row ends, every picture
        // character and a few bytes the painter's repeat keys leave.
        const auto times = [](int count, char c) { return std::string(static_cast<std::size_t>(count), c); };
        const std::string painted[] = {
            times(80, '9'), times(80, 'Z'), times(21, 'Z'), times(22, 'Z'), times(37, 'Z'), times(38, '8'),
            "ZZ,ZZ9.99 +999.99 $$$9.99 .99 999CR ***9.99 -99.9 $$,$$9.99DB Z.ZZ",
            "9988 XXYY Z98 99Z8 B O C R D * , . + - $ ++ -- $$ ** ZZ +ZZ9CR 9..9",
            "99.99- 9B9B9 $ZZ9.99CR **.** $$$.$$ +++.++ Z,Z 9,,9 Xx9y \x01\x80 zz",
        };
        TestForm form("LONG");
        int row = 1;
        for (const std::string& p : painted) form.picture(row++, 1, p);
        form.picture(12, 75, "999999").picture(13, 1, "99").picture(14, 79, "XX").picture(15, 1, "YY");
        const int regions[][4] = {{1, 1, 25, 80}, {1, 1, 20, 40}, {1, 30, 15, 50}};
        for (const auto& r : regions) {
            TestForm copy = form;
            copy.mark(r[0], r[1], r[2], r[3]);
            generate(copy, "long pictures " + std::to_string(r[3]), false, programs);
        }
    }
    std::mt19937 random(20261231);
    constexpr int random_forms = 300;
    for (int i = 0; i < random_forms; ++i) {
        TestForm form = random_form(random);
        if (i % 2 == 0) name_like_the_panel(form, random);
        generate(form, "random form " + std::to_string(i), i % 5 == 0, programs);
    }
    // The random forms reach what matters: named and painted fields in most runs.
    const auto with_fields = std::count_if(programs.begin(), programs.end(), [](const CobolProgram& p) {
        return p.working_storage.find("-SD-") != std::string::npos;
    });
    EXPECT_GT(with_fields, static_cast<long>(programs.size() / 2));
    const auto failures = compile_failures(programs);
    EXPECT_TRUE(failures.empty()) << failures.size() << " programs do not compile; the first:\n" << failures.front();
}

}  // namespace
}  // namespace generators_test
