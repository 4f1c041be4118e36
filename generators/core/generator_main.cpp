/*
 * Runs one generator call from start to end: check the areas, ask for the option, check the form
 * name, then run the chosen writers over one shared GeneratorRun. Problems are shown to the user
 * and never returned, since every path returns 0. The Working-Storage pass comes before the
 * build's own writer, which can use what that pass left in the run.
 */
#include "generator_main.hpp"

#include <algorithm>

#include "message_window.hpp"
#include "option_line.hpp"
#include "working_storage.hpp"

namespace gen {

bool has_pictures(const GeneratorParameters& parameters) {
    return std::any_of(parameters.screen_pictures.begin(), parameters.screen_pictures.end(),
                       [](Byte b) { return b != ' '; });
}

int generator_main(unsigned char* const* areas, int area_count, const CoreBuild& build, const OwnWriter& writer) {
    const auto parameters = parameters_from(areas, area_count);
    // Without usable areas there is no form to work on, so the call ends before anything is
    // displayed.
    if (!parameters) return 0;

    const OptionChoice choice = options_line(build);
    if (choice == OptionChoice::leave) return 0;

    const std::string base = base_name(parameters->screen_name);
    switch (check_base_name(base)) {
    case BaseNameCheck::empty: report_problem(needs_name_message); return 0;
    case BaseNameCheck::unusable: report_problem(unusable_name_message); return 0;
    case BaseNameCheck::usable: break;
    }

    GeneratorRun run(*parameters, build, base);
    bool ok = true;
    // A blank picture layer skips this pass but leaves ok true, so with both chosen the own writer
    // still runs.
    if ((choice == OptionChoice::working_storage || choice == OptionChoice::both) && has_pictures(*parameters))
        ok = generate_working_storage(run);
    if (ok && (choice == OptionChoice::own_output || choice == OptionChoice::both)) ok = writer(run);
    // The .WSS that the Working-Storage pass left open for a writer that did not run.
    if (run.wss.is_open() && !run.wss.close()) run.file_failed(run.wss.name());
    // Comes after the last close, because a failure there is noted in failed_file too.
    if (run.failed_file) report_problem(file_problem_message(*run.failed_file));
    return 0;
}

}  // namespace gen
