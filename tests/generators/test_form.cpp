/*
 * Builds forms for the generator tests, runs a module on them and checks the files it leaves. The
 * painting calls fill 80-column layers by row and column, both counted from 1, and return the form
 * so that they can be chained. run_module passes pointers to these layers to the module,
 * read_generated_text then reads a file and reports layout faults, and its bytes go to records or
 * expect_golden. fixture_form and random_form use the same painting calls. Those calls check no
 * bounds, so the caller must keep rows, columns and lengths inside the 2000 cells.
 */
#include "test_form.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"

namespace generators_test {

TestForm::TestForm(std::string_view name) {
    text.fill(' ');
    attributes.fill(0x07);
    pictures.fill(' ');
    field_names.fill(' ');
    // Byte 0 counts the names entered, so it is cleared after the blank fill. Left as a blank it
    // would read as 32, and the first name would land in slot 32.
    field_names[0] = 0;
    rename(name);
}

TestForm& TestForm::rename(std::string_view name) {
    // Blanking first keeps the tail of a longer earlier name from showing behind a shorter one.
    // Names are padded to 8 characters and cut beyond that.
    screen_name.fill(' ');
    for (std::size_t i = 0; i < name.size() && i < screen_name.size(); ++i) screen_name[i] = static_cast<Byte>(name[i]);
    return *this;
}

TestForm& TestForm::paint(int row, int column, std::string_view characters, Byte attribute) {
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // Cells are addressed in one run, so text that passes column 80 goes on in column 1 of the
        // next row. Row 2, column 3 is cell 82, and row 25, column 80 is cell 1999, the last.
        text[static_cast<std::size_t>(offset(row, column) + static_cast<int>(i))] = static_cast<Byte>(characters[i]);
        attributes[static_cast<std::size_t>(offset(row, column) + static_cast<int>(i))] = attribute;
    }
    return *this;
}

TestForm& TestForm::picture(int row, int column, std::string_view characters) {
    for (std::size_t i = 0; i < characters.size(); ++i)
        pictures[static_cast<std::size_t>(offset(row, column) + static_cast<int>(i))] = static_cast<Byte>(characters[i]);
    return *this;
}

TestForm& TestForm::name_field(int row, int column, std::string_view name) {
    const int n = field_names[0]++;
    // Names fill 32-byte slots from byte 16: row, column and 30 characters padded with blanks. The
    // third name, n = 2, starts at byte 80. Slot 61 ends at byte 1999, so 62 names are the most
    // the area holds.
    const std::size_t at = 16 + static_cast<std::size_t>(n) * 32;
    field_names[at] = static_cast<Byte>(row);
    field_names[at + 1] = static_cast<Byte>(column);
    for (std::size_t i = 0; i < 30; ++i) field_names[at + 2 + i] = i < name.size() ? static_cast<Byte>(name[i]) : ' ';
    return *this;
}

TestForm& TestForm::mark(int top, int left, int bottom, int right) {
    // The corners are stored as given, neither ordered nor limited to the form, which lets a test
    // hand over a region that is upside down or outside it.
    region = {static_cast<Byte>(top), static_cast<Byte>(left), static_cast<Byte>(bottom), static_cast<Byte>(right)};
    return *this;
}

std::array<unsigned char*, 6> TestForm::areas() {
    // The order is the one the module expects of its six parameters. The pointers lead into this
    // form, so it has to outlive their use, and whatever a module writes through them changes the
    // form.
    return {screen_name.data(), text.data(), attributes.data(), pictures.data(), field_names.data(), region.data()};
}

void run_module(Entry entry, TestForm& form, std::string_view script) {
    // The session holds the keys and has to exist before the entry is called and until the
    // leftover keys are counted.
    harness::HeadlessSession session(script);
    auto areas = form.areas();
    EXPECT_EQ(entry(areas.data(), 6), 0);
    EXPECT_EQ(session.events_left(), 0u) << "keys left over from: " << script;
}

std::string read_file(const std::filesystem::path& path) {
    // Binary mode keeps CR LF as it is on disk, which the layout checks depend on. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> directory_entries() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::current_path()))
        names.push_back(e.path().filename().string());
    // The directory iterator promises no order, so the names are sorted to make lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> text_file_faults(std::string_view bytes) {
    std::vector<std::string> faults;
    if (bytes.empty()) return faults;
    if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") faults.push_back("the file does not end with CR LF");
    int expected = 100;
    int line_number = 1;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto lf = bytes.find('\n', start);
        // Records are cut at LF alone and keep their CR, so that a lone LF can be noticed. Bytes
        // after the last LF form a record too: a single 0x1A there is reported as a missing CR LF
        // at the end and as a record without CR.
        const std::string_view record = bytes.substr(start, (lf == std::string_view::npos ? bytes.size() : lf) - start);
        start = lf == std::string_view::npos ? bytes.size() : lf + 1;
        std::ostringstream where;
        where << "line " << line_number++ << ": ";
        if (record.empty() || record.back() != '\r') {
            faults.push_back(where.str() + "LF without CR");
            // The expected number does not advance for a record skipped here or below. If the
            // record 000200 lacks its CR, 000300 is reported as well, since 000200 is still
            // awaited.
            continue;
        }
        const std::string_view line = record.substr(0, record.size() - 1);
        if (line.find('\r') != std::string_view::npos) faults.push_back(where.str() + "CR inside the record");
        if (line.find('\x1A') != std::string_view::npos) faults.push_back(where.str() + "end-of-file byte");
        if (!line.empty() && line.back() == ' ') faults.push_back(where.str() + "trailing blank");
        if (line.size() > 72) faults.push_back(where.str() + "text past column 72");
        // A blank line keeps its number.
        if (line.size() < 8 && line.size() != 6) {
            // Lengths 0 to 5 and 7 end up here. Leaving them now guarantees the six digits that
            // the number check reads.
            faults.push_back(where.str() + "no text");
            continue;
        }
        std::string number = std::to_string(expected);
        // The minimum keeps the subtraction from wrapping round once the number has seven digits,
        // at the 10000th record. Such a number matches no six columns and is reported.
        number.insert(0, 6 - std::min<std::size_t>(6, number.size()), '0');
        if (line.substr(0, 6) != number) faults.push_back(where.str() + "number " + std::string(line.substr(0, 6)) + ", not " + number);
        if (line.size() > 6 && line[6] != ' ') faults.push_back(where.str() + "column 7 not blank");
        expected += 100;
    }
    return faults;
}

std::string read_generated_text(const std::filesystem::path& path) {
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    std::string bytes = read_file(path);
    // Faults are recorded without stopping, so the caller still gets the bytes and its own checks
    // run. A missing file fails the check above and yields an empty string.
    for (const auto& fault : text_file_faults(bytes)) ADD_FAILURE() << path.filename().string() << ": " << fault;
    return bytes;
}

void expect_echo_of(const std::vector<std::string>& written) {
    ASSERT_GE(written.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        std::string expected = written[written.size() - 3 + static_cast<std::size_t>(i)];
        // Records are padded or cut to the 80 columns of a screen row. With ten records, rows 21,
        // 22 and 23 show the eighth, ninth and tenth.
        expected.resize(80, ' ');
        EXPECT_EQ(harness::row_text(21 + i, 0, 80), expected);
    }
    EXPECT_EQ(harness::row_text(24, 0, 80), std::string(80, ' '));
    std::string yellow;
    for (int i = 0; i < 80; ++i) yellow += "0E";
    for (int row = 21; row <= 24; ++row) EXPECT_EQ(harness::row_attributes(row, 0, 80), yellow) << row;
}

}  // namespace generators_test

namespace generators_test {

// The golden files of both ZARKE and HOBLIN are compared with output from this form, so a change
// to any cell, name or corner calls for writing them anew.
TestForm fixture_form() {
    TestForm form("DEMO");
    form.paint(2, 24, "CUSTOMER ENTRY", 0x1E);
    form.paint(4, 3, "Name:", 0x07).paint(4, 10, std::string(20, ' '), 0x70).picture(4, 10, std::string(20, 'X'));
    form.name_field(4, 10, "CUSTOMER-NAME");
    form.paint(5, 3, "Code:", 0x07).picture(5, 10, "XXXXYYYY");
    form.paint(6, 3, "Amount:", 0x0F).picture(6, 12, "ZZ,ZZ9.99").picture(6, 25, "+999");
    form.name_field(6, 12, "AMOUNT");
    form.paint(7, 3, "Count:", 0x07).picture(7, 10, "999").picture(7, 15, "99.99").picture(7, 22, "$$$9.99");
    form.picture(7, 31, "-99.9").picture(7, 38, ".99").picture(7, 43, "88889999");
    form.paint(7, 43, "        ", 0x4F);
    // 88889999 starts in column 43, so its 9s start in column 47. The name is entered for that
    // second half, and the first half stays unnamed.
    form.name_field(7, 47, "COUNT-TAIL");
    form.paint(8, 3, "It's done", 0x8F);
    form.picture(9, 58, "9999");  // cut at the region's right edge
    // The last picture covers columns 58 to 61, so three of its four cells lie inside the region.
    form.mark(1, 1, 9, 60);
    return form;
}

std::vector<std::string> records(std::string_view bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
        auto end = bytes.find("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        out.emplace_back(bytes.substr(start, end - start));
        // At the end of the bytes this goes past the size, which also ends the loop. A closing CR
        // LF adds no empty record, while a last piece without CR LF still counts as one.
        start = end + 2;
    }
    return out;
}

void expect_golden(const std::string& golden_name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(GOLDEN_DIR) / golden_name;
    // The variable only has to be set; its value is not read. Nothing is compared in such a run,
    // so it passes whatever the bytes are.
    if (std::getenv("QUORVANE_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << bytes;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    EXPECT_EQ(bytes, read_file(path)) << "differs from " << golden_name;
}

}  // namespace generators_test

namespace generators_test {

namespace {

// Both limits are included, so a table of 36 characters is indexed with 0 to 35. The standard does
// not fix how the distribution uses the engine, so one seed may give different forms with
// different libraries.
int uniform(std::mt19937& random, int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

char random_character(std::mt19937& random) {
    // Out of 100 draws about 5 give control characters, 10 bytes from 0x7F up, 10 apostrophes and
    // 15 blanks. The special cases of literals thus turn up far more often than in evenly spread
    // bytes.
    const int kind = uniform(random, 0, 99);
    if (kind < 5) return static_cast<char>(uniform(random, 0x00, 0x1F));
    if (kind < 15) return static_cast<char>(uniform(random, 0x7F, 0xFF));
    if (kind < 25) return '\'';
    if (kind < 40) return ' ';
    return static_cast<char>(uniform(random, 0x21, 0x7E));
}

std::string random_word(std::mt19937& random, int length) {
    static constexpr std::string_view first = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static constexpr std::string_view rest = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_";
    // A word starts with a letter or digit, never with - or _, and has at least one character even
    // for length 0.
    std::string word(1, first[static_cast<std::size_t>(uniform(random, 0, 35))]);
    while (static_cast<int>(word.size()) < length) word += rest[static_cast<std::size_t>(uniform(random, 0, 37))];
    return word;
}

std::string random_field_name(std::mt19937& random, const std::string& base) {
    static const char* odd[] = {"", "TWO WORDS", "X.Y", "9999", "-LEAD", "TRAIL-", "DATE", "SAME", "FIRST", "FILLER",
                                "A'B", "SCREEN", "ÉTÉ"};
    // Half the draws give a plain name. The others try the odd list, names shaped like the
    // generated base-SD-01, a name that repeats within the form, and one that fills all 30
    // characters of its slot.
    switch (uniform(random, 0, 9)) {
    case 0: return odd[uniform(random, 0, 12)];
    case 1: return base + "-SD-0" + std::to_string(uniform(random, 1, 9));
    case 2: return base + "-SCREEN-DATA";
    case 3: return "REPEATED-NAME";
    case 4: return random_word(random, 30);
    default: return "F" + random_word(random, uniform(random, 1, 20));
    }
}

}  // namespace

TestForm random_form(std::mt19937& random) {
    const std::string base = [&] {
        std::string w = random_word(random, uniform(random, 1, 8));
        return w;
    }();
    TestForm form(base);
    static constexpr std::string_view pictures = "98XYBO.+-CRD$Z*,";
    static constexpr Byte some_attributes[] = {0x07, 0x1E, 0x70, 0x8F, 0x0F, 0x4F, 0x17};
    const int picture_density = uniform(random, 0, 3);
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80;) {
            const int length = uniform(random, 1, 20);
            const Byte attribute = uniform(random, 0, 3) == 0 ? static_cast<Byte>(uniform(random, 0, 255))
                                                              : some_attributes[uniform(random, 0, 6)];
            std::string text;
            for (int i = 0; i < length && column + i <= 80; ++i) text += random_character(random);
            form.paint(row, column, text, attribute);
            // Adding the length actually painted, not the length drawn, fills each row exactly to
            // column 80.
            column += static_cast<int>(text.size());
        }
        for (int column = 1; column <= 80;) {
            column += uniform(random, 0, 8 - 2 * picture_density);
            // Density 0 leaves the whole picture layer blank. Density 1 allows gaps of up to 6
            // cells and density 3 of up to 2.
            if (column > 80 || picture_density == 0) break;
            const int length = uniform(random, 1, uniform(random, 0, 4) == 0 ? 35 : 8);
            // Kind 0 mixes all picture characters, 1 sets twins side by side, 2 imitates edited
            // numbers with a sign, currency or point in front, and 3 is mostly X.
            const int kind = uniform(random, 0, 3);
            std::string field;
            for (int i = 0; i < length && column + i <= 80; ++i) {
                if (kind == 0)
                    field += pictures[static_cast<std::size_t>(uniform(random, 0, 15))];
                else if (kind == 1)
                    field += "9X8Y"[uniform(random, 0, 3)];
                else if (kind == 2)
                    field += (i == 0 ? "+-$Z.B"[uniform(random, 0, 5)] : "Z9.,8$"[uniform(random, 0, 5)]);
                else
                    field += (i == 0 ? 'X' : "XXXXY"[uniform(random, 0, 4)]);
            }
            form.picture(row, column, field);
            if (uniform(random, 0, 2) == 0 && form.field_names[0] < 62) {
                // at the field's first cell, or now and then beside it
                const int named = column + (uniform(random, 0, 4) == 0 ? 1 : 0);
                form.name_field(row, std::min(named, 80), random_field_name(random, base));
            }
            // The extra cell keeps at least one blank between two fields, so they do not run
            // together into one.
            column += static_cast<int>(field.size()) + 1;
        }
    }
    auto corner = [&](int size) {
        // Three draws in twenty give a corner of 0, 32 or 255; for a row all three are outside the
        // form, for a column 32 is inside.
        const int pick = uniform(random, 0, 19);
        if (pick == 0) return 0;
        if (pick == 1) return 0x20;
        if (pick == 2) return 255;
        return uniform(random, 1, size);
    };
    form.mark(corner(25), corner(80), corner(25), corner(80));
    return form;
}

}  // namespace generators_test
