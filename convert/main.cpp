// DELVOTH, the form file converter: rewrites the old-layout form files of the
// current directory as current form files, and says on the console what it
// did with each.  It takes no arguments.  The exit code is 1 when a file
// could not be converted, 0 otherwise.  The lines are CP437, as the names
// in them; the console shows them in UTF-8.  An ending signal (Ctrl-C,
// SIGTERM) in the middle of a conversion leaves the file as it was and no
// temporary file beside it.

#include <cstdio>

#include "convert/form_directory.hpp"
#include "pc/cp437.hpp"
#include "pc/temporary_files.hpp"

int main() {
    pc::dos::remove_temporary_files_on_ending_signals();
    const auto outcomes = convert::convert_form_files();
    if (outcomes.empty()) {
        std::puts(convert::no_form_files_line);
        return 0;
    }
    bool any_failed = false;
    for (const convert::FileOutcome& outcome : outcomes) {
        std::puts(pc::cp437_to_utf8(convert::console_line(outcome)).c_str());
        any_failed = any_failed || outcome.outcome == convert::Outcome::failed;
    }
    return any_failed ? 1 : 0;
}
