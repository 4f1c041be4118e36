// FENTAK: the screen image file and the screen map of its .WSS.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "generators/screen_image/screen_image.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;
// Runs the FENTAK module on small forms and compares the image file byte by byte, and the screen
// map line by line. The key decides the output: F2 gives the .WSS, F3 the .SIF and F4 both. The
// image begins with four bytes, the region's row and column from 0, its width and its height,
// followed by a character and an attribute for each cell, row by row.
const Entry fentak = screen_image::generator_entry;

class ScreenImage : public ::testing::Test {
protected:
    harness::TemporaryDirectory directory{"generators-test"};
};

TEST_F(ScreenImage, GoldenFilesOfTheFixture) {
    for (const std::string key : {"F2", "F3", "F4"}) {
        // Files left by the previous key would upset the existence check below.
        for (const char* name : {"DEMO.WSS", "DEMO.SIF"}) fs::remove(name);
        TestForm form = fixture_form();
        run_module(fentak, form, key);
        if (key != "F3") expect_golden("FENTAK-" + key + ".WSS", read_generated_text("DEMO.WSS"));
        if (key != "F2") expect_golden("FENTAK-" + key + ".SIF", read_file("DEMO.SIF"));
        EXPECT_EQ(fs::exists("DEMO.SIF"), key != "F2");
    }
}

TEST_F(ScreenImage, ARegionOfOneCell) {
    TestForm form("ONE");
    form.paint(1, 1, "Q", 0x1E).mark(1, 1, 1, 1);
    run_module(fentak, form, "F3");
    // The length is given because the string holds zero bytes and would otherwise end at the first
    // one.
    EXPECT_EQ(read_file("ONE.SIF"), std::string("\x00\x00\x01\x01Q\x1E", 6));
}

TEST_F(ScreenImage, TheWholeFormReplacesALargerFile) {
    std::ofstream("ALL.SIF", std::ios::binary) << std::string(5000, 'x');
    TestForm form("ALL");
    form.paint(25, 80, "Z", 0x4F).mark(1, 1, 25, 80);
    run_module(fentak, form, "F3");
    const std::string sif = read_file("ALL.SIF");
    // 4 + 2 * 2000 bytes; any more would be left over from the 5000 of the old file.
    ASSERT_EQ(sif.size(), 4004u);
    EXPECT_EQ(sif.substr(0, 6), std::string("\x00\x00\x50\x19 \x07", 6));
    EXPECT_EQ(sif.substr(4002), "Z\x4F");
}

TEST_F(ScreenImage, ARegionMarkedBackwardsIsPutInOrder) {
    TestForm form("BACK");
    form.paint(3, 5, "AB", 0x07).paint(4, 5, "CD", 0x70).mark(4, 6, 3, 5);
    run_module(fentak, form, "F3");
    // Row 3 and column 5 become 2 and 4. The literals are split because a hex escape would take
    // the A that follows as another digit.
    EXPECT_EQ(read_file("BACK.SIF"), std::string("\x02\x04\x02\x02" "A\x07" "B\x07" "C\x70" "D\x70", 12));
}

TEST_F(ScreenImage, TheScreenMapHoldsRowColumnAndLengthAsInTheForm) {
    TestForm form("MAP");
    form.picture(3, 10, "XXXXX").mark(1, 1, 5, 80);
    run_module(fentak, form, "F2");
    const auto r = records(read_generated_text("MAP.WSS"));
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[2], "000300 01  MAP-SCREEN-MAP                 COMP.");
    // Row 3, column 10 and 5 characters. The map counts from 1, whereas the image counts from 0.
    EXPECT_EQ(r[3], "000400     05  FILLER                        PIC 9(02) VALUE 03.");
    EXPECT_EQ(r[4], "000500     05  FILLER                        PIC 9(02) VALUE 10.");
    EXPECT_EQ(r[5], "000600     05  FILLER                        PIC 9(02) VALUE 05.");
}

TEST_F(ScreenImage, AFileThatCannotBeCreatedIsReported) {
    fs::create_directory("DEMO.SIF");
    TestForm form = fixture_form();
    harness::HeadlessSession session("F3 Enter");
    auto areas = form.areas();
    fentak(areas.data(), 6);
    EXPECT_EQ(session.events_left(), 0u);
    EXPECT_EQ(harness::row_text(22, 0, 47), "Error : The file DEMO.SIF could not be written.");
    EXPECT_TRUE(fs::is_directory("DEMO.SIF"));
}

}  // namespace
}  // namespace generators_test
