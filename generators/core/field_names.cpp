/*
 * Reads the names given in the form into a list of entries, then hands out one data name for each
 * request, taking the given name where it can serve and a numbered one otherwise. A name handed
 * out is recorded in upper case, so it cannot be handed out again in another spelling. The results
 * depend on the order of calls: fields must be asked for in the order they are to be numbered.
 */
#include "field_names.hpp"

#include <algorithm>

#include "cobol_words.hpp"
#include "generated_line.hpp"
#include "text_helpers.hpp"

namespace gen {

namespace {

constexpr int field_names_header = 16;
constexpr int field_name_entry_bytes = 32;  // row, column, the name
// The 1984 bytes behind the header divide evenly by 32, so entry 62 ends on the last byte of the
// layer.
constexpr int max_field_names = (layer_bytes - field_names_header) / field_name_entry_bytes;  // 62

}  // namespace

std::vector<FieldNameEntry> field_name_entries(const GeneratorParameters& p) {
    std::vector<FieldNameEntry> entries;
    const int count = std::min<int>(p.screen_field_names[0], max_field_names);
    for (int i = 0; i < count; ++i) {
        const int at = field_names_header + i * field_name_entry_bytes;
        const std::string name(reinterpret_cast<const char*>(p.screen_field_names.data() + at + 2), name_area_width);
        entries.push_back({p.screen_field_names[at], p.screen_field_names[at + 1], trimmed(name)});
    }
    return entries;
}

std::string field_number(int number) { return number < 100 ? digits(number, 2) : std::to_string(number); }

FieldNamer::FieldNamer(const GeneratorParameters& p, std::string base,
                       std::function<bool(std::string_view)> is_own_name)
    : entries_(field_name_entries(p)), base_(std::move(base)), is_own_name_(std::move(is_own_name)) {
    for (const auto& e : entries_) given_.insert(ascii_upper(e.name));
}

bool FieldNamer::is_named(int row, int column) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const FieldNameEntry& e) { return e.row == row && e.column == column; });
}

std::string FieldNamer::name_for(int row, int column) {
    const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const FieldNameEntry& e) { return e.row == row && e.column == column; });
    // take stands last because it records the name; an unusable name is thus never marked as used.
    if (entry != entries_.end() && is_usable_data_name(entry->name) && take(entry->name)) return entry->name;
    for (;;) {
        const std::string name = base_ + "-SD-" + field_number(number_);
        // Counts on before the test, so a refused number is not tried again.
        ++number_;
        // Names in given_ are passed over even when their own field has not been reached yet. With
        // base MENU and an entry menu-sd-01, the first unnamed field becomes MENU-SD-02.
        if (!given_.contains(ascii_upper(name)) && take(name)) return name;
    }
}

bool FieldNamer::take(const std::string& name) {
    if (is_own_name_(name)) return false;
    return used_.insert(ascii_upper(name)).second;
}

}  // namespace gen
