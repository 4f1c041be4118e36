// The file selection list.
//
// The table holds the first 100 plain form files that the directory search
// returns.  A file is listed only when the painter can open it again by the
// name the list hands back: its base becomes SCREEN-NAME, the name prompt
// upper-cases it, and the file routines are then given that upper-cased base
// followed by ".SCR", which the case rule takes to the file.  So the base
// must be 1 to 8 characters of a form name, and the file must be the one that
// name reaches: its extension is "SCR" in any case, and either it is that
// name exactly or no other entry of the directory has its name ignoring case.

#include "file_list.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "form_file.hpp"
#include "keys.hpp"
#include "lib/files.hpp"
#include "lib/screen.hpp"
#include "lib/sound.hpp"
#include "window_image.hpp"

namespace painter {

namespace file_list {

namespace {

constexpr Byte list_attribute = 0x6E;   // the list window
constexpr Byte bright_attribute = 0x6F;  // its title row, key names and list lines
constexpr Byte bar_attribute = 0x0F;     // the line under the highlight bar
constexpr Byte error_attribute = 0x0E;   // the no-files window, blanks and all

constexpr Byte list_window_row = 2;
constexpr Byte list_window_column = 9;
constexpr Byte list_window_width = 57;
constexpr Byte list_window_height = 19;
constexpr Byte more_row = 3;
constexpr Byte more_column = 58;
constexpr Byte list_column = 12;
constexpr int first_bar_row = 7;  // the screen row of line 1 of the page
constexpr int page_lines = 10;

constexpr Byte search_first = 'F';
constexpr Byte search_next = 'N';
constexpr Byte every_entry = 0xFF;

using ListLines = std::array<FileListLine, page_lines>;

// Which page is shown and where the bar stands on it.
struct PagingState {
    int list_top = 1;   // the entry on line 1: 1, 11, 21, ...
    int bar_line = 1;   // 1 to 10
    int bar_row = first_bar_row;
    int next_line = 1;  // the line after the last one built for the page
};

const WindowImage& list_window() {
    static const WindowImage image = [] {
        WindowImage w(list_window_row, list_window_column, list_window_width, list_window_height, list_attribute);
        w.repeat(0, 0, list_window_width, 0xDF, list_attribute);
        w.paint(1, 0, list_window_width, bright_attribute)
            .text(1, 0, "  File Selection List", bright_attribute)
            .text(1, 44, "More:", bright_attribute);
        w.repeat(2, 0, list_window_width, 0xC4, list_attribute);
        w.text(3, 0, "     Filename           Size      Cdate      Ctime", list_attribute);
        w.repeat(17, 0, list_window_width, 0xC4, list_attribute);
        w.text(18, 2, "F7", bright_attribute).text(18, 4, "=Scroll-Up   ", list_attribute);
        w.text(18, 17, "F8", bright_attribute).text(18, 19, "=Scroll-Down   ", list_attribute);
        w.text(18, 34, "Esc", bright_attribute);
        return w;
    }();
    return image;
}

const WindowImage& no_files_window() {
    static const WindowImage image =
        error_window("Error : There are no files with a \".SCR\" extension in the current directory", error_attribute);
    return image;
}

void draw_with_shadow(const WindowImage& w) {
    w.draw();
    svc::SCR_SHADOW_WINDOW(w.row, w.column, w.width, w.height);
}

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return ascii_upper(x) == ascii_upper(y); });
}

// The name of a search record, up to its NUL.
std::string name_of(const svc::FindFileRecord& record) {
    const auto end = std::find(record.name.begin(), record.name.end(), Byte{0});
    return {record.name.begin(), end};
}

// Whether the upper-cased base + ".SCR", the name the painter opens after
// the pick, reaches this entry among all the entries the search returned.
bool opens_again(const std::string& name, const std::vector<std::string>& all_names) {
    const auto dot = name.find('.');
    if (dot == std::string::npos) return false;
    const std::string_view base = std::string_view(name).substr(0, dot);
    const std::string_view extension = std::string_view(name).substr(dot + 1);
    if (base.empty() || base.size() > 8 ||
        !std::ranges::all_of(base, [](char c) { return form_name_character(static_cast<Byte>(c)); }))
        return false;
    if (!equal_ignoring_case(extension, "SCR")) return false;
    std::string opened(base);
    std::ranges::transform(opened, opened.begin(), ascii_upper);
    opened += ".SCR";
    if (name == opened) return true;
    return std::ranges::count_if(all_names, [&](const std::string& other) {
               return equal_ignoring_case(other, name);
           }) == 1;
}

bool plain_file(const svc::FindFileRecord& record) {
    for (Byte flag : {record.read_only, record.hidden, record.system, record.volume_label, record.directory})
        if (flag == 'Y') return false;
    return true;
}

int file_count(const FileSelectionTable& table) { return static_cast<int>(svc::read_be(table.file_count)); }

void add_file_entry(FileSelectionTable& table, svc::FindFileRecord record, const std::vector<std::string>& all_names) {
    if (!plain_file(record) || !opens_again(name_of(record), all_names)) return;
    std::ranges::replace(record.name, Byte{0}, Byte{' '});
    const int count = file_count(table);
    if (count == max_files) return;
    svc::write_be(table.file_count, static_cast<std::uint32_t>(count + 1));
    FileSelectionEntry& entry = table.slot(count + 1);
    std::copy_n(record.name.begin(), entry.name.size(), entry.name.begin());
    entry.size = record.size;
    entry.year = record.year;
    entry.month = record.month;
    entry.day = record.day;
    entry.minute = record.minute;
    entry.second = record.second;
    if (record.hour > 12) {
        entry.hour = static_cast<Byte>(record.hour - 12);
        entry.meridiem = {'p', 'm'};
    } else {
        entry.hour = record.hour;
        entry.meridiem = {'a', 'm'};
    }
}

void build_file_table(FileSelectionTable& table) {
    std::ranges::fill(std::span(reinterpret_cast<Byte*>(&table), sizeof table), Byte{' '});
    svc::write_be(table.file_count, 0);

    // The whole directory first: whether a name opens again depends on the
    // names beside it.
    std::vector<svc::FindFileRecord> records;
    const svc::FileName spec = svc::file_name("*.SCR");
    svc::FindFileRecord record{};
    Byte status = 0;
    svc::FLE_FIND_FILE(status, search_first, every_entry, spec, record);
    while (status == 0) {
        records.push_back(record);
        svc::FLE_FIND_FILE(status, search_next, every_entry, spec, record);
    }
    std::vector<std::string> all_names;
    for (const auto& r : records) all_names.push_back(name_of(r));
    for (const auto& r : records) add_file_entry(table, r, all_names);
}

// Writes a number right-aligned into field, leading zeros suppressed (or
// kept, to fill a field of digits); a number too long for the field takes the
// places to its left.
void put_number(Byte* field, int width, std::uint32_t value, bool leading_zeros) {
    std::string digits = std::to_string(value);
    if (leading_zeros && static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    std::copy(digits.begin(), digits.end(), field + width - static_cast<int>(digits.size()));
}

void no_files() {
    svc::ScreenSaveArea saved{};
    svc::SCR_SAVE_SCREEN(saved);
    svc::SND_BEEP();
    // The window ends on the last row and column: its shadow falls off the
    // screen, and the shadow routine draws nothing there.
    draw_with_shadow(no_files_window());
    keys::read_key();
    svc::SCR_RESTORE_SCREEN(saved);
}

void build_page(FileSelectionTable& table, PagingState& paging, ListLines& lines) {
    paging.next_line = 1;
    for (auto& line : lines) line.fill(' ');
    const int count = file_count(table);
    int i = paging.list_top;
    for (; i <= paging.list_top + page_lines - 1 && i <= count; ++i) {
        build_list_line(table.slot(i), lines[static_cast<std::size_t>(paging.next_line - 1)]);
        ++paging.next_line;
    }
    if (i > count && paging.next_line <= page_lines) {
        constexpr std::string_view end_mark = "**END**";
        std::ranges::copy(end_mark, lines[static_cast<std::size_t>(paging.next_line - 1)].begin());
    }
}

void show_line(const FileListLine& line, int row, Byte attribute) {
    FileListLine attributes{};
    attributes.fill(attribute);
    svc::SCR_DISPLAY_COLOR_STRING(static_cast<Byte>(row), list_column, list_line_length, line, attributes);
}

void show_more_indicator(const FileSelectionTable& table, const PagingState& paging) {
    const std::array<Byte, 3> indicator{static_cast<Byte>(paging.list_top > 1 ? 0x18 : ' '), ' ',
                                        static_cast<Byte>(file_count(table) >= paging.list_top + 10 ? 0x19 : ' ')};
    std::array<Byte, 3> attributes{};
    attributes.fill(list_attribute);
    svc::SCR_DISPLAY_COLOR_STRING(more_row, more_column, 3, indicator, attributes);
}

const FileListLine& bar_line(const ListLines& lines, const PagingState& paging) {
    return lines[static_cast<std::size_t>(paging.bar_line - 1)];
}

void show_list_bar(const ListLines& lines, const PagingState& paging) {
    show_line(bar_line(lines, paging), paging.bar_row, bar_attribute);
}

void clear_list_bar(const ListLines& lines, const PagingState& paging) {
    show_line(bar_line(lines, paging), paging.bar_row, bright_attribute);
}

void show_file_list(FileSelectionTable& table, std::array<Byte, 8>& screen_name) {
    svc::ScreenSaveArea saved{};
    svc::SCR_SAVE_SCREEN(saved);
    svc::SCR_HIGHLIGHT_SCREEN();
    draw_with_shadow(list_window());
    PagingState paging;
    ListLines lines{};
    const int count = file_count(table);

    for (bool leave = false; !leave;) {
        build_page(table, paging, lines);
        for (int l = 1; l <= page_lines; ++l)
            show_line(lines[static_cast<std::size_t>(l - 1)], first_bar_row - 1 + l, bright_attribute);
        show_more_indicator(table, paging);
        paging.bar_row = first_bar_row - 1 + paging.bar_line;
        show_list_bar(lines, paging);

        for (bool new_page = false; !new_page && !leave;) {
            const svc::KeyCodePair key = keys::read_key();
            if (key.character == keys::esc) {
                leave = true;
            } else if (key.character == keys::enter) {
                screen_name.fill(' ');
                const FileListLine& line = bar_line(lines, paging);
                const auto name = std::span(line).subspan(1, 12);
                const auto dot = std::ranges::find(name, Byte{'.'});
                std::copy(name.begin(), name.begin() + std::min<std::ptrdiff_t>(dot - name.begin(), 8),
                          screen_name.begin());
                leave = true;
            } else if (key.scan_code == keys::scan::f7) {
                if (paging.list_top > 1) {
                    paging.list_top -= page_lines;
                    paging.bar_line = 1;
                    new_page = true;
                }
            } else if (key.scan_code == keys::scan::f8) {
                if (count >= paging.list_top + page_lines) {
                    paging.list_top += page_lines;
                    paging.bar_line = 1;
                    new_page = true;
                }
            } else if (key.scan_code == keys::scan::down) {
                clear_list_bar(lines, paging);
                ++paging.bar_line;
                ++paging.bar_row;
                if (paging.bar_line > page_lines || paging.bar_line == paging.next_line) {
                    paging.bar_line = 1;
                    paging.bar_row = first_bar_row;
                }
                show_list_bar(lines, paging);
            } else if (key.scan_code == keys::scan::up) {
                clear_list_bar(lines, paging);
                --paging.bar_line;
                --paging.bar_row;
                if (paging.bar_line == 0) {
                    paging.bar_line = paging.next_line - 1;
                    paging.bar_row = first_bar_row - 1 + paging.bar_line;
                }
                show_list_bar(lines, paging);
            }
        }
    }
    svc::SCR_RESTORE_SCREEN(saved);
}

}  // namespace

void sort_file_table(FileSelectionTable& table) {
    const int count = file_count(table);
    FileSelectionEntry& exchange = table.slot(max_files + 1);
    for (int i = 1; i <= count - 1; ++i)
        for (int j = i + 1; j <= count; ++j)
            if (std::ranges::lexicographical_compare(table.slot(j).name, table.slot(i).name)) {
                exchange = table.slot(i);
                table.slot(i) = table.slot(j);
                table.slot(j) = exchange;
            }
}

void build_list_line(const FileSelectionEntry& entry, FileListLine& line) {
    // Columns of the line, from 1.
    auto at = [&line](int column) { return line.data() + column - 1; };
    line.fill(' ');
    std::ranges::copy(entry.name, at(2));
    put_number(at(18), 8, svc::read_be(entry.size), false);
    put_number(at(29), 2, entry.month, true);
    *at(31) = '-';
    put_number(at(32), 2, entry.day, true);
    *at(34) = '-';
    put_number(at(35), 4, svc::read_be(entry.year), true);
    put_number(at(42), 2, entry.hour, true);
    *at(44) = ':';
    put_number(at(45), 2, entry.minute, true);
    std::ranges::copy(entry.meridiem, at(47));
}

}  // namespace file_list

svc::ReturnCode VELTIM(std::array<Byte, 8>& screen_name) {
    file_list::FileSelectionTable table;
    file_list::build_file_table(table);
    if (svc::read_be(table.file_count) == 0) {
        file_list::no_files();
        return 0;
    }
    file_list::sort_file_table(table);
    file_list::show_file_list(table, screen_name);
    return 0;
}

void list_files(PainterState& state) { VELTIM(state.screen_name); }

}  // namespace painter
