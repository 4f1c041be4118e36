// GENERATE-MENU-OBJECT: the menu object copybook BASE-NAME.MNU, data
// division text for a program that shows the menu.  The control items (the
// number of options, the highlight attribute, the ten termination keys),
// then the options, each with its position, length, hot keys, text and
// attributes, a table that redefines them, and the selection item.
//
// Its lines are numbered as every generated line is, and not echoed.  Every
// text is placed at its column; no value line passes column 72.  The option
// text is written as literals joined by "&": its characters in quotes, a
// quote doubled, and the control characters (below 20h, which a literal
// cannot hold) in hexadecimal.  Termination keys never read are written as
// 0000, no key.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generators/core/generated_line.hpp"
#include "generators/core/line_sequential_file.hpp"
#include "generators/core/text_helpers.hpp"
#include "key_names.hpp"
#include "menu_object.hpp"

namespace menu {

namespace {

using gen::digits;

constexpr int level_10_column = 16;
constexpr int level_10_name_column = 20;
constexpr int clause_column = 43;
constexpr int value_column = 59;      // behind "PIC 9(02) VALUE "
constexpr int hex_value_column = 61;  // behind "PIC X(02) VALUE X'"
constexpr int literal_column = 16;
constexpr int literal_width = gen::last_program_column - literal_column + 1;
// Each literal leaves room on its line for " &" or the full stop behind it.
constexpr int widest_literal = literal_width - 2;
constexpr int attribute_bytes_per_item = 20;
constexpr std::string_view no_key = "0000";

// WRITE-MENU-LINE: each line numbered and written as one record.
class MenuLines {
public:
    bool open(const std::string& name) { return file_.open(name); }

    void write(std::initializer_list<std::pair<int, std::string_view>> pieces) {
        line_.blank_text();
        for (const auto& [column, text] : pieces) line_.put(column, text);
        number_ += 100;
        line_.set_sequence(number_);
        file_.write(line_.text());
    }
    // A line with its number only.
    void blank() { write({}); }

    bool close() { return file_.close(); }

private:
    gen::LineSequentialFile file_;
    gen::GeneratedLine line_;
    int number_ = 0;
};

bool is_control(Byte c) { return c < 0x20; }

// The option text as literals: runs of characters in quotes (a quote
// doubled), runs of control characters in hexadecimal, none wider than
// fits a line.
std::vector<std::string> text_literals(std::span<const Byte> text) {
    std::vector<std::string> literals;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool control = is_control(text[i]);
        std::string content;
        const std::size_t room = static_cast<std::size_t>(widest_literal - (control ? 3 : 2));
        while (i < text.size() && is_control(text[i]) == control) {
            const char c = static_cast<char>(text[i]);
            std::string unit;
            if (control) {
                const auto pair = gen::hex_pair(text[i]);
                unit = {pair[0], pair[1]};
            } else {
                unit = c == '\'' ? std::string("''") : std::string(1, c);
            }
            if (content.size() + unit.size() > room) break;
            content += unit;
            ++i;
        }
        literals.push_back(control ? "X'" + content + "'" : "'" + content + "'");
    }
    return literals;
}

// The literals joined by "&" onto as few lines as hold them, the last ended
// by the full stop.
std::vector<std::string> value_lines(const std::vector<std::string>& literals) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < literals.size(); ++i) {
        const std::string& literal = literals[i];
        // Behind a literal comes " &", or the full stop behind the last one.
        const std::size_t behind = i + 1 < literals.size() ? 2 : 1;
        if (line.empty()) {
            line = literal;
        } else if (line.size() + 3 + literal.size() + behind <= static_cast<std::size_t>(literal_width)) {
            line += " & " + literal;
        } else {
            lines.push_back(line + " &");
            line = literal;
        }
    }
    lines.push_back(line + ".");
    return lines;
}

class CopybookWriter {
public:
    CopybookWriter(const MenuObject& menu, MenuLines& lines) : menu_(menu), n_(menu.base), lines_(lines) {}

    void control_items() {
        lines_.write({{8, "01"}, {12, n_ + "-MENU-CONTROL."}});
        lines_.write({{12, "05"}, {16, n_ + "-MAX-OPTIONS COMP"}, {clause_column, "PIC 9(02) VALUE "},
                      {value_column, count() + "."}});
        const auto highlight = gen::hex_pair(menu_.highlight_attribute);
        lines_.write({{12, "05"}, {16, n_ + "-HIGH-ATTR"}, {clause_column, "PIC X(01) VALUE X'"},
                      {hex_value_column, std::string{highlight[0], highlight[1]} + "'."}});
        lines_.write({{12, "05"}, {16, n_ + "-TERM-KEY-USED"}, {clause_column, "PIC X(02)."}});
        lines_.write({{12, "05"}, {16, n_ + "-TERM-KEYS."}});
        for (const KeyCodePair& key : menu_.termination_keys)
            hex_item(menu_.termination_keys_read ? key_hex(key) : std::string(no_key));
        lines_.blank();
    }

    void options() {
        lines_.write({{8, "01"}, {12, n_ + "-MENU-OPTIONS."}});
        lines_.write({{12, "05"}, {16, n_ + "-DETAIL-LINES."}});
        for (int i = 0; i < menu_.option_count; ++i) option(menu_.options[static_cast<std::size_t>(i)]);
        lines_.write({{12, "05"}, {16, n_ + "-OPTIONS REDEFINES"}});
        lines_.write({{16, n_ + "-DETAIL-LINES OCCURS " + count() + " TIMES."}});
        const std::pair<std::string_view, std::string_view> items[] = {
            {"-OPT-LINE COMP", "PIC 9(02)."}, {"-OPT-COL  COMP", "PIC 9(02)."}, {"-OPT-LEN  COMP", "PIC 9(02)."},
            {"-OPT-HOTKEY1", "PIC X(02)."},   {"-OPT-HOTKEY2", "PIC X(02)."},   {"-OPT-TEXT", "PIC X(40)."},
            {"-OPT-NORM-ATTR", "PIC X(40)."},
        };
        for (const auto& [name, picture] : items)
            lines_.write({{level_10_column, "10"}, {level_10_name_column, n_ + std::string(name)},
                          {clause_column, picture}});
        lines_.blank();
    }

    void selection() {
        lines_.write({{8, "01"}, {12, n_ + "-SELECTION COMP"}, {clause_column, "PIC 9(02)."}});
        lines_.blank();
    }

private:
    std::string count() const { return digits(menu_.option_count, 2); }

    void number_item(int value) {
        lines_.write({{level_10_column, "10"}, {level_10_name_column, "FILLER COMP"},
                      {clause_column, "PIC 9(02) VALUE "}, {value_column, digits(value, 2) + "."}});
    }
    void hex_item(const std::string& hex) {
        lines_.write({{level_10_column, "10"}, {level_10_name_column, "FILLER"}, {clause_column, "PIC X(02) VALUE X'"},
                      {hex_value_column, hex + "'."}});
    }
    void item_header(std::string_view picture) {
        lines_.write({{level_10_column, "10"}, {level_10_name_column, "FILLER"}, {clause_column, picture}});
    }

    void option(const MenuOptionEntry& entry) {
        number_item(entry.line);
        number_item(entry.column);
        number_item(entry.length);
        hex_item(key_hex(entry.hot_key_1));
        hex_item(key_hex(entry.hot_key_2));

        const auto at = static_cast<std::size_t>(entry.column);
        const auto length = static_cast<std::size_t>(entry.length);
        item_header("PIC X(40) VALUE");
        for (const std::string& line : value_lines(text_literals(menu_.text_row(entry.line).subspan(at, length))))
            lines_.write({{literal_column, line}});

        const auto attributes = menu_.attribute_row(entry.line).subspan(at, length);
        const bool split = entry.length > attribute_bytes_per_item;
        for (std::size_t first = 0; first < length; first += attribute_bytes_per_item) {
            item_header(split ? "PIC X(20) VALUE" : "PIC X(40) VALUE");
            std::string hex;
            for (std::size_t k = first; k < length && k < first + attribute_bytes_per_item; ++k) {
                const auto pair = gen::hex_pair(attributes[k]);
                hex += {pair[0], pair[1]};
            }
            lines_.write({{literal_column, "X'" + hex + "'."}});
        }
    }

    const MenuObject& menu_;
    const std::string& n_;  // BASE-NAME
    MenuLines& lines_;
};

}  // namespace

std::string menu_file_name(const MenuObject& menu) { return menu.base + ".MNU"; }

bool generate_menu_object(const MenuObject& menu) {
    MenuLines lines;
    if (!lines.open(menu_file_name(menu))) return false;
    CopybookWriter writer(menu, lines);
    writer.control_items();
    writer.options();
    writer.selection();
    return lines.close();
}

}  // namespace menu
