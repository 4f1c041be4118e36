// The panel code: the statements that create a panel of the region's size
// at the region's place and write the region's text and attributes into it.

#include <string>

#include "generators/core/generated_line.hpp"
#include "generators/core/generated_text.hpp"
#include "panels.hpp"

namespace panels {

namespace {

using gen::GeneratedLine;

// The parts of a MOVE line abut: "MOVE " fills columns 12 to 16, the value area 17 to 36, " TO "
// 37 to 40, and the target starts at 41. Changing one width means shifting the columns after it.
constexpr int statement_column = 12;
constexpr int value_column = 17;
constexpr int value_width = 20;
constexpr int to_column = 37;
constexpr int target_column = 41;
constexpr int buffer_name_column = 32;

constexpr std::string_view create_call = "CALL \"PANELS\" USING PANELS-PARAMETER-BLOCK.";
// No full stop here, unlike the create call: the two buffer names follow as further operands and
// the last one ends the statement.
constexpr std::string_view write_call = "CALL \"PANELS\" USING PANELS-PARAMETER-BLOCK";
// Where the user puts the data item that keeps the created panel's identifier.
constexpr std::string_view panel_id_placeholder = "**YOUR-PANEL-ID-HERE**";

// The values the panel code moves into the parameter block.
struct PanelCodeValues {
    int width = 0, height = 0;
    int start_row = 0, start_column = 0;  // 1-based, as marked
    int update_count = 0;                 // cells of the region
};

PanelCodeValues panel_code_values(const gen::Region& region) {
    return {.width = region.width(),
            .height = region.height(),
            .start_row = region.top,
            .start_column = region.left,
            .update_count = region.width() * region.height()};
}

}  // namespace

// Writes the create call first, then the write call, each after the MOVEs that fill its
// parameters. A failed open or close is recorded in the run, from which the caller reports it.
bool generate_panel_code(PanelRun& run) {
    const std::string file_name = run.base + ".PDS";
    gen::GeneratedText pds(run.echo, gen::EchoStart::scroll_on);
    if (!pds.open(file_name)) {
        run.file_failed(file_name);
        return false;
    }
    const PanelCodeValues v = panel_code_values(run.parameters.region);
    // The text name depends on whether the form has pictures, so it matches the group that the
    // Working-Storage pass declares.
    const TableNames names = table_names(run);
    const std::string width = gen::digits(v.width, 2), height = gen::digits(v.height, 2);

    // One line buffer serves every statement, so both helpers blank it first; otherwise the tail
    // of a longer line would remain.
    GeneratedLine line;
    auto text_line = [&](int column, std::string_view text) {
        line.blank_text();
        line.put(column, text);
        pds.write(line);
    };
    auto move = [&](std::string_view value, std::string_view target) {
        line.blank_text();
        line.put(statement_column, "MOVE ");
        line.put_area(value_column, value_width, value);
        line.put(to_column, " TO ");
        line.put(target_column, target);
        pds.write(line);
    };
    move(width, "PPB-PANEL-WIDTH");
    move(width, "PPB-VISIBLE-WIDTH");
    move(height, "PPB-PANEL-HEIGHT");
    move(height, "PPB-VISIBLE-HEIGHT");
    move("ZERO", "PPB-FIRST-VISIBLE-ROW");
    move("ZERO", "PPB-FIRST-VISIBLE-COL");
    // These stay 1-based: a region whose top is row 5 gives 05 here, while the -PANEL-LINE item in
    // Working-Storage gets 4.
    move(gen::digits(v.start_row, 2), "PPB-PANEL-START-ROW");
    move(gen::digits(v.start_column, 2), "PPB-PANEL-START-COLUMN");
    move("PF-CREATE-PANEL", "PPB-FUNCTION");
    text_line(statement_column, create_call);
    text_line(statement_column, "");
    // The identifier is copied out after the create call. The write call's MOVEs don't set
    // PPB-PANEL-ID again, so it uses what the block still holds.
    move("PPB-PANEL-ID", panel_id_placeholder);
    move("1", "PPB-BUFFER-OFFSET");
    move(gen::digits(v.update_count, 4), "PPB-UPDATE-COUNT");
    move("ZERO", "PPB-UPDATE-START-ROW");
    move("ZERO", "PPB-UPDATE-START-COL");
    move("ZERO", "PPB-RECTANGLE-OFFSET");
    // The tables hold the region's rows end to end, so the cell below another is one region width
    // further on: 30 cells for a region 30 wide.
    move(width, "PPB-VERTICAL-STRIDE");
    move(width, "PPB-UPDATE-WIDTH");
    move(height, "PPB-UPDATE-HEIGHT");
    move("X\"03\"", "PPB-UPDATE-MASK");
    move("PF-WRITE-PANEL", "PPB-FUNCTION");
    text_line(statement_column, write_call);
    text_line(buffer_name_column, names.text);
    text_line(buffer_name_column, names.attributes + ".");
    // The results of the single writes are not looked at here; close decides whether the file
    // counts as written.
    if (!pds.close()) {
        run.file_failed(file_name);
        return false;
    }
    return true;
}

}  // namespace panels
