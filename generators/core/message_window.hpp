#pragma once
// A problem told to the user in a window over the bottom rows of the
// screen; it stays until a key is pressed.

#include <string_view>

namespace gen {

void report_problem(std::string_view message);

// The texts of the problems a generator reports.
inline constexpr std::string_view needs_name_message = "Error : The form needs a name before code can be generated.";
inline constexpr std::string_view unusable_name_message =
    "Error : A form name for code must be letters, digits, - and _ only.";
// The message for a file that could not be created or written.
std::string file_problem_message(std::string_view file_name);

}  // namespace gen
