#pragma once
// VELTIM, the file selection list of the Load and Save prompts: the form
// files of the current directory in a pop-up window, sorted by name, ten to a
// page, with size, date and time.  Enter puts the chosen file's base name into
// SCREEN-NAME; the screen comes back as it was on every way out.

#include <array>

#include "lib/bytes.hpp"
#include "lib/return_code.hpp"
#include "painter_state.hpp"

namespace painter {

// Lets the user pick a form file; SCREEN-NAME changes only when one is
// picked with Enter.  Hands back 0.
svc::ReturnCode VELTIM(std::array<Byte, 8>& screen_name);

// F2 in the name prompts: VELTIM on the painter's SCREEN-NAME.
void list_files(PainterState& state);

namespace file_list {

inline constexpr int max_files = 100;

// One file of the list.
struct FileSelectionEntry {
    std::array<Byte, 12> name;  // as the search returned it, NULs turned into blanks
    svc::DWord size;
    svc::Word year;
    Byte month;
    Byte day;
    Byte hour;  // 0 to 12, with the meridiem
    Byte minute;
    Byte second;
    std::array<Byte, 2> meridiem;  // "am" or "pm"
    std::array<Byte, 6> not_used;
};
static_assert(sizeof(FileSelectionEntry) == 31);

// FILE-COUNT, the 100 slots, and one more slot through which the sort
// exchanges two entries.
struct FileSelectionTable {
    svc::Word file_count;
    std::array<FileSelectionEntry, max_files + 1> entries;

    // Slot i, 1 to 101.
    FileSelectionEntry& slot(int i) { return entries[static_cast<std::size_t>(i - 1)]; }
};
static_assert(sizeof(FileSelectionTable) == 2 + 101 * 31);

inline constexpr int list_line_length = 49;
using FileListLine = std::array<Byte, list_line_length>;

// Ascending by the 12-byte name, byte by byte as unsigned codes.
void sort_file_table(FileSelectionTable& table);
// The line of the list that shows one entry.
void build_list_line(const FileSelectionEntry& entry, FileListLine& line);

}  // namespace file_list

}  // namespace painter
