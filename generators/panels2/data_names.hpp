#pragma once
// The data names of one Panels2 .WSS.  Every name fits its area, ends with a
// letter or digit and is distinct (case ignored) from every other name of the
// file and from the compiler's reserved words.

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace panels2 {

// The names of the groups and items behind BASE-NAME.
namespace suffix {
inline constexpr std::string_view locations = "-PANEL2-LOCATIONS";
inline constexpr std::string_view location_x = "-P2-LOC-X";
inline constexpr std::string_view location_y = "-P2-LOC-Y";
inline constexpr std::string_view location_height = "-P2-LOC-HEIGHT";
inline constexpr std::string_view location_width = "-P2-LOC-WIDTH";
inline constexpr std::string_view attributes = "-PANEL2-ATTRS";
inline constexpr std::string_view text = "-PANEL2-TEXT";
inline constexpr std::string_view data = "-PANEL2-DATA";
inline constexpr std::string_view horizontal_scroll_bar = "-PANEL2-HORZ-SCROLL-BAR";
inline constexpr std::string_view horizontal_y = "-HORZ-SB-Y";
inline constexpr std::string_view horizontal_x = "-HORZ-SB-X";
inline constexpr std::string_view horizontal_length = "-HORZ-SB-LEN";
inline constexpr std::string_view vertical_scroll_bar = "-PANEL2-VERT-SCROLL-BAR";
inline constexpr std::string_view vertical_y = "-VERT-SB-Y";
inline constexpr std::string_view vertical_x = "-VERT-SB-X";
inline constexpr std::string_view vertical_length = "-VERT-SB-LEN";
inline constexpr std::string_view buttons = "-PANEL2-BUTTONS";
inline constexpr std::string_view push_button = "-PUSH-BUTTON";
inline constexpr std::string_view radio_button = "-RADIO-BUTTON";
}  // namespace suffix

// The widths of the name areas: level 01 and 05 names from their name column
// to column 45 or 41, level 10 names from column 20 to 45.
inline constexpr int group_name_width = 30;
inline constexpr int item_name_width = 26;

// The first `width` characters of a name, without the hyphens or
// underscores the cut leaves at its end.
std::string cut_name(std::string_view name, int width);

// A button's two-digit number as its names carry it.
std::string button_number(int number);

class DataNames {
public:
    // The names of every group and item the groups of the file can take for
    // this base name, buttons 1 to the most, kept from the fields.
    explicit DataNames(std::string base);

    const std::string& base() const { return base_; }
    // BASE-NAME and the suffix cut to the width: a name of the file's own groups.
    std::string group_name(std::string_view suffix, int width = group_name_width) const;

    // Whether the name is free: not taken, a usable data name.
    bool is_free(std::string_view name) const;
    // Takes the name for good, or gives a taken one back.
    void take(std::string_view name);
    void give_back(std::string_view name);
    // A free name of stem and suffix in `width` characters, taken: where the
    // two do not fit, the stem is cut and the suffix kept; where that name is
    // not free, "-2", "-3", ... go between the cut stem and the suffix.  The
    // stem begins with a letter or digit.  None where no cut of the stem can
    // name a data item (its letters all past the cut, say).
    std::optional<std::string> take_name(std::string_view stem, std::string_view suffix, int width);

private:
    std::string base_;
    std::set<std::string> taken_;  // upper case
};

}  // namespace panels2
