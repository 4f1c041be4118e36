// Programs called by name: the order of the search (the programs of the
// process, the current directory, PATH), the files that are passed over,
// what a failed call reports, and the release after each call.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "pc/machine.hpp"
#include "pc/programs.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "tests/painter/stub_module_log.hpp"

namespace {

namespace fs = std::filesystem;
namespace programs = pc::programs;
using Outcome = programs::CallResult::Outcome;

// Areas the size the generators take.
struct Areas {
    std::array<unsigned char, 8> name{'F', 'O', 'R', 'M', ' ', ' ', ' ', ' '};
    std::array<unsigned char, 2000> text{}, attributes{}, pictures{}, field_names{};
    std::array<unsigned char, 4> region{1, 2, 3, 4};
    std::array<unsigned char*, 6> pointers{name.data(), text.data(), attributes.data(),
                                           pictures.data(), field_names.data(), region.data()};
    std::span<unsigned char* const> all() const { return pointers; }
};

// Two directories: one for PATH, and the current one; PATH as it was afterwards.
class ProgramsByName : public ::testing::Test {
protected:
    ProgramsByName() {
        if (const char* path = std::getenv("PATH")) saved_path_ = path;
        ::setenv("PATH", path_dir().c_str(), 1);
    }
    ~ProgramsByName() override {
        if (saved_path_)
            ::setenv("PATH", saved_path_->c_str(), 1);
        else
            ::unsetenv("PATH");
        programs::unregister_program("ZARKE");
    }

    const fs::path& path_dir() const { return path_dir_.path(); }
    const fs::path& cwd() const { return cwd_.path(); }

    std::optional<std::string> saved_path_;
    harness::TemporaryDirectory path_dir_{"quorvane-path"};
    harness::TemporaryDirectory cwd_{"quorvane-cwd"};  // made last: the current directory
    stub_module::Log log_{path_dir() / "calls.log"};
    Areas areas_;
};

TEST_F(ProgramsByName, EntryIsTheNameWithoutItsExtension) {
    EXPECT_EQ(programs::entry_name("ZARKE.EXE"), "ZARKE");
    EXPECT_EQ(programs::entry_name("MIRDOL2.EXE"), "MIRDOL2");
    EXPECT_EQ(programs::entry_name("SORNEKA"), "SORNEKA");
    EXPECT_EQ(programs::entry_name("bin/FENTAK.EXE"), "FENTAK");
}

TEST_F(ProgramsByName, RegisteredProgramComesFirstAndWorksOnTheCallersAreas) {
    stub_module::install(cwd(), "ZARKE.EXE");
    int calls = 0;
    programs::register_program("ZARKE", [&](unsigned char* const* areas, int count) {
        ++calls;
        areas[5][0] = 9;  // by reference: the caller sees it
        return count;
    });
    for (const char* name : {"ZARKE.EXE", "ZARKE"}) {
        const auto result = programs::call_program(name, areas_.all());
        EXPECT_EQ(result.outcome, Outcome::called) << name;
        EXPECT_EQ(result.return_code, 6) << name;
    }
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(areas_.region[0], 9);
    EXPECT_TRUE(log_.calls().empty()) << "the file was loaded although a program of that name is registered";

    programs::unregister_program("ZARKE");
    EXPECT_EQ(programs::call_program("ZARKE.EXE", areas_.all()).outcome, Outcome::called);
    EXPECT_EQ(log_.calls().size(), 1u);
}

TEST_F(ProgramsByName, SearchOrder) {
    const fs::path second = path_dir() / "second";
    fs::create_directory(second);
    fs::create_directory(cwd() / "sub");
    struct Case {
        const char* what;
        std::vector<fs::path> copies;  // where the module file lies
        std::string path;              // the value of PATH
        std::optional<fs::path> found;
    };
    const Case cases[] = {
        {"current directory before PATH", {cwd(), path_dir()}, path_dir().string(), "./ZARKE.EXE"},
        {"PATH alone", {path_dir()}, path_dir().string(), path_dir() / "ZARKE.EXE"},
        {"PATH in its order", {path_dir(), second}, second.string() + ":" + path_dir().string(), second / "ZARKE.EXE"},
        {"empty PATH entries passed", {second}, "::" + path_dir().string() + "::" + second.string() + ":", second / "ZARKE.EXE"},
        {"a directory ending in a slash", {second}, second.string() + "/", second / "ZARKE.EXE"},
        {"a relative PATH entry", {cwd() / "sub"}, "sub", "sub/ZARKE.EXE"},
        {"not anywhere", {}, path_dir().string(), std::nullopt},
        {"no PATH entries", {path_dir()}, "", std::nullopt},
    };
    for (const Case& c : cases) {
        for (const fs::path& dir : {cwd(), path_dir(), second, cwd() / "sub"}) fs::remove(dir / "ZARKE.EXE");
        for (const fs::path& dir : c.copies) stub_module::install(dir, "ZARKE.EXE");
        ::setenv("PATH", c.path.c_str(), 1);
        EXPECT_EQ(programs::find_module_file("ZARKE.EXE"), c.found) << c.what;
    }
}

TEST_F(ProgramsByName, OnlyRegularFilesAreTaken) {
    const fs::path second = path_dir() / "second";
    fs::create_directory(second);
    fs::create_directory(cwd() / "ZARKE.EXE");
    ASSERT_EQ(::mkfifo((path_dir() / "ZARKE.EXE").c_str(), 0600), 0);
    stub_module::install(second, "ZARKE.EXE");
    ::setenv("PATH", (path_dir().string() + ":" + second.string()).c_str(), 1);
    EXPECT_EQ(programs::find_module_file("ZARKE.EXE"), second / "ZARKE.EXE");

    // A link to a module is the module.
    fs::remove(cwd() / "ZARKE.EXE");
    fs::create_symlink(second / "ZARKE.EXE", cwd() / "ZARKE.EXE");
    EXPECT_EQ(programs::find_module_file("ZARKE.EXE"), "./ZARKE.EXE");
}

TEST_F(ProgramsByName, NameIgnoresCaseAsOnDos) {
    stub_module::install(cwd(), "zarke.exe");
    EXPECT_EQ(programs::find_module_file("ZARKE.EXE"), "./zarke.exe");
    EXPECT_EQ(programs::call_program("ZARKE.EXE", areas_.all()).outcome, Outcome::called);
}

TEST_F(ProgramsByName, CallPassesTheAreasAndHandsBackTheReturnCode) {
    stub_module::install(path_dir(), "TIBRALO.EXE");
    areas_.text[1999] = 'T';
    const auto result = programs::call_program("TIBRALO.EXE", areas_.all().first(3));
    ASSERT_EQ(result.outcome, Outcome::called) << result.error;
    EXPECT_EQ(result.return_code, 43);
    const auto calls = log_.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].entry, "TIBRALO");
    ASSERT_EQ(calls[0].area_count, 3);
    EXPECT_EQ(std::string(calls[0].areas[0].begin(), calls[0].areas[0].end()), "FORM    ");
    EXPECT_EQ(calls[0].areas[1][1999], 'T');
}

TEST_F(ProgramsByName, EveryCallStartsTheModuleAfresh) {
    stub_module::install(cwd(), "HOBLIN.EXE");
    for (int i = 0; i < 3; ++i) ASSERT_EQ(programs::call_program("HOBLIN.EXE", areas_.all()).outcome, Outcome::called);
    const auto calls = log_.calls();
    ASSERT_EQ(calls.size(), 3u);
    for (const auto& call : calls) EXPECT_EQ(call.call_number, 1);
}

TEST_F(ProgramsByName, FilesTheModuleLeftOpenAreClosedWhenItIsReleased) {
    stub_module::install(cwd(), "KEEPOPEN.EXE");
    pc::machine().reset();
    std::uint16_t own = 0;
    ASSERT_EQ(pc::machine().files.create("OWN.TXT", 0, own), 0);
    ASSERT_EQ(programs::call_program("KEEPOPEN.EXE", areas_.all()).outcome, Outcome::called);
    ASSERT_EQ(log_.calls().size(), 1u);
    EXPECT_TRUE(fs::exists(cwd() / "KEPT.TXT"));
    EXPECT_EQ(pc::machine().files.open_count(), 1u);
    EXPECT_TRUE(pc::machine().files.is_open(own)) << "a file the caller had open was closed";
    pc::machine().files.close_all();
}

TEST_F(ProgramsByName, FilesAreClosedAlsoWhenTheModuleEndsByAnException) {
    fs::copy_file(THROWING_MODULE_PATH, cwd() / "THROWOPEN.EXE");
    pc::machine().reset();
    std::uint16_t own = 0;
    ASSERT_EQ(pc::machine().files.create("OWN.TXT", 0, own), 0);
    EXPECT_THROW(programs::call_program("THROWOPEN.EXE", areas_.all()), std::runtime_error);
    EXPECT_TRUE(fs::exists(cwd() / "THROWN.TXT"));
    EXPECT_EQ(pc::machine().files.open_count(), 1u);
    EXPECT_TRUE(pc::machine().files.is_open(own)) << "a file the caller had open was closed";
    pc::machine().files.close_all();
}

TEST_F(ProgramsByName, NamesAreMatchedAsDosNames) {
    stub_module::install(cwd(), "ZARKE.EXE");
    const auto result = programs::call_program("zarke.exe", areas_.all());
    ASSERT_EQ(result.outcome, Outcome::called) << result.error;
    const auto calls = log_.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].entry, "ZARKE");

    // A DOS name is CP437; the file's name is UTF-8.
    std::ofstream(cwd() / "ÉTÉ.EXE") << "x";
    EXPECT_EQ(programs::find_module_file("\x90T\x90.EXE"), "./ÉTÉ.EXE");
    EXPECT_EQ(programs::find_module_file("\x90t\x90.exe"), "./ÉTÉ.EXE");

    int registered_calls = 0;
    programs::register_program("SORNEKA", [&](unsigned char* const*, int) { return ++registered_calls; });
    EXPECT_EQ(programs::call_program("sorneka", areas_.all()).outcome, Outcome::called);
    EXPECT_EQ(programs::call_program("Sorneka.Exe", areas_.all()).outcome, Outcome::called);
    programs::unregister_program("SORNEKA");
    EXPECT_EQ(registered_calls, 2);
}

TEST_F(ProgramsByName, NamesWithADirectoryAreNotFound) {
    fs::create_directory(cwd() / "sub");
    stub_module::install(cwd() / "sub", "ZARKE.EXE");
    stub_module::install(cwd(), "ZARKE.EXE");
    const std::string absolute = (cwd() / "ZARKE.EXE").string();
    for (const std::string& name : {std::string("sub/ZARKE.EXE"), std::string("sub\\ZARKE.EXE"),
                                    std::string("./ZARKE.EXE"), std::string(".\\ZARKE.EXE"), absolute}) {
        EXPECT_EQ(programs::find_module_file(name), std::nullopt) << name;
        EXPECT_EQ(programs::call_program(name, areas_.all()).outcome, Outcome::not_found) << name;
    }
    EXPECT_TRUE(log_.calls().empty());
}

TEST_F(ProgramsByName, FailedCallsTellWhy) {
    std::ofstream(cwd() / "ZARKE.EXE") << "not a shared object\n";
    stub_module::install(cwd(), "NOENTRY.EXE");
    fs::create_directory(cwd() / "HOBLIN.EXE");

    const auto not_an_object = programs::call_program("ZARKE.EXE", areas_.all());
    EXPECT_EQ(not_an_object.outcome, Outcome::not_loadable);
    EXPECT_NE(not_an_object.error.find("ZARKE.EXE"), std::string::npos) << not_an_object.error;

    const auto no_entry = programs::call_program("NOENTRY.EXE", areas_.all());
    EXPECT_EQ(no_entry.outcome, Outcome::not_loadable);
    EXPECT_NE(no_entry.error.find("NOENTRY"), std::string::npos) << no_entry.error;

    EXPECT_EQ(programs::call_program("HOBLIN.EXE", areas_.all()).outcome, Outcome::not_found);
    EXPECT_EQ(programs::call_program("PURNAX.EXE", areas_.all()).outcome, Outcome::not_found);
    EXPECT_EQ(programs::call_program("", areas_.all()).outcome, Outcome::not_found);
    EXPECT_TRUE(log_.calls().empty());
}

}  // namespace
