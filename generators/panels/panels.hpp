#pragma once
// MIRDOL: the marked region as Working-Storage tables (BASE-NAME.WSS) and
// as the procedure statements that create a panel of the Panels screen
// interface and write the tables into it (BASE-NAME.PDS).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generators/core/echo.hpp"
#include "generators/core/generator_parameters.hpp"

namespace panels {

// The module's entry: the option line, then the chosen passes.
int generator_entry(unsigned char* const* areas, int area_count);

// What one call works with.
struct PanelRun {
    PanelRun(const gen::GeneratorParameters& p, std::string base_name) : parameters(p), base(std::move(base_name)) {}

    const gen::GeneratorParameters& parameters;
    std::string base;  // BASE-NAME
    gen::Echo echo;
    // The first file that could not be created or written.
    std::optional<std::string> failed_file;
    void file_failed(const std::string& name) {
        if (!failed_file) failed_file = name;
    }
};

// The names the panel code hands the Panels interface: the text buffer
// (the data group that redefines the text table when the form has
// pictures) and the attribute buffer, each without a full stop.
struct TableNames {
    std::string text;
    std::string attributes;
};
TableNames table_names(const PanelRun& run);

// GENERATE-PANEL-WORKING-STORAGE: BASE-NAME.WSS, written whole and closed.
// False when it could not be created or written (run.failed_file names it).
bool generate_panel_working_storage(PanelRun& run);

// GENERATE-PANEL-CODE: BASE-NAME.PDS, written whole and closed.
bool generate_panel_code(PanelRun& run);

// One entry of the data group that redefines the text table: a run of the
// region's cells, taken row by row, as a FILLER or as a named field.
struct DataEntry {
    bool filler = true;
    int row = 0, column = 0;  // of its first cell
    int length = 0;           // cells
    std::string name{};       // of a field
    std::string picture{};    // of a field, without its full stop
    bool operator==(const DataEntry&) const = default;
};
// The entries of the region, in order; their lengths add up to its cells.
std::vector<DataEntry> data_entries(const gen::GeneratorParameters& parameters, std::string_view base);

// The picture of a field run not led by X or Y: its painted characters with
// every 8 written as 9, when they are at most 37 and the compiler takes them
// (gen::is_compilable_painted_picture; each takes one position, so the item
// has as many positions as the run has cells); nothing otherwise.
std::optional<std::string> painted_picture(std::string_view painted);

}  // namespace panels
