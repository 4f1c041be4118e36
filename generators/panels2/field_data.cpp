#include "field_data.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <set>

#include "generators/core/cobol_words.hpp"
#include "generators/core/edited_picture.hpp"
#include "generators/core/field_names.hpp"
#include "generators/core/text_helpers.hpp"

namespace panels2 {

namespace {

// The most digits cobc takes in a numeric item.
constexpr int max_digits = 38;
// The longest picture that still fits, behind "PIC " and with its full stop,
// on a line of its own from the level 10 name column.
constexpr int max_edited_picture = gen::last_program_column - level_10_name_column - 4;  // 48
constexpr int picture_keyword_column = gen::level_05_clause_column;  // "      PIC "
constexpr int picture_column = 56;

bool is_twin_pair(Byte previous, Byte p) {
    return (previous == '9' && p == '8') || (previous == '8' && p == '9') || (previous == 'X' && p == 'Y') ||
           (previous == 'Y' && p == 'X');
}

bool is_plain_picture_character(char p) { return p == '9' || p == '8' || p == 'X' || p == 'Y'; }

// The five names of a field's group: the group, -Y, -X, -LEN and the item.
struct FieldGroupNames {
    std::string group, y, x, length, item;
};

// Names the fields.  A field takes the name N of the first SCREEN-FIELD-NAMES
// entry at its first cell, up to its first blank, where N can name a data
// item and is free; its items are then N-Y, N-X, N-LEN and N, its group
// BASE-NAME-P2D-N-AREA.  Any other field is numbered: BASE-NAME-FLDnn-Y, ...,
// BASE-NAME-P2D-FLDnn-AREA, nn the core's field_number from 01, passing over
// numbers whose names are taken or are the names the form gives its fields.
class FieldNamer {
public:
    FieldNamer(const gen::GeneratorParameters& p, DataNames& names) : entries_(gen::field_name_entries(p)), names_(names) {
        for (auto& e : entries_) {
            e.name = e.name.substr(0, e.name.find(' '));
            if (gen::is_usable_data_name(e.name)) form_names_.insert(gen::ascii_upper(e.name));
        }
    }

    FieldGroupNames names_for(const PanelField& field) {
        for (const auto& e : entries_) {
            if (e.row != field.row || e.column != field.column) continue;
            if (!e.name.empty() && names_.is_free(e.name))
                if (auto names = named(e.name)) return *names;
            break;  // only the first entry of the cell counts
        }
        return numbered();
    }

private:
    // None, and nothing taken, where one of the five cannot be made of N.
    std::optional<FieldGroupNames> named(const std::string& n) {
        // Taken in this order (a braced list is evaluated left to right):
        // the item, the group, -Y, -X, -LEN.
        const std::array<std::optional<std::string>, 5> taken = {
            names_.take_name(n, "", item_name_width),
            names_.take_name(names_.base() + "-P2D-" + n, "-AREA", group_name_width),
            names_.take_name(n, "-Y", item_name_width), names_.take_name(n, "-X", item_name_width),
            names_.take_name(n, "-LEN", item_name_width)};
        if (std::all_of(taken.begin(), taken.end(), [](const auto& name) { return name.has_value(); }))
            return FieldGroupNames{.group = *taken[1], .y = *taken[2], .x = *taken[3], .length = *taken[4],
                                   .item = *taken[0]};
        for (const auto& name : taken)
            if (name) names_.give_back(*name);
        return std::nullopt;
    }

    FieldGroupNames numbered() {
        for (;; ++number_) {
            const std::string nn = gen::field_number(number_);
            const std::string stem = names_.base() + "-FLD" + nn;
            const FieldGroupNames names{names_.base() + "-P2D-FLD" + nn + "-AREA", stem + "-Y", stem + "-X",
                                        stem + "-LEN", stem};
            const std::array all = {&names.group, &names.y, &names.x, &names.length, &names.item};
            const bool free = std::all_of(all.begin(), all.end(), [&](const std::string* name) {
                return names_.is_free(*name) && !form_names_.contains(gen::ascii_upper(*name));
            });
            if (!free) continue;
            for (const std::string* name : all) names_.take(*name);
            ++number_;
            return names;
        }
    }

    std::vector<gen::FieldNameEntry> entries_;
    DataNames& names_;
    std::set<std::string> form_names_;  // upper case
    int number_ = 1;
};

// The item lines of a field: -Y, -X and -LEN, then the data item.
void write_field(Panel2Text& out, const PanelField& field, const FieldGroupNames& names) {
    auto& line = out.next_line();
    line.put(gen::level_05_column, "05");
    line.put(gen::level_05_name_column, names.group + ".");
    out.write();
    out.write_comp_item(level_10_column, names.y, out.scaled(field.row));
    out.write_comp_item(level_10_column, names.x, out.scaled(field.column));
    out.write_comp_item(level_10_column, names.length, static_cast<int>(field.picture.size()));

    const std::string picture = field_item_picture(field.picture) + ".";
    out.next_line();
    line.put(level_10_column, "10");
    line.put_area(level_10_name_column, item_name_width, names.item);
    if (picture_column + static_cast<int>(picture.size()) - 1 <= gen::last_program_column) {
        line.put(picture_keyword_column, "      PIC ");
        line.put(picture_column, picture);
        out.write();
        return;
    }
    // Too long for the rest of the line: PIC and the picture on a line of
    // their own (a line of text must not begin with "$").
    out.write();
    out.next_line().put(level_10_name_column, "PIC " + picture);
    out.write();
}

}  // namespace

std::vector<PanelField> scan_panel_fields(const gen::GeneratorParameters& p) {
    std::vector<PanelField> fields;
    const gen::Region& region = p.region;
    for (int row = region.top; row <= region.bottom; ++row) {
        bool open = false;
        Byte previous = ' ';
        for (int column = region.left; column <= region.right; ++column) {
            const Byte picture = p.picture(row, column);
            if (picture == ' ') {
                open = false;
            } else if (!open || is_twin_pair(previous, picture)) {
                fields.push_back({row, column, std::string(1, static_cast<char>(picture))});
                open = true;
            } else {
                fields.back().picture.push_back(static_cast<char>(picture));
            }
            previous = picture;
        }
    }
    return fields;
}

std::string field_item_picture(std::string_view painted) {
    const int length = static_cast<int>(painted.size());
    const std::string alphanumeric = "X(" + gen::digits(length, 4) + ")";
    if (painted.empty() || painted.front() == 'X' || painted.front() == 'Y') return alphanumeric;
    if (std::all_of(painted.begin(), painted.end(), is_plain_picture_character))
        return "9(" + gen::digits(std::min(length, max_digits), 4) + ")";
    std::string picture(painted);
    std::replace(picture.begin(), picture.end(), '8', '9');
    const bool kept = length <= max_edited_picture && gen::is_compilable_painted_picture(picture);
    return kept ? picture : alphanumeric;
}

void write_panel2_data(Panel2Text& out) {
    const std::vector<PanelField> fields = scan_panel_fields(out.parameters);
    if (fields.empty()) return;
    out.write_group(out.names.group_name(suffix::data), Panel2Text::GroupUsage::none);
    FieldNamer namer(out.parameters, out.names);
    for (const PanelField& field : fields) write_field(out, field, namer.names_for(field));
}

}  // namespace panels2
