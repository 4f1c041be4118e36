#pragma once
// What one call of a generator module works with: its areas, the build it
// belongs to, and the working data built fresh for the call.

#include <optional>
#include <string>
#include <string_view>

#include "echo.hpp"
#include "field_scan.hpp"
#include "generated_text.hpp"
#include "generator_parameters.hpp"

namespace gen {

// The values of the screen map that follows the field items in the .WSS.
enum class ScreenMap {
    none,        // no screen map
    one_based,   // rows and columns as in the form
    zero_based,  // rows and columns as the service routines take them
};

// How the three builds of the core differ.
struct CoreBuild {
    std::string_view title;     // of the option line
    std::string_view f3_label;  // the label behind F3, with its two blanks
    Byte help_topic;
    ScreenMap screen_map;
    bool keep_wss_open;  // the .WSS stays open for the build's own writer
};

struct GeneratorRun {
    GeneratorRun(const GeneratorParameters& p, const CoreBuild& b, std::string base_name)
        : parameters(p), build(b), base(std::move(base_name)), wss(echo, EchoStart::clear_window) {}

    const GeneratorParameters& parameters;
    const CoreBuild& build;
    std::string base;  // BASE-NAME
    Echo echo;
    GeneratedFieldTable fields;
    GeneratedText wss;  // BASE-NAME.WSS
    // The first file that could not be created or written.
    std::optional<std::string> failed_file;

    // Notes a file that could not be created or written (the first one counts).
    void file_failed(const std::string& name) {
        if (!failed_file) failed_file = name;
    }
};

}  // namespace gen
