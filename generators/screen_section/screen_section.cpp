/*
 * Writes the marked region as COBOL Screen Section source: a 01 entry, then entries for the
 * painted characters, then one for each field. generate_screen_section cuts each row into runs of
 * one attribute, run_literals turns a run into literals that fit a source line, and the entry
 * writers put them out. The writers share one GeneratedLine, so what stands in it must be written
 * before the next writer blanks it. Each entry ends with its colour lines, the last of which
 * carries the full stop.
 */
#include "screen_section.hpp"

#include <vector>

#include "generators/core/edited_picture.hpp"
#include "generators/core/generated_line.hpp"
#include "generators/core/generated_text.hpp"
#include "generators/core/generator_main.hpp"
#include "generators/core/text_helpers.hpp"
#include "lib/conversions.hpp"

namespace screen_section {

using gen::Byte;
using gen::digits;
using gen::GeneratedLine;

const gen::CoreBuild zarke_build{
    "Generate Screen Section Code : ", "=Screen-Section  ", 12, gen::ScreenMap::none, false,
};

int generator_entry(unsigned char* const* areas, int area_count) {
    return gen::generator_main(areas, area_count, zarke_build, generate_screen_section);
}

namespace {

// A run of 51 plain characters needs 53 columns with its apostrophes and fits one literal line.
// Doubled apostrophes and hexadecimal digits can need more, and run_literals then splits the run.
constexpr int max_run_length = 51;
constexpr int literal_column = 16;
constexpr int clause_column = 33;
constexpr int value_column = 50;
// The opening of every entry: 05 LINE rr COLUMN cc.
constexpr int line_keyword_column = gen::level_05_name_column;
constexpr int row_digits_column = 21;
constexpr int column_keyword_column = 23;
constexpr int column_digits_column = 31;
// The colour lines: HIGHLIGHT or BLINK, the colour keyword, its number.
constexpr int emphasis_column = 28;
constexpr int colour_keyword_column = 40;
constexpr int colour_number_column = 60;
constexpr int colour_stop_column = colour_number_column + 2;
// A clause that would pass column 72 stands on a line of its own from here.
constexpr int moved_clause_column = 20;
// The columns from 16 through 72, which makes 57, quotes and the X of a hexadecimal literal
// included.
constexpr int widest_literal = gen::last_program_column - literal_column + 1;

bool is_control(Byte c) { return c < 0x20; }

// The colour lines of an entry, from its attribute.
void write_colours(gen::GeneratedText& ss, GeneratedLine& line, Byte attribute) {
    svc::Word foreground{};
    svc::OTH_AND_NUMBERS(svc::word(attribute), svc::word(0x000F), foreground);
    const int foreground_number = static_cast<int>(svc::read_be(foreground));
    const int background_number = attribute >> 4;

    line.blank_text();
    // Colour numbers go from 0 to 7, and the top bit of each half of the attribute becomes a word
    // instead. Attribute 0x9E has foreground 14, written as HIGHLIGHT with colour 6, and
    // background 9, written as BLINK with colour 1.
    if (foreground_number > 7) line.put(emphasis_column, "HIGHLIGHT   ");
    line.put(colour_keyword_column, "FOREGROUND-COLOR");
    line.put(colour_number_column, digits(foreground_number > 7 ? foreground_number - 8 : foreground_number, 2));
    ss.write(line);

    line.blank_text();
    if (background_number > 7) line.put(emphasis_column, "BLINK       ");
    line.put(colour_keyword_column, "BACKGROUND-COLOR");
    line.put(colour_number_column, digits(background_number > 7 ? background_number - 8 : background_number, 2));
    // This full stop closes the whole entry, so the colour lines have to be its last lines.
    line.put(colour_stop_column, ".");
    ss.write(line);
}

// Leaves the line unwritten, so that the caller can add the first clause behind the position.
void start_entry(GeneratedLine& line, int row, int column) {
    line.blank_text();
    line.put(gen::level_05_column, "05");
    line.put(line_keyword_column, "LINE ");
    line.put(row_digits_column, digits(row, 2));
    line.put(column_keyword_column, " COLUMN ");
    line.put(column_digits_column, digits(column, 2));
}

void write_literal_entry(gen::GeneratedText& ss, GeneratedLine& line, int row, int column, const Literal& literal,
                         Byte attribute) {
    start_entry(line, row, column);
    // The text is 17 characters wide and fills columns 33 to 49, so the digits at column 50 follow
    // the parenthesis directly. The keyword areas handed to write_clause have the same width.
    line.put(clause_column, "       PICTURE X(");
    // The picture counts the characters shown, not the length of the literal's text: a single
    // apostrophe is X(1) although it is written as four characters.
    line.put(value_column, digits(literal.length, 2));
    line.put(value_column + 2, ") FROM");
    ss.write(line);
    line.blank_text();
    line.put(literal_column, literal.text);
    ss.write(line);
    write_colours(ss, line, attribute);
}

// A clause at column 50 behind its keyword, or, where it would pass
// column 72, the keyword and the value on a line of their own.
void write_clause(gen::GeneratedText& ss, GeneratedLine& line, std::string_view keyword_area, std::string_view keyword,
                  std::string_view value, bool line_started) {
    // A value of 23 characters ends exactly in column 72 and stays on this line; one of 24 is
    // moved.
    if (value_column + static_cast<int>(value.size()) - 1 <= gen::last_program_column) {
        line.put(clause_column, keyword_area);
        line.put(value_column, value);
        ss.write(line);
        return;
    }
    // Before PICTURE the line already holds the level number and position, which the blanking
    // below would lose. Before USING it is still blank, and writing it would put an empty line
    // into the entry.
    if (line_started) ss.write(line);
    line.blank_text();
    line.put(moved_clause_column, std::string(keyword) + " " + std::string(value));
    ss.write(line);
}

void write_field_entry(gen::GeneratedText& ss, GeneratedLine& line, const gen::GeneratedFieldEntry& entry) {
    start_entry(line, entry.row, entry.column);
    write_clause(ss, line, "         PICTURE ", "PICTURE", screen_picture(entry), true);
    line.blank_text();
    write_clause(ss, line, "           USING ", "USING", entry.data_name, false);
    write_colours(ss, line, entry.attribute);
}

}  // namespace

std::string screen_picture(const gen::GeneratedFieldEntry& entry) {
    std::string picture = gen::trimmed(entry.picture);
    if (entry.picture_as_painted) {
        for (char& c : picture)
            if (c == '8') c = '9';
        // A painted picture that passes is returned here, ahead of the S and V steps. One that
        // fails gives way to the item's picture, which goes through them: S9(3)V99 becomes
        // 9(3).99.
        if (gen::is_compilable_painted_picture(picture)) return picture;
        picture = entry.item_picture;
    }
    if (!picture.empty() && picture.front() == 'S') picture.erase(0, 1);  // no sign in an edited picture
    for (char& c : picture)
        if (c == 'V') c = '.';
    return picture;
}

std::vector<Literal> run_literals(std::string_view run) {
    std::vector<Literal> literals;
    std::size_t i = 0;
    // Each pass takes characters of one kind, control or printable, into one literal. The first
    // character of a pass fits within 57 columns even when it is doubled, so i moves on and the
    // loop ends. An empty run gives no literals.
    while (i < run.size()) {
        Literal literal;
        literal.offset = static_cast<int>(i);
        const bool control = is_control(static_cast<Byte>(run[i]));
        if (control) {
            std::string hex;
            // X and the two quotes take 3 columns and each character 2 more, so a literal holds up
            // to 27 control characters: 3 + 54 = 57.
            while (i < run.size() && is_control(static_cast<Byte>(run[i])) &&
                   3 + static_cast<int>(hex.size()) + 2 <= widest_literal) {
                const auto pair = gen::hex_pair(static_cast<Byte>(run[i]));
                hex.append(pair.begin(), pair.end());
                ++i;
            }
            literal.text = "X\"" + hex + "\"";
        } else {
            std::string text;
            while (i < run.size() && !is_control(static_cast<Byte>(run[i]))) {
                const int width = run[i] == '\'' ? 2 : 1;
                // The width is tested before the character is added, so a doubled apostrophe is
                // never split between two literals.
                if (2 + static_cast<int>(text.size()) + width > widest_literal) break;
                text.append(static_cast<std::size_t>(width), run[i]);
                ++i;
            }
            literal.text = "'" + text + "'";
        }
        // Counted in characters of the run, so doubling and hexadecimal digits do not distort it.
        literal.length = static_cast<int>(i) - literal.offset;
        literals.push_back(std::move(literal));
    }
    return literals;
}

bool generate_screen_section(gen::GeneratorRun& run) {
    const gen::GeneratorParameters& p = run.parameters;
    const gen::Region& region = p.region;
    const std::string file_name = run.base + ".SS";
    gen::GeneratedText ss(run.echo, gen::EchoStart::clear_window);
    if (!ss.open(file_name)) {
        run.file_failed(file_name);
        return false;
    }
    GeneratedLine line;
    line.blank_text();
    line.put(gen::level_01_column, "01");
    line.put_area(gen::level_01_name_column, gen::name_area_width, run.base + "-SCREEN.");
    ss.write(line);

    // The offset moves each literal to its own screen column: three letters and a control
    // character in a run at column 10 give entries at columns 10 and 13.
    auto emit_run = [&](int row, int column, const std::string& text, Byte attribute) {
        for (const Literal& literal : run_literals(text))
            write_literal_entry(ss, line, row, column + literal.offset, literal, attribute);
    };
    for (int row = region.top; row <= region.bottom; ++row) {
        std::string text;
        Byte attribute = p.attribute(row, region.left);
        int run_column = region.left;
        for (int column = region.left; column <= region.right; ++column) {
            // A run ends at a change of attribute or at 51 characters, so a row of 80 cells in one
            // attribute gives runs of 51 and 29. The attribute starts as that of the left column,
            // so the first cell cannot end an empty run.
            if (p.attribute(row, column) != attribute || static_cast<int>(text.size()) >= max_run_length) {
                emit_run(row, run_column, text, attribute);
                attribute = p.attribute(row, column);
                run_column = column;
                text.clear();
            }
            text.push_back(static_cast<char>(p.text(row, column)));
        }
        // The last run of a row has no further cell to end it.
        if (!text.empty()) emit_run(row, run_column, text, attribute);
    }
    // The fields come after the literals, which already cover each cell of the region.
    for (const auto& entry : run.fields) write_field_entry(ss, line, entry);

    if (!ss.close()) {
        run.file_failed(file_name);
        return false;
    }
    return true;
}

}  // namespace screen_section
