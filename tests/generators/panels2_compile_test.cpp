// What MIRDOL2 generates compiles: seeded random forms with marks among
// their text, forms that push the analysis to its limits, and forms of long
// and clashing field names, each run headless in both units; every .WSS is
// checked line by line and compiled by cobc.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "cobol_compiler.hpp"
#include "generators/core/generator_parameters.hpp"
#include "generators/panels2/panels2.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;

void generate(TestForm form, const char* key, const std::string& label, std::vector<CobolProgram>& programs) {
    for (const auto& e : fs::directory_iterator(fs::current_path())) fs::remove_all(e.path());
    run_module(panels2::generator_entry, form, key);
    const std::string name = gen::base_name(form.screen_name) + ".WSS";
    if (fs::exists(name)) programs.push_back({label + " " + key, read_generated_text(name), ""});
}

// Marks painted over the form's text, most of them inside its region:
// buttons with and without captions, some left open, scroll pairs and lone
// arrows.
void paint_marks(TestForm& form, std::mt19937& random) {
    const auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const gen::Region region = gen::ordered_region(form.region);
    const int marks = uniform(0, 30);
    for (int i = 0; i < marks; ++i) {
        const bool inside = uniform(0, 3) > 0;
        const int row = inside ? uniform(region.top, region.bottom) : uniform(1, 25);
        const int column = inside ? uniform(region.left, region.right) : uniform(1, 80);
        static const std::string pieces[] = {"\x08", "\x08\x08", "\x18\x19", "\x19\x18", "\x1A\x1B", "\x1B\x1A", "\x18",
                                             "\x1A", "\x08'\x08", "\x08" "Cancel\x08", "\x08\x01\x02\x08"};
        const std::string& piece = pieces[uniform(0, 10)];
        form.paint(row, column, piece.substr(0, static_cast<std::size_t>(81 - column)), 0x07);
    }
}

TEST(Panels2Text, Compiles) {
    harness::TemporaryDirectory directory{"panels2-compile"};
    std::vector<CobolProgram> programs;
    const auto times = [](int count, const std::string& s) {
        std::string out;
        for (int i = 0; i < count; ++i) out += s;
        return out;
    };

    // An unclosed mark at the first cell of a whole form of text.
    TestForm unclosed("OPEN");
    for (int row = 1; row <= 25; ++row) unclosed.paint(row, 1, std::string(80, static_cast<char>('A' + row)), 0x17);
    unclosed.paint(1, 1, "\x08", 0x17);
    // 120 radio buttons, and more marks than buttons kept.
    TestForm radio("RADIO");
    for (int i = 0; i < 120; ++i) radio.paint(1 + i / 26, 1 + (i % 26) * 3, "\x08\x08", 0x07);
    // Captions of apostrophes and control characters.
    TestForm captions("CAPS");
    captions.paint(1, 1, "\x08" + std::string(45, '\'') + "\x08", 0x07).paint(2, 1, "\x08\x01\x1F'x\x08", 0x07);
    captions.paint(3, 1, "\x08 \x08", 0x07).paint(3, 10, "\x08" + std::string(70, 'W'), 0x07);
    // Long names, alike in their first characters, and names the file takes itself.
    TestForm names("LONGNAME");
    const char* long_names[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ-ONE", "ABCDEFGHIJKLMNOPQRSTUVWXYZ-TWO", "ABCDEFGHIJKLMNOPQRSTUVWXY-Z",
                                "LONGNAME-PANEL2-DATA", "LONGNAME-FLD02", "X2345678901234567890123456789", "A-Y", "A",
                                "SAME", "SAME"};
    for (int i = 0; i < 10; ++i) names.picture(1 + i, 1, "99").name_field(1 + i, 1, long_names[i]);
    names.picture(11, 1, times(40, "9")).picture(12, 1, times(60, "Z")).picture(13, 1, "ZZZ,ZZZ,ZZZ,ZZZ,ZZ9.99-");
    names.picture(14, 1, "$$,$$$,$$$,$$9.99").picture(15, 1, "9Z").picture(16, 1, "9'9").picture(17, 1, "+$$9CR");
    // Fields outside the region only.
    TestForm outside("OUTSIDE");
    outside.picture(10, 1, "999").paint(1, 1, "\x08OK\x08", 0x07).mark(1, 1, 2, 20);
    for (TestForm* form : {&unclosed, &radio, &captions, &names, &outside})
        for (const char* key : {"F2", "F3"}) generate(*form, key, "edge form " + gen::base_name(form->screen_name), programs);
    ASSERT_EQ(programs.size(), 10u);
    EXPECT_EQ(std::count_if(programs.begin(), programs.end(), [](const CobolProgram& p) {
                  return p.working_storage.find("RADIO-RADIO-BUTTON50-X") != std::string::npos &&
                         p.working_storage.find("BUTTON51") == std::string::npos;
              }),
              2);

    std::mt19937 random(20261231);
    constexpr int random_forms = 300;
    for (int i = 0; i < random_forms; ++i) {
        TestForm form = random_form(random);
        paint_marks(form, random);
        generate(form, i % 2 == 0 ? "F2" : "F3", "random form " + std::to_string(i), programs);
    }
    // The random forms reach what matters.
    const auto holding = [&](std::string_view text) {
        return std::count_if(programs.begin(), programs.end(),
                             [&](const CobolProgram& p) { return p.working_storage.find(text) != std::string::npos; });
    };
    EXPECT_GT(holding("-PANEL2-DATA."), random_forms / 3);
    EXPECT_GT(holding("-PUSH-BUTTON"), random_forms / 4);
    EXPECT_GT(holding("-RADIO-BUTTON"), random_forms / 4);
    EXPECT_GT(holding("-HORZ-SCROLL-BAR"), random_forms / 4);
    EXPECT_GT(holding("-VERT-SCROLL-BAR"), random_forms / 4);
    EXPECT_GT(holding("' &"), 0);
    if (const char* keep = std::getenv("QUORVANE_KEEP_GENERATED"))
        for (std::size_t i = 0; i < programs.size(); ++i)
            std::ofstream(std::string(keep) + "/panels2-" + std::to_string(i) + ".txt", std::ios::binary)
                << programs[i].label << "\n" << programs[i].working_storage;
    const auto failures = compile_failures(programs);
    EXPECT_TRUE(failures.empty()) << failures.size() << " programs do not compile; the first:\n" << failures.front();
}

}  // namespace
}  // namespace generators_test
