// Programs called by name: the registry of the programs in the process, the
// search of the current directory and PATH, and the loading, entering and
// release of a module.

#include "programs.hpp"

#include <dlfcn.h>
#include <sys/stat.h>

#include <array>
#include <cstdlib>
#include <map>
#include <utility>

#include "dos_files.hpp"
#include "machine.hpp"

namespace pc::programs {

namespace {

std::map<std::string, Program, std::less<>>& registry() {
    static std::map<std::string, Program, std::less<>> programs;
    return programs;
}

bool is_regular_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file of that name in a directory, after the case rule, when it is a
// regular file.  An empty directory is the current one.  The path always has
// a slash, so that the loader does not search its own library path.
std::optional<std::string> regular_file_in(std::string_view directory, std::string_view name) {
    std::string path = directory.empty() ? std::string("./") : std::string(directory);
    if (path.back() != '/') path += '/';
    path += name;
    path = dos::resolve_name(path);
    if (!is_regular_file(path)) return std::nullopt;
    return path;
}

// The DOS handles open at one moment, to tell which ones a module opened.
using OpenHandles = std::array<bool, dos::FileTable::handle_count>;

OpenHandles open_handles() {
    OpenHandles open{};
    for (std::uint16_t i = 0; i < dos::FileTable::handle_count; ++i)
        open[i] = machine().files.is_open(static_cast<std::uint16_t>(dos::FileTable::first_handle + i));
    return open;
}

// Closes the files that were opened since `before` and are still open.
void close_files_opened_since(const OpenHandles& before) {
    const OpenHandles now = open_handles();
    for (std::uint16_t i = 0; i < dos::FileTable::handle_count; ++i)
        if (now[i] && !before[i]) machine().files.close(static_cast<std::uint16_t>(dos::FileTable::first_handle + i));
}

std::string loader_error() {
    const char* text = ::dlerror();
    return text != nullptr ? std::string(text) : std::string("unknown error");
}

CallResult call_module(const std::string& path, const std::string& entry_symbol,
                       std::span<unsigned char* const> areas) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) return {CallResult::Outcome::not_loadable, 0, loader_error()};
    ::dlerror();
    auto entry = reinterpret_cast<ProgramEntry>(::dlsym(handle, entry_symbol.c_str()));
    if (entry == nullptr) {
        CallResult result{CallResult::Outcome::not_loadable, 0, loader_error()};
        ::dlclose(handle);
        return result;
    }
    // The files the module left open are closed however it ends.  A module
    // that ends by an exception (a test's key script used up) stays loaded:
    // the exception may be the module's own, and its code must be there
    // while it is caught.
    struct CloseLeftOpen {
        OpenHandles before = open_handles();
        ~CloseLeftOpen() { close_files_opened_since(before); }
    } close_left_open;
    const int return_code = entry(areas.data(), static_cast<int>(areas.size()));
    ::dlclose(handle);
    return {CallResult::Outcome::called, return_code, {}};
}

}  // namespace

void register_program(std::string_view name, Program program) {
    auto& programs = registry();
    const auto found = programs.find(name);
    if (found != programs.end())
        found->second = std::move(program);
    else
        programs.emplace(std::string(name), std::move(program));
}

void unregister_program(std::string_view name) {
    auto& programs = registry();
    const auto found = programs.find(name);
    if (found != programs.end()) programs.erase(found);
}

std::string entry_name(std::string_view name) {
    const auto slash = name.rfind('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    std::string entry(name.substr(0, name.find('.')));
    for (char& c : entry)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return entry;
}

std::optional<std::string> find_module_file(std::string_view name) {
    // A program is called by its name alone, never by a path.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos) return std::nullopt;
    const std::optional<std::string> file_name = dos::host_name(name);
    if (!file_name) return std::nullopt;
    if (auto path = regular_file_in("", *file_name)) return path;
    const char* search_path = std::getenv("PATH");
    if (search_path == nullptr) return std::nullopt;
    std::string_view rest(search_path);
    for (;;) {
        const auto colon = rest.find(':');
        if (auto path = regular_file_in(rest.substr(0, colon), *file_name)) return path;
        if (colon == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(colon + 1);
    }
}

CallResult call_program(std::string_view name, std::span<unsigned char* const> areas) {
    const std::string entry = entry_name(name);
    if (entry.empty() || name.find_first_of("/\\") != std::string_view::npos)
        return {CallResult::Outcome::not_found, 0, {}};
    auto& programs = registry();
    if (const auto found = programs.find(entry); found != programs.end()) {
        // A copy: the program may register or unregister programs itself.
        const Program program = found->second;
        return {CallResult::Outcome::called, program(areas.data(), static_cast<int>(areas.size())), {}};
    }
    const auto path = find_module_file(name);
    if (!path) return {CallResult::Outcome::not_found, 0, {}};
    return call_module(*path, entry, areas);
}

}  // namespace pc::programs
