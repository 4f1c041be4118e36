#pragma once
// Converting the form files of the current directory, one by one, and what
// happened to each.

#include <string>
#include <vector>

namespace convert {

enum class Outcome {
    converted,
    left_alone,  // not a file to convert; it stays as it was
    failed,      // a file to convert that could not be; it stays as it was
};

struct FileOutcome {
    std::string name;    // the whole name, as the directory search gives it (CP437)
    Outcome outcome;
    std::string reason;  // why it was left alone or failed
};

// Every entry that matches "*.SCR", in the order of the directory search.
// A file is replaced only by a complete converted one, so every file is
// either converted or exactly as it was.
std::vector<FileOutcome> convert_form_files();

// The console line of one file: "Converting ", the name padded to 13
// characters, "...", then what happened.
std::string console_line(const FileOutcome& outcome);

inline constexpr const char* no_form_files_line = "NO SCREEN FILES IN DIRECTORY";

}  // namespace convert
