/*
 * Keeps the set of names already used in one generated file and makes new ones that do not clash
 * with them. The constructor first takes the names the file's own groups may need, so that fields
 * named later must avoid them. Names are compared in upper case, while the spelling handed out
 * keeps its case.
 */
#include "data_names.hpp"

#include <algorithm>

#include "generators/core/cobol_words.hpp"
#include "generators/core/generated_line.hpp"
#include "generators/core/text_helpers.hpp"
#include "marker_scan.hpp"

namespace panels2 {

// A name of nothing but hyphens and underscores comes back empty, and "ORDER-DATE" cut to 6 gives
// "ORDER".
std::string cut_name(std::string_view name, int width) {
    std::string cut(name.substr(0, static_cast<std::size_t>(width)));
    while (!cut.empty() && (cut.back() == '-' || cut.back() == '_')) cut.pop_back();
    return cut;
}

std::string button_number(int number) { return gen::digits(number, 2); }

DataNames::DataNames(std::string base) : base_(std::move(base)) {
    for (std::string_view s :
         {suffix::locations, suffix::location_x, suffix::location_y, suffix::location_height, suffix::location_width,
          suffix::attributes, suffix::text, suffix::data, suffix::horizontal_scroll_bar, suffix::horizontal_y,
          suffix::horizontal_x, suffix::horizontal_length, suffix::vertical_scroll_bar, suffix::vertical_y,
          suffix::vertical_x, suffix::vertical_length, suffix::buttons})
        take(group_name(s));
    // Both kinds are taken for each number, as the kind of a button is not known here.
    for (int number = 1; number <= max_buttons; ++number) {
        const std::string push = base_ + std::string(suffix::push_button) + button_number(number);
        const std::string radio = base_ + std::string(suffix::radio_button) + button_number(number);
        for (std::string_view item : {"-Y", "-X", "-LEN", "-TEXT"}) take(push + std::string(item));
        for (std::string_view item : {"-Y", "-X"}) take(radio + std::string(item));
    }
}

// Does not ask whether the name is taken: the constructor has taken these very names for the
// groups.
std::string DataNames::group_name(std::string_view suffix, int width) const {
    return cut_name(base_ + std::string(suffix), width);
}

bool DataNames::is_free(std::string_view name) const {
    return gen::is_usable_data_name(name) && !taken_.contains(gen::ascii_upper(name));
}

void DataNames::take(std::string_view name) { taken_.insert(gen::ascii_upper(name)); }

// The set holds a name once however often it was taken, so a single call frees it; give back only
// what the same caller took.
void DataNames::give_back(std::string_view name) { taken_.erase(gen::ascii_upper(name)); }

std::optional<std::string> DataNames::take_name(std::string_view stem, std::string_view suffix, int width) {
    // Each tag makes another name, so one more tag than names are taken
    // finds a free one if any cut of the stem can be a name at all.
    const int tags = static_cast<int>(taken_.size()) + 1;
    for (int tag_number = 1; tag_number <= tags; ++tag_number) {
        const std::string tag = tag_number == 1 ? std::string() : "-" + std::to_string(tag_number);
        // Without the floor of 0, a negative room would turn into a huge length in cut_name and
        // leave the stem uncut.
        const int room = std::max(0, width - static_cast<int>(suffix.size() + tag.size()));
        // With width 26, "CUSTOMER-ADDRESS-LINE-ONE" and "-LEN" give "CUSTOMER-ADDRESS-LINE-LEN";
        // the second try gives "CUSTOMER-ADDRESS-LIN-2-LEN".
        const std::string name = cut_name(cut_name(stem, room) + tag + std::string(suffix), width);
        if (is_free(name)) {
            take(name);
            return name;
        }
    }
    return std::nullopt;
}

}  // namespace panels2
