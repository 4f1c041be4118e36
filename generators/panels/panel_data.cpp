// The data group that redefines the panel's text table.  The region's
// cells, taken row by row, are cut into runs: a run of blank pictures is a
// FILLER, any other run a field.  A field goes on across the end of a row,
// and every picture character belongs to it, until a blank or the twin of
// its first character (8 after 9, Y after X, or the other way round).  The
// cell that begins a row ends the field too when a field name points at it:
// the user named it as a field of its own.

#include <algorithm>
#include <array>

#include "generators/core/edited_picture.hpp"
#include "generators/core/field_names.hpp"
#include "generators/core/field_scan.hpp"
#include "generators/core/generated_line.hpp"
#include "generators/core/text_helpers.hpp"
#include "panels.hpp"

namespace panels {

namespace {

using gen::Byte;

// The most painted characters a field's picture takes; a longer field is
// described by its length.
constexpr int max_painted_picture = 37;

constexpr std::array<std::string_view, 8> panel_suffixes = {
    "-PANEL-LOCATIONS", "-PANEL-LINE", "-PANEL-COL", "-PANEL-LEN",
    "-PANEL-DEPTH",     "-PANEL-TEXT", "-PANEL-DATA", "-PANEL-ATTR",
};
// The items of the Panels interface that the panel code names.
constexpr std::array<std::string_view, 22> interface_names = {
    "PANELS-PARAMETER-BLOCK", "PF-CREATE-PANEL",       "PF-WRITE-PANEL",        "PPB-PANEL-WIDTH",
    "PPB-VISIBLE-WIDTH",      "PPB-PANEL-HEIGHT",      "PPB-VISIBLE-HEIGHT",    "PPB-FIRST-VISIBLE-ROW",
    "PPB-FIRST-VISIBLE-COL",  "PPB-PANEL-START-ROW",   "PPB-PANEL-START-COLUMN", "PPB-FUNCTION",
    "PPB-PANEL-ID",           "PPB-BUFFER-OFFSET",     "PPB-UPDATE-COUNT",      "PPB-UPDATE-START-ROW",
    "PPB-UPDATE-START-COL",   "PPB-RECTANGLE-OFFSET",  "PPB-VERTICAL-STRIDE",   "PPB-UPDATE-WIDTH",
    "PPB-UPDATE-HEIGHT",      "PPB-UPDATE-MASK",
};

// Whether the generated text or the Panels interface gives the name to an
// item of its own, so that no field may take it.
bool is_panel_item_name(std::string_view base, std::string_view name) {
    const std::string n = gen::ascii_upper(name);
    const std::string b = gen::ascii_upper(base);
    return std::any_of(panel_suffixes.begin(), panel_suffixes.end(), [&](std::string_view s) { return n == b + std::string(s); }) ||
           std::find(interface_names.begin(), interface_names.end(), n) != interface_names.end();
}

std::string length_picture(int length) { return "X(" + gen::digits(length, 4) + ")"; }

struct Run {
    Byte first = ' ';
    int row = 0, column = 0;
    int length = 0;
    std::string characters;
};

DataEntry entry_of(const Run& run, gen::FieldNamer& namer) {
    DataEntry entry{.filler = run.first == ' ', .row = run.row, .column = run.column, .length = run.length};
    if (entry.filler) {
        entry.picture = length_picture(run.length);
        return entry;
    }
    const auto painted = run.first == 'X' || run.first == 'Y' ? std::nullopt : painted_picture(run.characters);
    entry.picture = painted ? *painted : length_picture(run.length);
    entry.name = namer.name_for(run.row, run.column);
    return entry;
}

}  // namespace

std::optional<std::string> painted_picture(std::string_view painted) {
    if (painted.empty() || painted.size() > max_painted_picture) return std::nullopt;
    std::string picture(painted);
    std::replace(picture.begin(), picture.end(), '8', '9');
    if (!gen::is_compilable_painted_picture(picture)) return std::nullopt;
    return picture;
}

std::vector<DataEntry> data_entries(const gen::GeneratorParameters& p, std::string_view base) {
    const gen::Region& r = p.region;
    // The fields are named as the generator core names its field items; no
    // field takes a name the panel gives an item of its own.
    gen::FieldNamer namer(p, std::string(base), [&](std::string_view name) { return is_panel_item_name(base, name); });
    std::vector<DataEntry> entries;
    Run run;
    auto start = [&](int row, int column, Byte c) { run = {c, row, column, 1, std::string(1, static_cast<char>(c))}; };
    auto joins = [&](int row, int column, Byte c) {
        if (run.first == ' ') return c == ' ';
        if (c == ' ' || gen::are_twins(c, run.first)) return false;
        return !(column == r.left && row != run.row && namer.is_named(row, column));
    };
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column) {
            const Byte c = p.picture(row, column);
            if (run.length == 0) {
                start(row, column, c);
            } else if (joins(row, column, c)) {
                ++run.length;
                run.characters.push_back(static_cast<char>(c));
            } else {
                entries.push_back(entry_of(run, namer));
                start(row, column, c);
            }
        }
    entries.push_back(entry_of(run, namer));
    return entries;
}

}  // namespace panels
