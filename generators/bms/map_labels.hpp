#pragma once
// The labels of the map source.  The mapset and the map carry the form's
// base name, at most 7 characters (an 8-character name is cut).  A field
// carries the data name that SCREEN-FIELD-NAMES gives its first cell, at
// most 29 characters (the symbolic map adds one letter to it); an unnamed
// field, or one whose name cannot label it or is taken, is labelled UNFLD
// and the next number: 01 to 99, then 100 and on, passing over the labels
// of the form.  Every label is a letter followed by letters, digits and
// hyphens, and no two are the same, the case of letters ignored (the map
// may share the mapset's label).

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "generators/core/generator_parameters.hpp"

namespace bms {

inline constexpr std::size_t longest_map_label = 7;
inline constexpr std::size_t longest_field_label = 29;

// Whether a name is a letter followed by letters, digits and hyphens.
bool is_label_word(std::string_view name);

// The problem that keeps a base name from labelling a map, if any.
std::optional<std::string_view> map_name_problem(std::string_view base);
inline constexpr std::string_view map_name_message =
    "Error : A form name for a BMS map must start with a letter and hold no _.";

// The label of the mapset and the map.
std::string map_label(std::string_view base);

class FieldLabels {
public:
    FieldLabels(const gen::GeneratorParameters& parameters, const std::string& map_label);
    // The label of the field whose first cell is at row, column.
    std::string label_for(int row, int column);

private:
    bool take(const std::string& label);

    struct NamedCell {
        int row, column;
        std::string label;  // the name cut to a label's length
    };
    std::vector<NamedCell> named_cells_;
    std::set<std::string> form_labels_;  // upper-cased
    std::set<std::string> taken_;        // upper-cased
    int number_ = 1;
};

}  // namespace bms
