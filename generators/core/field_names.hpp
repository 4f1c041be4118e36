#pragma once
// The data names of a region's fields: the names the user gave them in
// SCREEN-FIELD-NAMES, and the numbered names of the others.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "generator_parameters.hpp"

namespace gen {

// One entry of SCREEN-FIELD-NAMES: a name at a field's first cell.
struct FieldNameEntry {
    int row = 0, column = 0;  // 1-based
    std::string name;         // its 30 bytes without the trailing blanks
};

// The entries of the form, in their order; the count byte is taken as at
// most the 62 entries the area holds.
std::vector<FieldNameEntry> field_name_entries(const GeneratorParameters& parameters);

// The number an unnamed field's name ends in: two digits from 01 to 99,
// then 100, 101, ...
std::string field_number(int number);

// Names the fields as the generator core names its field items: the first
// entry at the field's first cell gives the name when it can name a data
// item, no earlier field took it and the generated text does not give it to
// an item of its own (is_own_name); only that first entry counts.  Any other
// field gets BASE-NAME "-SD-" and the next field_number, passing over the
// names the form gives.
class FieldNamer {
public:
    FieldNamer(const GeneratorParameters& parameters, std::string base,
               std::function<bool(std::string_view)> is_own_name);

    // Whether an entry gives a name at the cell.
    bool is_named(int row, int column) const;
    std::string name_for(int row, int column);

private:
    bool take(const std::string& name);

    std::vector<FieldNameEntry> entries_;
    std::string base_;
    std::function<bool(std::string_view)> is_own_name_;
    std::set<std::string> given_;  // the names the form gives, upper case
    std::set<std::string> used_;   // the names taken, upper case
    int number_ = 1;
};

}  // namespace gen
