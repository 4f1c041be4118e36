// The generator modules on a full 25 x 80 form dense with fields (and ZARKE
// on one whose fields all have edited pictures, each checked as painted):
// the time of one call, and its ratio to writing the same bytes to the same
// files the way every module writes its output, each file replaced whole
// (a temporary file of its own, the bytes, fsync, rename).  The reference is
// written after every call, so that both meet the same disk.  Not part of
// the test run.
//
// TIBRALO is not here: it writes its file only from its definition dialog,
// once the user has marked every option on the form.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generators/bms/bms_map.hpp"
#include "generators/panels/panels.hpp"
#include "generators/panels2/panels2.hpp"
#include "generators/screen_image/screen_image.hpp"
#include "generators/screen_section/screen_section.hpp"
#include "generators/window/window_file.hpp"
#include "pc/dos_files.hpp"
#include "pc/file_replacement.hpp"
#include "pc/headless.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace {

using namespace generators_test;

constexpr std::string_view mixed_fields = "XXXXX 9999 ZZ9.99 +999 88889999 YYY ";
constexpr std::string_view edited_fields = "ZZ9.99 +999 $$$9.99 -ZZ9 BXX .99 Z.ZZ ZZ$ ";

TestForm dense_form(std::string_view fields) {
    TestForm form("DENSE");
    const generators_test::Byte attributes[] = {0x07, 0x1E, 0x70, 0x4F};
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const char p = fields[static_cast<std::size_t>(column - 1) % fields.size()];
            form.picture(row, column, std::string(1, p));
            form.paint(row, column, std::string(1, static_cast<char>('A' + (row + column) % 26)),
                       attributes[(column / 7 + row) % 4]);
        }
        form.name_field(row, 1, "FIELD-" + std::to_string(row));
    }
    return form;
}

// One module called with the keys that make it write every output it has.
struct ModuleCall {
    Entry entry;
    std::string_view keys;
    std::vector<std::string> outputs;
};

struct OutputFile {
    std::string name;
    std::string bytes;
};

template <typename Work>
double seconds_of(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Calls the module on a fresh PC; false when it asked for more keys than
// its script holds (a message window waiting for one) or left some over.
bool call_module(const ModuleCall& call, TestForm& form, double& seconds) {
    harness::HeadlessSession session(call.keys);
    auto areas = form.areas();
    try {
        seconds = seconds_of([&] { call.entry(areas.data(), static_cast<int>(areas.size())); });
    } catch (const pc::ScriptExhausted&) {
        return false;
    }
    return session.events_left() == 0;
}

// The reference: each file replaced whole with its bytes in one write.
bool replace_files(const std::vector<OutputFile>& files) {
    for (const auto& file : files) {
        pc::dos::FileReplacement replacement;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.bytes.data());
        std::uint8_t status = replacement.begin(file.name);
        if (status == pc::dos::error::none) status = replacement.write(std::span(bytes, file.bytes.size()));
        if (status == pc::dos::error::none) status = replacement.commit();
        if (status != pc::dos::error::none) return false;
    }
    return true;
}

void run(benchmark::State& state, const ModuleCall& call, std::string_view fields = mixed_fields) {
    harness::TemporaryDirectory directory{"generators-benchmark"};
    TestForm form = dense_form(fields);

    // A first call, not timed, leaves the files the reference writes again.
    double seconds = 0;
    if (!call_module(call, form, seconds)) return state.SkipWithError("the module did not run on its keys alone");
    std::vector<OutputFile> files;
    std::size_t bytes = 0;
    for (const auto& name : call.outputs) {
        files.push_back({.name = name, .bytes = read_file(name)});
        if (files.back().bytes.empty()) return state.SkipWithError(("no " + name).c_str());
        bytes += files.back().bytes.size();
    }

    double module_seconds = 0;
    double reference_seconds = 0;
    for (auto _ : state) {
        if (!call_module(call, form, seconds)) {
            state.SkipWithError("the module did not run on its keys alone");
            break;
        }
        state.SetIterationTime(seconds);
        module_seconds += seconds;
        bool replaced = false;
        reference_seconds += seconds_of([&] { replaced = replace_files(files); });
        if (!replaced) {
            state.SkipWithError("the reference could not replace its files");
            break;
        }
    }
    if (state.error_occurred()) return;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["ratio_to_replacement"] = module_seconds / reference_seconds;
}

const ModuleCall zarke{.entry = screen_section::generator_entry, .keys = "F4", .outputs = {"DENSE.WSS", "DENSE.SS"}};
const ModuleCall fentak{.entry = screen_image::generator_entry, .keys = "F4", .outputs = {"DENSE.WSS", "DENSE.SIF"}};
const ModuleCall hoblin{.entry = window_file::generator_entry, .keys = "F4", .outputs = {"DENSE.WSS"}};
const ModuleCall mirdol{.entry = panels::generator_entry, .keys = "F4", .outputs = {"DENSE.WSS", "DENSE.PDS"}};
const ModuleCall mirdol2{.entry = panels2::generator_entry, .keys = "F2", .outputs = {"DENSE.WSS"}};
const ModuleCall purnax{.entry = bms::generator_entry, .keys = "", .outputs = {"DENSE.MAP"}};  // it reads no key

void BM_ZARKE(benchmark::State& state) { run(state, zarke); }
void BM_ZARKE_edited(benchmark::State& state) { run(state, zarke, edited_fields); }
void BM_FENTAK(benchmark::State& state) { run(state, fentak); }
void BM_HOBLIN(benchmark::State& state) { run(state, hoblin); }
void BM_MIRDOL(benchmark::State& state) { run(state, mirdol); }
void BM_MIRDOL2(benchmark::State& state) { run(state, mirdol2); }
void BM_PURNAX(benchmark::State& state) { run(state, purnax); }

BENCHMARK(BM_ZARKE)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZARKE_edited)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FENTAK)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HOBLIN)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MIRDOL)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MIRDOL2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PURNAX)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
