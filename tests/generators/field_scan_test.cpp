// The field scan, the pictures of the field items, the names they get,
// and the region and base name every writer starts from.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "generators/core/field_scan.hpp"
#include "generators/core/generator_parameters.hpp"
#include "generators/core/working_storage.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

gen::GeneratorParameters parameters_of(TestForm& form) {
    auto areas = form.areas();
    return *gen::parameters_from(areas.data(), 6);
}

// Fields as "column:integer.decimal:picture-string", blank-separated.
std::string describe(const std::vector<gen::ScannedField>& fields) {
    std::ostringstream out;
    for (const auto& f : fields)
        out << (out.tellp() > 0 ? " " : "") << f.row << "/" << f.column << ":" << f.integer_count << "." << f.decimal_count
            << ":" << f.picture_string;
    return out.str();
}

// One table for the scan and the pictures: what is painted in one row,
// the fields found ("row/column:integer.decimal:picture-string"), and for
// each the data item's picture, the table's picture and the length.
struct ScanCase {
    std::string painted;  // row 3 from column 1
    int left, right;      // of the region (rows 3 to 3)
    std::string fields;
    std::string pictures;  // "item|table|length" for each field
};

std::string times(int count, char c) { return std::string(static_cast<std::size_t>(count), c); }

std::string describe_pictures(const std::vector<gen::ScannedField>& fields) {
    std::string out;
    for (const auto& f : fields) {
        const auto p = gen::field_pictures(f);
        out += (out.empty() ? "" : " ") + p.item + "|" + p.table + "|" + std::to_string(p.length);
    }
    return out;
}

void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << c.painted << '"'; }

class FieldScan : public ::testing::TestWithParam<ScanCase> {};

TEST_P(FieldScan, FindsTheFieldsOfTheRowAndTheirPictures) {
    const ScanCase& c = GetParam();
    TestForm form;
    form.picture(3, 1, c.painted).mark(3, c.left, 3, c.right);
    const auto fields = gen::scan_fields(parameters_of(form));
    EXPECT_EQ(describe(fields), c.fields) << "painted: " << c.painted;
    EXPECT_EQ(describe_pictures(fields), c.pictures) << "painted: " << c.painted;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldScan,
    ::testing::Values(
        ScanCase{"999 XXX", 1, 80, "3/1:3.0:999 3/5:3.0:XXX", "9(03)|9(03)|3 X(03)|X(03)|3"},
        ScanCase{"99998888", 1, 80, "3/1:4.0:9999 3/5:4.0:8888", "9(04)|9(04)|4 9(04)|9(04)|4"},
        ScanCase{"XXXYYYXXX", 1, 80, "3/1:3.0:XXX 3/4:3.0:YYY 3/7:3.0:XXX", "X(03)|X(03)|3 X(03)|X(03)|3 X(03)|X(03)|3"},
        ScanCase{"    9999999999999999", 10, 80, "3/10:11.0:99999999999", "9(11)|9(11)|11"},
        ScanCase{"    9999999999999999", 1, 15, "3/5:11.0:99999999999", "9(11)|9(11)|11"},
        ScanCase{"XX99", 1, 80, "3/1:4.0:XX99", "X(04)|X(04)|4"},
        ScanCase{"9.99", 1, 80, "3/1:1.2:9.99", "9(01)V9(02)|9(01)V9(02)|3"},
        ScanCase{"...", 1, 80, "", ""},
        ScanCase{"99/99/99", 1, 80, "3/1:6.0:999999", "9(06)|9(06)|6"},
        ScanCase{"ZZ,ZZ9.99", 1, 80, "3/1:5.2:ZZZZ9.99", "9(05)V9(02)|ZZZZ9.99|7"},
        ScanCase{"$$$9.99", 1, 80, "3/1:4.2:$$$9.99", "9(03)V9(02)|$$$9.99|5"},
        ScanCase{"+999", 1, 80, "3/1:4.0:+999", "S9(03)|+999|3"},
        ScanCase{"-99.9", 1, 80, "3/1:3.1:-99.9", "S9(02)V9(01)|-99.9|3"},
        ScanCase{"B99", 1, 80, "3/1:3.0:B99", "9(03)|B99|3"},
        ScanCase{"9.98", 1, 80, "3/1:1.1:9.9 3/4:1.0:8", "9(01)V9(01)|9(01)V9(01)|2 9(01)|9(01)|1"},
        ScanCase{"X9X8", 1, 80, "3/1:4.0:X9X8", "X(04)|X(04)|4"},
        ScanCase{"*OCRD,", 1, 80, "", ""},
        // A count of zero is left out with its symbol.
        ScanCase{".99", 1, 80, "3/2:0.2:.99", "V9(02)|.99|2"},
        ScanCase{"+.99", 1, 80, "3/1:1.2:+.99", "SV9(02)|+.99|2"},
        ScanCase{".XX", 1, 80, "3/2:0.2:.XX", "V9(02)|.XX|2"},
        // A sign or currency symbol alone keeps its position.
        ScanCase{"+ $ - B Z", 1, 80, "3/1:1.0:+ 3/3:1.0:$ 3/5:1.0:- 3/7:1.0:B 3/9:1.0:Z",
                 "S9(01)|+|1 9(01)|$|1 S9(01)|-|1 9(01)|B|1 9(01)|Z|1"},
        // A point outside every field turns no later field decimal.
        ScanCase{". 99", 1, 80, "3/3:2.0:99", "9(02)|9(02)|2"},
        ScanCase{"99. 99", 1, 80, "3/1:2.0:99. 3/5:2.0:99", "9(02)|9(02)|2 9(02)|9(02)|2"},
        // A numeric item takes 38 digits at most, dropped from the decimals
        // first; a sign is not counted.  A painted picture of more than 30
        // characters is shown as the item's.
        ScanCase{times(40, '9'), 1, 80, "3/1:40.0:" + times(40, '9'), "9(38)|9(38)|38"},
        ScanCase{times(80, '9'), 1, 80, "3/1:80.0:" + times(80, '9'), "9(38)|9(38)|38"},
        ScanCase{times(40, 'Z'), 1, 80, "3/1:40.0:" + times(40, 'Z'), "9(38)|9(38)|38"},
        ScanCase{times(80, 'Z'), 1, 80, "3/1:80.0:" + times(80, 'Z'), "9(38)|9(38)|38"},
        ScanCase{times(20, '9') + "." + times(20, '9'), 1, 80, "3/1:20.20:" + times(20, '9') + "." + times(20, '9'),
                 "9(20)V9(18)|9(20)V9(18)|38"},
        ScanCase{times(20, 'Z') + "." + times(20, '9'), 1, 80, "3/1:20.20:" + times(20, 'Z') + "." + times(20, '9'),
                 "9(20)V9(18)|9(20)V9(18)|38"},
        ScanCase{"9." + times(78, '9'), 1, 80, "3/1:1.78:9." + times(78, '9'), "9(01)V9(37)|9(01)V9(37)|38"},
        ScanCase{times(70, 'Z') + "." + times(9, '9'), 1, 80, "3/1:70.9:" + times(70, 'Z') + "." + times(9, '9'),
                 "9(38)|9(38)|38"},
        ScanCase{"+" + times(39, '9'), 1, 80, "3/1:40.0:+" + times(39, '9'), "S9(38)|S9(38)|38"},
        ScanCase{"+" + times(79, 'Z'), 1, 80, "3/1:80.0:+" + times(79, 'Z'), "S9(38)|S9(38)|38"},
        ScanCase{"-" + times(19, '9') + "." + times(20, '9'), 1, 80,
                 "3/1:20.20:-" + times(19, '9') + "." + times(20, '9'), "S9(19)V9(19)|S9(19)V9(19)|38"},
        // Thirty painted characters are still shown as painted.
        ScanCase{times(30, 'Z'), 1, 80, "3/1:30.0:" + times(30, 'Z'), "9(30)|" + times(30, 'Z') + "|30"}));

TEST(FieldScanRows, EveryRowStartsAfresh) {
    TestForm form;
    // Row 1 ends with an 8 and a point, row 2 starts with a 9: no twin
    // split across rows, and the point is forgotten at the row's end.
    form.picture(1, 77, "88.").picture(2, 1, "99").picture(2, 79, "XX").picture(3, 1, "X").mark(1, 1, 3, 80);
    EXPECT_EQ(describe(gen::scan_fields(parameters_of(form))), "1/77:2.0:88. 2/1:2.0:99 2/79:2.0:XX 3/1:1.0:X");
}

TEST(FieldScanRows, TheTableHoldsEveryFieldOfAFullForm) {
    TestForm form;
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column) form.picture(row, column, column % 2 ? "9" : "8");
    const auto fields = gen::scan_fields(parameters_of(form));
    ASSERT_EQ(fields.size(), 2000u);
    EXPECT_EQ(fields.back().row, 25);
    EXPECT_EQ(fields.back().column, 80);
}

TEST(FieldPicture, APaintedPictureTooLongForTheTableIsShownAsTheItems) {
    TestForm form;
    form.picture(1, 1, std::string(40, 'Z')).mark(1, 1, 1, 80);
    const auto pictures = gen::field_pictures(gen::scan_fields(parameters_of(form)).at(0));
    EXPECT_EQ(pictures.item, "9(38)");
    EXPECT_EQ(pictures.table, "9(38)");
    EXPECT_FALSE(pictures.table_as_painted);
    EXPECT_EQ(pictures.length, 38);
}

struct RegionCase {
    std::array<gen::Byte, 4> marked;
    gen::Region ordered;
};

TEST(Region, IsPutInOrderAndKeptInsideTheForm) {
    const RegionCase cases[] = {
        {{2, 3, 5, 10}, {2, 3, 5, 10}},
        {{5, 10, 2, 3}, {2, 3, 5, 10}},
        {{7, 7, 7, 7}, {7, 7, 7, 7}},
        {{0, 0, 30, 90}, {1, 1, 25, 80}},
        {{0x20, 0x20, 0x20, 0x20}, {25, 32, 25, 32}},
        {{255, 255, 1, 1}, {1, 1, 25, 80}},
    };
    for (const auto& c : cases) EXPECT_EQ(gen::ordered_region(c.marked), c.ordered) << int(c.marked[0]) << "," << int(c.marked[2]);
}

TEST(BaseName, IsTheScreenNameUpToItsFirstBlank) {
    const std::pair<const char*, const char*> names[] = {
        {"DEMO    ", "DEMO"}, {"AB CD   ", "AB"}, {"ABCDEFGH", "ABCDEFGH"}, {"        ", ""}, {" ABC    ", ""}};
    for (const auto& [screen_name, base] : names) {
        std::array<gen::Byte, 8> area{};
        for (int i = 0; i < 8; ++i) area[static_cast<std::size_t>(i)] = static_cast<gen::Byte>(screen_name[i]);
        EXPECT_EQ(gen::base_name(area), base);
    }
}

TEST(BaseName, MustBeAbleToBeginADataName) {
    using gen::BaseNameCheck;
    const std::pair<const char*, BaseNameCheck> cases[] = {
        {"", BaseNameCheck::empty},       {"DEMO", BaseNameCheck::usable},   {"1ABC", BaseNameCheck::usable},
        {"A_B-C", BaseNameCheck::usable}, {"-AB", BaseNameCheck::unusable},  {"A.B", BaseNameCheck::unusable},
        {"A/B", BaseNameCheck::unusable}, {"A\x01", BaseNameCheck::unusable}, {"A'B", BaseNameCheck::unusable},
    };
    for (const auto& [base, check] : cases) EXPECT_EQ(gen::check_base_name(base), check) << base;
}

}  // namespace
}  // namespace generators_test
