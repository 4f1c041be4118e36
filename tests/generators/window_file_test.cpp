// HOBLIN: the window location and window data groups, alone or behind the
// field items and the screen map.

#include <gtest/gtest.h>

#include <filesystem>

#include "generators/window/window_file.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;
const Entry hoblin = window_file::generator_entry;

class WindowFile : public ::testing::Test {
protected:
    harness::TemporaryDirectory directory{"generators-test"};

    std::vector<std::string> lines(TestForm& form, const char* key) {
        run_module(hoblin, form, key);
        // The name is fixed, so the form has to be called "W". Records keep their numbers here:
        // r[0] carries 000100.
        return records(read_generated_text("W.WSS"));
    }
};

TEST_F(WindowFile, GoldenFilesOfTheFixture) {
    for (const std::string key : {"F2", "F3", "F4"}) {
        // All three keys write the same file name, so the one from the previous key is removed
        // first.
        fs::remove("DEMO.WSS");
        TestForm form = fixture_form();
        run_module(hoblin, form, key.c_str());
        expect_golden("HOBLIN-" + key + ".WSS", read_generated_text("DEMO.WSS"));
    }
}

TEST_F(WindowFile, ARegionOfTwelveCellsTakesTwoItems) {
    TestForm form("W");
    // Rows 2 to 4 and columns 3 to 6 are 12 cells of two bytes, character then attribute. These 24
    // bytes fill one item of 20 and put 4 in a second, which is padded with zeros. Line and column
    // are written counted from 0, hence 01 and 02.
    form.paint(2, 3, "A", 0x1E).mark(2, 3, 4, 6);
    const auto r = lines(form, "F3");
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0], "000100 01  W-WINDOW-LOCATIONS             COMP.");
    EXPECT_EQ(r[1], "000200     05  W-WINDOW-LINE                 PIC 9(02) VALUE 01.");
    EXPECT_EQ(r[2], "000300     05  W-WINDOW-COL                  PIC 9(02) VALUE 02.");
    EXPECT_EQ(r[3], "000400     05  W-WINDOW-LEN                  PIC 9(02) VALUE 04.");
    EXPECT_EQ(r[4], "000500     05  W-WINDOW-DEPTH                PIC 9(02) VALUE 03.");
    EXPECT_EQ(r[5], "000600 01  W-WINDOW-DATA.");
    EXPECT_EQ(r[6], "000700     05  FILLER                        PIC X(20) VALUE");
    EXPECT_EQ(r[7], "000800         X'411E200720072007200720072007200720072007'.");
    EXPECT_EQ(r[8], "000900     05  FILLER                        PIC X(20) VALUE");
    EXPECT_EQ(r[9], "001000         X'2007200700000000000000000000000000000000'.");
}

TEST_F(WindowFile, ARegionOfOneCell) {
    TestForm form("W");
    form.mark(1, 1, 1, 1);
    const auto r = lines(form, "F3");
    ASSERT_EQ(r.size(), 8u);
    // Character 61 of a record is where the number after VALUE begins.
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r[static_cast<std::size_t>(i)].substr(61), i <= 2 ? "00." : "01.");
    EXPECT_EQ(r[7], "000800         X'2007" + std::string(36, '0') + "'.");
}

TEST_F(WindowFile, BothFollowsTheScreenMapNumberedOn) {
    TestForm form("W");
    // The field in row 3, column 10 with five characters gives the map values 02, 09 and 05. The
    // region's 42 cells are 84 bytes, so the fifth data item holds only the last 4.
    form.picture(3, 10, "XXXXX").mark(1, 1, 3, 14);
    const auto r = lines(form, "F4");
    // header, item, map group and three map items, then the window groups
    ASSERT_EQ(r.size(), 6u + 6u + 2u * 5u);  // 42 cells: five data items
    EXPECT_EQ(r[1], "000200     05  W-SD-01                        PIC X(05).");
    EXPECT_EQ(r[3].substr(61), "02.");
    EXPECT_EQ(r[4].substr(61), "09.");
    EXPECT_EQ(r[5].substr(61), "05.");
    EXPECT_EQ(r[6], "000700 01  W-WINDOW-LOCATIONS             COMP.");
}

TEST_F(WindowFile, BothWithABlankPictureLayerWritesTheWindowGroupsAlone) {
    TestForm form("W");
    form.mark(1, 1, 1, 10);
    const auto r = lines(form, "F4");
    // Ten cells are exactly 20 bytes, so one data item takes them and no second one follows: five
    // location records, the data header and two for the item.
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0], "000100 01  W-WINDOW-LOCATIONS             COMP.");
}

TEST_F(WindowFile, WorkingStorageAloneIsClosedWhenTheCallReturns) {
    TestForm form("W");
    form.picture(1, 1, "99").mark(1, 1, 1, 10);
    const auto r = lines(form, "F2");
    // The file is read as soon as the call returns, so a record still held in a buffer would be
    // missing from the six.
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[5].substr(61), "02.");
}

}  // namespace
}  // namespace generators_test
