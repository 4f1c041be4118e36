// The modules in bin/, called by name as the painter calls them: each is
// found, loaded and entered, and writes what its build writes in-process.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "generators/bms/bms_map.hpp"
#include "generators/panels/panels.hpp"
#include "generators/panels2/panels2.hpp"
#include "generators/screen_image/screen_image.hpp"
#include "generators/screen_section/screen_section.hpp"
#include "generators/window/window_file.hpp"
#include "pc/programs.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

namespace fs = std::filesystem;

// One row of the table: the module to call by name, the same generator linked into the test, and
// the files both must write alike. A row that gives no keys is answered with F4.
struct ModuleCase {
    const char* module_name;
    Entry in_process;
    std::vector<std::string> files;
    const char* keys = "F4";  // what its option line is answered with
};

TEST(Modules, AreCalledByNameAndWriteWhatTheirBuildWrites) {
    harness::TemporaryDirectory directory{"generators-modules"};
    const char* old_path = std::getenv("PATH");
    // Copied into a string because the setenv below may invalidate the pointer getenv returned. An
    // unset PATH is kept as empty text and put back as such at the end.
    const std::string saved = old_path ? old_path : "";
    ::setenv("PATH", MODULE_DIR, 1);
    const ModuleCase cases[] = {
        {"ZARKE.EXE", screen_section::generator_entry, {"DEMO.WSS", "DEMO.SS"}},
        {"FENTAK.EXE", screen_image::generator_entry, {"DEMO.WSS", "DEMO.SIF"}},
        {"HOBLIN.EXE", window_file::generator_entry, {"DEMO.WSS"}},
        {"MIRDOL.EXE", panels::generator_entry, {"DEMO.WSS", "DEMO.PDS"}},
        {"PURNAX.EXE", bms::generator_entry, {"DEMO.MAP"}, ""},
        {"MIRDOL2.EXE", panels2::generator_entry, {"DEMO.WSS"}, "F3"},
    };
    for (const auto& c : cases) {
        TestForm form = fixture_form();
        // The in-process run comes first and supplies the expected text, so no reference files are
        // stored.
        run_module(c.in_process, form, c.keys);
        std::vector<std::string> expected;
        for (const auto& f : c.files) expected.push_back(read_file(f));
        // Both runs write the same file names. Without this removal, a module that wrote nothing
        // would still match the files left by the first run.
        for (const auto& f : c.files) fs::remove(f);

        // The called module gets the same keys as the in-process run, so a difference in output
        // cannot come from the answers.
        harness::HeadlessSession session(c.keys);
        auto areas = form.areas();
        const auto result = pc::programs::call_program(c.module_name, areas);
        EXPECT_EQ(result.outcome, pc::programs::CallResult::Outcome::called) << c.module_name << " " << result.error;
        EXPECT_EQ(result.return_code, 0);
        for (std::size_t i = 0; i < c.files.size(); ++i)
            EXPECT_EQ(read_file(c.files[i]), expected[i]) << c.module_name << " " << c.files[i];

        // Fewer than six areas: the module returns at once, reading no key.
        harness::HeadlessSession refused("");
        // Passes the first five areas only, one short of six; first(5) needs at least five in
        // areas.
        const auto short_call = pc::programs::call_program(c.module_name, std::span(areas).first(5));
        EXPECT_EQ(short_call.outcome, pc::programs::CallResult::Outcome::called);
        EXPECT_EQ(short_call.return_code, 0);
    }
    ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
}  // namespace generators_test
