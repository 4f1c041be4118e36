/*
 * Writes the working-storage groups of the scroll bars and the buttons, line by line through
 * Panel2Text. Each group's level 01 line goes out before its items, because COBOL attaches the
 * items to the group above them. Scroll bars take their place from the region and buttons from the
 * scan, and every number passes through out.scaled. A push button's caption goes through
 * caption_value_lines, which turns it into one or more lines of literal.
 */
#include "control_groups.hpp"

#include <algorithm>

#include "lib/conversions.hpp"

namespace panels2 {

namespace {

constexpr int caption_item_characters = 40;
constexpr int literal_column = 17;
constexpr int first_text_column = gen::first_text_column;

struct ScrollBarItem {
    std::string_view suffix;
    int value;
};

void write_scroll_bar(Panel2Text& out, std::string_view group, const ScrollBarItem (&items)[3]) {
    out.write_group(out.names.group_name(group), Panel2Text::GroupUsage::comp);
    for (const auto& item : items) out.write_position_item(out.names.group_name(item.suffix), out.scaled(item.value));
}

// The position of the caption's last non-blank character, 0 when it is blank.
int caption_length(const Button& button) {
    std::array<Byte, 1 + caption_width> argument{};
    // The first byte holds the width, 80, and the caption follows it, 81 bytes in all.
    argument[0] = caption_width;
    std::copy(button.caption.begin(), button.caption.end(), argument.begin() + 1);
    Byte length = 0;
    svc::OTH_DATA_LENGTH(argument, length);
    return length;
}

void write_button(Panel2Text& out, const Button& button, int number) {
    const std::string stem =
        out.base() + std::string(button.is_radio() ? suffix::radio_button : suffix::push_button) + button_number(number);
    out.write_comp_item(gen::level_05_column, stem + "-Y", out.scaled(button.row));
    out.write_comp_item(gen::level_05_column, stem + "-X", out.scaled(button.column));
    // A radio button is complete here: its caption is blank, and DataNames sets aside only -Y and
    // -X for its number.
    if (button.is_radio()) return;
    out.write_comp_item(gen::level_05_column, stem + "-LEN", out.scaled(caption_length(button)));

    auto& line = out.next_line();
    line.put(gen::level_05_column, "05");
    line.put_area(gen::level_05_name_column, group_name_width, stem + "-TEXT");
    line.put(gen::level_05_clause_column, "      PIC X(40) VALUE ");
    out.write();
    const std::string_view caption(reinterpret_cast<const char*>(button.caption.data()), caption_item_characters);
    for (const std::string& text : caption_value_lines(caption)) {
        out.next_line().put(first_text_column, text);
        out.write();
    }
}

}  // namespace

void write_horizontal_scroll_bar(Panel2Text& out) {
    const gen::Region& r = out.parameters.region;
    write_scroll_bar(out, suffix::horizontal_scroll_bar,
                     {{suffix::horizontal_y, r.bottom}, {suffix::horizontal_x, r.left}, {suffix::horizontal_length, r.width()}});
}

void write_vertical_scroll_bar(Panel2Text& out) {
    const gen::Region& r = out.parameters.region;
    write_scroll_bar(out, suffix::vertical_scroll_bar,
                     {{suffix::vertical_y, r.top}, {suffix::vertical_x, r.right}, {suffix::vertical_length, r.height()}});
}

void write_panel2_buttons(Panel2Text& out) {
    out.write_group(out.names.group_name(suffix::buttons), Panel2Text::GroupUsage::none);
    int number = 1;
    // One count runs over both kinds, so a push button followed by a radio button gives
    // PUSH-BUTTON01 and RADIO-BUTTON02. The group line is already out, so an empty list leaves a
    // group without items.
    for (const Button& button : out.scan.buttons) write_button(out, button, number++);
}

std::vector<std::string> caption_value_lines(std::string_view caption) {
    // The characters of the literal, each as it is written between the apostrophes.
    std::vector<std::string> characters;
    for (char c : caption.substr(0, caption_item_characters)) {
        // A doubled apostrophe stays one element of the vector, so no piece can end between its
        // two halves.
        if (c == '\'')
            characters.emplace_back("''");
        else
            characters.emplace_back(1, static_cast<unsigned char>(c) < 0x20 ? ' ' : c);
    }
    // A short caption is filled up to 40 elements, to match the PIC X(40) of its item.
    characters.resize(caption_item_characters, " ");

    // Room between the apostrophe at column 17 and the closing "'." or "' &".
    constexpr int last_room = gen::last_program_column - literal_column - 2;  // 53
    // The ending "' &" is one character longer than "'.", so a piece that continues holds one
    // character less.
    constexpr int piece_room = last_room - 1;                                   // 52
    const std::string indent(static_cast<std::size_t>(literal_column - first_text_column), ' ');
    std::vector<std::string> lines;
    std::size_t next = 0;
    while (next < characters.size()) {
        std::size_t total = 0;
        for (std::size_t k = next; k < characters.size(); ++k) total += characters[k].size();
        // Forty apostrophes need 80 columns: the first line takes 26 of them (52 columns), and the
        // 14 left need 28 and fit the last line. More than 53 columns can never be used up by a
        // piece of 52, so there is always a last line to carry the full stop.
        const bool last = static_cast<int>(total) <= last_room;
        std::string piece;
        while (next < characters.size() &&
               static_cast<int>(piece.size() + characters[next].size()) <= (last ? last_room : piece_room))
            piece += characters[next++];
        lines.push_back(indent + "'" + piece + (last ? "'." : "' &"));
    }
    return lines;
}

}  // namespace panels2
