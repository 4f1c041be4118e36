// MIRDOL2: the option line, the file of the fixture form, and each group of
// the Panels2 tables in text and graphics units.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cobol_compiler.hpp"
#include "generators/core/message_window.hpp"
#include "generators/panels2/control_groups.hpp"
#include "generators/panels2/field_data.hpp"
#include "generators/panels2/panels2.hpp"
#include "pc/programs.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;
const Entry mirdol2 = panels2::generator_entry;
const std::string B = "\x08";

std::vector<std::string> directory_entries() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::current_path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The fixture form with a push button, a radio button, a caption with an
// apostrophe and both scroll marks in its region.
TestForm panels2_fixture() {
    TestForm form = fixture_form();
    form.paint(3, 40, B + "OK" + B, 0x70).paint(3, 50, B + B, 0x07).paint(8, 20, B + "Don't" + B, 0x1F);
    form.paint(9, 45, "\x18\x19", 0x07).paint(9, 50, "\x1B\x1A", 0x07);
    return form;
}

class Panels2 : public ::testing::Test {
protected:
    harness::TemporaryDirectory directory{"generators-test"};

    // The records of the form's .WSS, from column 8 on.
    std::vector<std::string> wss(TestForm& form, const char* key = "F2") {
        for (const auto& name : directory_entries()) fs::remove(name);
        run_module(mirdol2, form, key);
        std::vector<std::string> out;
        std::string base;
        for (Byte b : form.screen_name) {
            if (b == ' ') break;
            base += static_cast<char>(b);
        }
        for (const auto& r : records(read_generated_text(base + ".WSS"))) out.push_back(r.substr(7));
        return out;
    }
};

TEST_F(Panels2, GoldenFilesOfTheFixtureCompile) {
    std::vector<CobolProgram> programs;
    for (const std::string key : {"F2", "F3"}) {
        TestForm form = panels2_fixture();
        fs::remove("DEMO.WSS");
        run_module(mirdol2, form, key.c_str());
        const std::string text = read_generated_text("DEMO.WSS");
        expect_golden("MIRDOL2-" + key + ".WSS", text);
        programs.push_back({"fixture " + key, text, ""});
    }
    const auto failures = compile_failures(programs);
    EXPECT_TRUE(failures.empty()) << failures.front();
}

TEST_F(Panels2, TheOptionLine) {
    TestForm form = panels2_fixture();
    harness::HeadlessSession session("Esc");
    auto areas = form.areas();
    mirdol2(areas.data(), 6);
    EXPECT_EQ(harness::row_text(22, 0, 80), "Generate Panels2 Code :" + std::string(57, ' '));
    EXPECT_EQ(harness::row_text(23, 0, 80),
              "F1=Help  F2=Text-Working-Storage  F3=Graphics-Working-Storage  Esc" + std::string(14, ' '));
    EXPECT_EQ(harness::row_text(24, 0, 80), std::string(80, ' '));
    EXPECT_EQ(harness::row_attributes(22, 0, 2), "0E0E");
    // Key names bright, the texts behind them dim.
    EXPECT_EQ(harness::row_attributes(23, 0, 13), "0E0E" "06060606060606" "0E0E" "0606");
    EXPECT_EQ(harness::row_attributes(23, 32, 4), "06060E0E");
    EXPECT_EQ(harness::row_attributes(23, 61, 5), "06060E0E0E");
}

TEST_F(Panels2, OtherKeysAreIgnoredF1ShowsHelpTopicFourteenAndEscWritesNothing) {
    std::vector<int> topics;
    pc::programs::register_program("SORNEKA", [&](unsigned char* const* areas, int count) {
        if (count >= 1) topics.push_back(areas[0][0]);
        return 0;
    });
    std::ofstream("DEMO.WSS", std::ios::binary) << "kept";
    TestForm form = panels2_fixture();
    run_module(mirdol2, form, "Shift-F2 Alt-F2 Ctrl-F3 F4 Enter \"a\" F1 Esc");
    pc::programs::unregister_program("SORNEKA");
    EXPECT_EQ(topics, (std::vector<int>{14}));
    EXPECT_EQ(directory_entries(), (std::vector<std::string>{"DEMO.WSS"}));
    EXPECT_EQ(read_file("DEMO.WSS"), "kept");
}

TEST_F(Panels2, TheEchoBeginsBelowABlankLineAndShowsTheLastLines) {
    TestForm form("E");
    form.mark(1, 1, 1, 1);
    harness::HeadlessSession session("F2");
    auto areas = form.areas();
    mirdol2(areas.data(), 6);
    const auto written = records(read_generated_text("E.WSS"));
    // Five location lines, the attribute group and its run, the text group
    // and its item: nine lines and the blank one before them.
    ASSERT_EQ(written.size(), 10u);
    for (int i = 0; i < 3; ++i) {
        std::string expected = written[written.size() - 3 + static_cast<std::size_t>(i)];
        expected.resize(80, ' ');
        EXPECT_EQ(harness::row_text(21 + i, 0, 80), expected);
    }
    EXPECT_EQ(harness::row_text(24, 0, 80), std::string(80, ' '));
}

TEST_F(Panels2, AFormWithoutAUsableNameIsToldSoAndNothingIsWritten) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"", gen::needs_name_message}, {" ABC", gen::needs_name_message}, {"A.B", gen::unusable_name_message}};
    for (const auto& [name, message] : cases) {
        TestForm form = panels2_fixture();
        form.rename(name);
        run_module(mirdol2, form, "F2 Enter");
        EXPECT_EQ(harness::row_text(22, 0, static_cast<int>(message.size())), message);
        EXPECT_TRUE(directory_entries().empty()) << name;
    }
}

TEST_F(Panels2, AFileThatCannotBeCreatedIsReported) {
    fs::create_directory("DEMO.WSS");
    TestForm form = panels2_fixture();
    run_module(mirdol2, form, "F3 Enter");
    EXPECT_EQ(harness::row_text(22, 0, 47), "Error : The file DEMO.WSS could not be written.");
}

TEST_F(Panels2, TheModuleIsCalledByNameAndWritesWhatItWritesInProcess) {
    TestForm form = panels2_fixture();
    run_module(mirdol2, form, "F3");
    const std::string expected = read_file("DEMO.WSS");
    fs::remove("DEMO.WSS");
    const char* old_path = std::getenv("PATH");
    const std::string saved = old_path ? old_path : "";
    ::setenv("PATH", MODULE_DIR, 1);
    {
        harness::HeadlessSession session("F3");
        auto areas = form.areas();
        const auto result = pc::programs::call_program("MIRDOL2.EXE", areas);
        EXPECT_EQ(result.outcome, pc::programs::CallResult::Outcome::called) << result.error;
        EXPECT_EQ(result.return_code, 0);
        EXPECT_EQ(session.events_left(), 0u);
    }
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(read_file("DEMO.WSS"), expected);
}

// The first groups for a region in both units: the locations, the attribute
// runs and the text items.
TEST_F(Panels2, LocationsAttributesAndTextOfARegion) {
    struct RegionCase {
        const char* what;
        std::array<Byte, 4> marked;
        const char* key;
        std::array<const char*, 4> locations;  // X, Y, HEIGHT, WIDTH
        std::vector<std::string> runs;         // PIC X(nnnn) VALUE ALL X'aa'
        std::vector<std::string> items;        // the hexadecimal digits of each text item
    };
    const auto hex = [](const std::string& cells, std::size_t zeros) {
        std::string h;
        for (char c : cells) {
            static const char* d = "0123456789ABCDEF";
            h += d[static_cast<Byte>(c) >> 4];
            h += d[static_cast<Byte>(c) & 15];
        }
        return h + std::string(zeros, '0');
    };
    const RegionCase cases[] = {
        {"one cell", {2, 2, 2, 2}, "F2", {"   2", "   2", "   1", "   1"}, {"0001) VALUE ALL X'1E'"}, {hex("A", 38)}},
        {"one cell, graphics units", {2, 2, 2, 2}, "F3", {"  16", "  16", "   8", "   8"}, {"0001) VALUE ALL X'1E'"},
         {hex("A", 38)}},
        {"3 rows of 10: two items, the second padded", {2, 1, 4, 10}, "F2", {"   1", "   2", "   3", "  10"},
         {"0001) VALUE ALL X'07'", "0002) VALUE ALL X'1E'", "0027) VALUE ALL X'07'"},
         {hex(" AB" + std::string(17, ' '), 0), hex(std::string(10, ' '), 20)}},
        {"2 rows of 10: one item, no empty one", {3, 1, 4, 10}, "F2", {"   1", "   3", "   2", "  10"},
         {"0020) VALUE ALL X'07'"}, {hex(std::string(20, ' '), 0)}},
        {"rows 3-7, columns 10-49, graphics units", {3, 10, 7, 49}, "F3", {"  80", "  24", "  40", " 320"},
         {"0200) VALUE ALL X'07'"}, std::vector<std::string>(10, hex(std::string(20, ' '), 0))},
        {"corners marked the wrong way round", {7, 49, 3, 10}, "F2", {"  10", "   3", "   5", "  40"},
         {"0200) VALUE ALL X'07'"}, std::vector<std::string>(10, hex(std::string(20, ' '), 0))},
        {"corners outside the form", {0, 200, 30, 79}, "F3", {" 632", "   8", " 200", "  16"},
         {"0050) VALUE ALL X'07'"},
         {hex(std::string(20, ' '), 0), hex(std::string(20, ' '), 0), hex(std::string(10, ' '), 20)}},
    };
    for (const auto& c : cases) {
        TestForm form("R");
        form.paint(2, 2, "AB", 0x1E);
        form.region = c.marked;
        const auto w = wss(form, c.key);
        const std::size_t runs_at = 6, text_at = runs_at + c.runs.size();
        ASSERT_EQ(w.size(), text_at + 1 + 2 * c.items.size()) << c.what;
        EXPECT_EQ(w[0], "01  R-PANEL2-LOCATIONS             COMP.") << c.what;
        const char* items[] = {"X", "Y", "HEIGHT", "WIDTH"};
        for (std::size_t i = 0; i < 4; ++i) {
            std::string name = std::string("R-P2-LOC-") + items[i];
            name.resize(30, ' ');
            EXPECT_EQ(w[1 + i], "    05  " + name + "PIC 9(04) VALUE " + c.locations[i] + ".") << c.what;
        }
        EXPECT_EQ(w[5], "01  R-PANEL2-ATTRS.") << c.what;
        for (std::size_t i = 0; i < c.runs.size(); ++i)
            EXPECT_EQ(w[runs_at + i], "    05  FILLER" + std::string(22, ' ') + "PIC X(" + c.runs[i] + ".") << c.what;
        EXPECT_EQ(w[text_at], "01  R-PANEL2-TEXT.") << c.what;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(w[text_at + 1 + 2 * i], "    05  FILLER" + std::string(24, ' ') + "PIC X(20) VALUE") << c.what;
            EXPECT_EQ(w[text_at + 2 + 2 * i], "        X'" + c.items[i] + "'.") << c.what;
        }
    }
}

TEST_F(Panels2, TheWholeFormInOneAttribute) {
    TestForm form("W");
    const auto w = wss(form, "F3");
    ASSERT_EQ(w.size(), 5u + 2u + 1u + 200u);
    EXPECT_EQ(w[6], "    05  FILLER" + std::string(22, ' ') + "PIC X(2000) VALUE ALL X'07'.");
    EXPECT_EQ(w[3].substr(54), " 200.");
    EXPECT_EQ(w[4].substr(54), " 640.");
}

TEST_F(Panels2, MarksAndCaptionsAreBlankInTheTextButKeepTheirAttributes) {
    TestForm form("M");
    form.paint(1, 1, B + "Hi" + B + "\x18\x19" + "z", 0x4F).mark(1, 1, 1, 7);
    const auto w = wss(form);
    EXPECT_EQ(w[6], "    05  FILLER" + std::string(22, ' ') + "PIC X(0007) VALUE ALL X'4F'.");
    EXPECT_EQ(w[9], "        X'2020202020207A" + std::string(26, '0') + "'.");
}


}  // namespace
}  // namespace generators_test
