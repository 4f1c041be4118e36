#pragma once
// The Working-Storage pass: the field items of the region's fields in the
// file BASE-NAME.WSS, and in the builds that want it the screen map.

#include <string>
#include <string_view>

#include "field_scan.hpp"
#include "generator_run.hpp"

namespace gen {

// The pictures of a field: the data item's (without its period), the one
// held in the field table, and the positions the item takes.
struct FieldPictures {
    std::string item;
    std::string table;
    int length = 0;
    bool table_as_painted = false;
};
FieldPictures field_pictures(const ScannedField& field);

// GENERATE-WORKING-STORAGE.  Fills run.fields.  A group with no items under
// it is not written.  False when the file could not be created or written
// (run.failed_file names it).
bool generate_working_storage(GeneratorRun& run);

// The names the generated text gives its groups and items for a base name;
// no field takes one of them.
bool is_generated_group_name(std::string_view base, std::string_view name);

}  // namespace gen
