#pragma once
// Programs called by name.  A call looks for the program in this order:
//
// 1. the programs linked into the process, registered under their names;
// 2. a file of that name in the current directory;
// 3. a file of that name in each directory of PATH in turn (an empty entry
//    stands for the current directory, as in a shell).
//
// Only regular files count; a directory or device of that name is passed
// over.  As with every DOS name, a file whose name differs only in case is
// taken where it is the only one of its directory.  A file found is loaded as
// a shared object, entered through its extern "C" entry named after the
// program without the extension ("ZARKE" for "ZARKE.EXE"; see
// program_entry.hpp), and released as soon as the entry returns: the handles
// of the DOS files it opened and left open are closed, and the shared object
// is closed.
//
// A module must build its working data fresh inside each call.  Closing the
// shared object usually unloads it, so that the next call maps it anew, but
// nothing relies on that: a module that another one keeps loaded, or that
// the toolchain marks as not unloadable, keeps its static data.
//
// A program is named as DOS names it: alone, without a directory (a name
// with '/' or '\' is never found), and in any case: the entry is looked for
// in ASCII upper case.  The registered programs are named in upper case
// without an extension; a call of "SORNEKA", "sorneka" or "SORNEKA.EXE"
// reaches the program registered as "SORNEKA".

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "program_entry.hpp"

namespace pc::programs {

using Program = std::function<int(unsigned char* const* areas, int area_count)>;

// Registers a program under its name (without an extension), in place of any
// program registered under that name before.
void register_program(std::string_view name, Program program);
void unregister_program(std::string_view name);

struct CallResult {
    enum class Outcome { called, not_found, not_loadable };
    Outcome outcome = Outcome::not_found;
    int return_code = 0;  // the program's RETURN-CODE, when it was called
    std::string error;    // why it could not be loaded, when it was found but not loadable
};

// Calls the program of that name with the areas and waits for it to end.
CallResult call_program(std::string_view name, std::span<unsigned char* const> areas);

// The name of a program's entry: the name without the directory and
// extension, in ASCII upper case.
std::string entry_name(std::string_view name);

// The file a program of that name is loaded from: the current directory, then
// PATH; no value when there is none.
std::optional<std::string> find_module_file(std::string_view name);

}  // namespace pc::programs
