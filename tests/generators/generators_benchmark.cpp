// The generator modules on a full 25 x 80 form dense with fields (and ZARKE
// on one whose fields all have edited pictures, each checked as painted):
// the time of one call (F4, both outputs), and its ratio to writing the same
// bytes to the same files with one write call each.  Not part of the test
// run.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "generators/screen_image/screen_image.hpp"
#include "generators/screen_section/screen_section.hpp"
#include "generators/window/window_file.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace {

using namespace generators_test;
namespace fs = std::filesystem;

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
        if (row <= 31) form.name_field(row, 1, "FIELD-" + std::to_string(row));
    }
    return form;
}

// The time of writing the files' bytes with one write call per file.
double one_write_seconds(const std::vector<std::pair<std::string, std::string>>& files) {
    constexpr int rounds = 200;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        for (const auto& [name, bytes] : files) {
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (fd < 0) continue;
            benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
            ::close(fd);
        }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / rounds;
}

void run(benchmark::State& state, Entry entry, std::vector<std::string> outputs,
         std::string_view fields = mixed_fields) {
    harness::TemporaryDirectory directory{"generators-benchmark"};
    TestForm form = dense_form(fields);
    double module_seconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        harness::HeadlessSession session("F4");
        auto areas = form.areas();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        entry(areas.data(), 6);
        module_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::vector<std::pair<std::string, std::string>> files;
    std::size_t bytes = 0;
    for (const auto& name : outputs) {
        files.emplace_back(name, read_file(name));
        bytes += files.back().second.size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["ratio_to_one_write"] = module_seconds / static_cast<double>(state.iterations()) / one_write_seconds(files);
}

void BM_ZARKE(benchmark::State& state) { run(state, screen_section::generator_entry, {"DENSE.WSS", "DENSE.SS"}); }
void BM_ZARKE_edited(benchmark::State& state) {
    run(state, screen_section::generator_entry, {"DENSE.WSS", "DENSE.SS"}, edited_fields);
}
void BM_FENTAK(benchmark::State& state) { run(state, screen_image::generator_entry, {"DENSE.WSS", "DENSE.SIF"}); }
void BM_HOBLIN(benchmark::State& state) { run(state, window_file::generator_entry, {"DENSE.WSS"}); }

BENCHMARK(BM_ZARKE)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZARKE_edited)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FENTAK)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HOBLIN)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
