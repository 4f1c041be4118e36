/*
 * Chooses labels that are unique within one map. The constructor reads the form's name table into
 * a list of named cells and a set of reserved names; label_for then hands out a cell's own name or
 * a numbered one, and records each in the set of taken labels. The result therefore depends on the
 * order of the calls.
 */
#include "map_labels.hpp"

#include <algorithm>

#include "generators/core/generated_line.hpp"
#include "generators/core/message_window.hpp"
#include "generators/core/text_helpers.hpp"

namespace bms {

namespace {

constexpr int field_names_header = 16;
constexpr int field_name_entry_bytes = 32;
constexpr int field_name_bytes = 30;
constexpr int most_field_names = 62;

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool is_label_word(std::string_view name) {
    return !name.empty() && is_letter(name.front()) &&
           std::all_of(name.begin(), name.end(), [](char c) { return is_letter(c) || is_digit(c) || c == '-'; });
}

std::optional<std::string_view> map_name_problem(std::string_view base) {
    switch (gen::check_base_name(base)) {
    case gen::BaseNameCheck::empty: return gen::needs_name_message;
    case gen::BaseNameCheck::unusable: return gen::unusable_name_message;
    case gen::BaseNameCheck::usable: break;
    }
    // The label is tested after the cut to 7 characters, so an eighth character has no say here.
    if (!is_label_word(map_label(base))) return map_name_message;
    return std::nullopt;
}

std::string map_label(std::string_view base) { return std::string(base.substr(0, longest_map_label)); }

FieldLabels::FieldLabels(const gen::GeneratorParameters& p, const std::string& map_label) {
    const int count = std::min<int>(p.screen_field_names[0], most_field_names);
    for (int i = 0; i < count; ++i) {
        // Byte 0 of the table is the count; entries of 32 bytes follow from offset 16, each a row,
        // a column and 30 name characters. The second entry starts at 48.
        const auto entry =
            p.screen_field_names.subspan(static_cast<std::size_t>(field_names_header + i * field_name_entry_bytes));
        const std::string name =
            gen::trimmed(std::string_view(reinterpret_cast<const char*>(entry.data() + 2), field_name_bytes));
        NamedCell cell{entry[0], entry[1], name.substr(0, longest_field_label)};
        // Names that cannot serve as labels are entered too; a numbered label passes over them all
        // the same.
        form_labels_.insert(gen::ascii_upper(cell.label));
        named_cells_.push_back(std::move(cell));
    }
    taken_.insert(gen::ascii_upper(map_label));
}

bool FieldLabels::take(const std::string& label) { return taken_.insert(gen::ascii_upper(label)).second; }

std::string FieldLabels::label_for(int row, int column) {
    const auto named = std::find_if(named_cells_.begin(), named_cells_.end(),
                                    [&](const NamedCell& c) { return c.row == row && c.column == column; });
    // take() stands last because it reserves the label. Of two names alike in their first 29
    // characters, the second field falls through to a number.
    if (named != named_cells_.end() && is_label_word(named->label) && take(named->label)) return named->label;
    for (;;) {
        const std::string label = "UNFLD" + (number_ < 100 ? gen::digits(number_, 2) : std::to_string(number_));
        ++number_;
        if (!form_labels_.contains(gen::ascii_upper(label)) && take(label)) return label;
    }
}

}  // namespace bms
