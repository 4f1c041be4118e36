#pragma once
// The temporary files of the replacements under way (see
// pc/file_replacement.hpp), kept where a signal handler can find them: the
// way out on an ending signal removes them (pc/terminal/signals.hpp, and
// below for a program without a terminal), so that a replacement cut short
// leaves the old file and nothing beside it.
//
// A temporary file is noted in the same step as it is made, and forgotten in
// the same step as it takes its file's place or is removed, both with the
// sent ending signals held (pc/ending_signals.hpp): a signal never finds a
// file noted that is not one of this process's temporaries, nor one of them
// not noted.  The paths are kept in fixed slots, so that the removal needs
// no allocation; the slots are taken and freed by the program's one thread.
// A path is kept as the replacement has it, which may be relative to the
// current directory: the process must not change directory while a
// replacement is under way.

#include <cstddef>
#include <string_view>

namespace pc::dos {

inline constexpr std::size_t most_temporary_files = 16;

// A slot holding the path, or -1 when every slot is taken or the path is too
// long to be a file's.
int note_temporary_file(std::string_view path);
// Frees the slot; nothing for -1.
void forget_temporary_file(int slot);

// Removes every temporary file noted, by the path noted.  Only system calls:
// safe in a signal handler.
void remove_temporary_files();

// For a program without the terminal's handlers (DELVOTH): from now on each
// ending signal (pc/ending_signals.hpp) removes the temporary files, then
// ends the process as its default action does.  A signal ignored before
// stays ignored.
void remove_temporary_files_on_ending_signals();

}  // namespace pc::dos
