// Builds the help library SORNEKA.SIL from the readable help texts.
//
//   build_help_library OUTPUT TEXT-FILE...
//
// The text files (UTF-8) hold the pages, in any order and spread over the
// files as one likes (here: one file per help topic):
//
//   # A line that starts with "#" is a comment.
//   @page 5 Alt Keys: Forms and the Screen
//   The text of the page, one line per screen row, at most 19 lines of at
//   most 76 characters.  {Alt-F3} puts the text between the braces in the
//   highlight attribute: key names, and the names of what the user sees.
//   {F2}  Load     The braces take no room on the screen, but a column,
//                  text after two or more blanks (other than the two after
//                  a full stop), stands where it stands in the file, so
//                  that a table lines up on the screen as it does here.
//
// "@page N TITLE" starts page N (1 to 100); the lines up to the next "@page"
// are its text, trailing empty lines left out.  Every character must be one
// of the PC's character set (CP437): box lines and arrows are written as the
// Unicode characters that the PC shows for them.
//
// Every page covers the whole screen, in the colours of the help viewer's
// error window:
//
//   row 0       a band of upper-half blocks
//   row 1       "Help :" and the title; "Page i of n" at the right when the
//               topic has more than one page
//   row 2       a horizontal line
//   rows 4-22   the text, from column 2
//   row 23      a horizontal line
//   row 24      the keys of the viewer: "Esc=Cancel", with "F7=Previous Page"
//               and "F8=Next Page" when the topic has more than one page
//
// in yellow on brown, the title and the highlighted text in bright white on
// brown.  The pages are checked against the help topics: each page of every
// topic must be there, and no other page.
//
// The library: a 400-byte index of 100 big-endian offsets, page 1 directly
// behind it, then the other pages in order, each a screen record (row 0,
// column 0, width 80, height 25, then 2000 pairs of character and attribute).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lib/bytes.hpp"
#include "painter/help_topics.hpp"
#include "pc/cp437.hpp"

namespace {

namespace fs = std::filesystem;
using Byte = std::uint8_t;

constexpr int rows = 25;
constexpr int columns = 80;
constexpr int text_column = 2;
constexpr int first_text_row = 4;
constexpr int text_rows = 19;                           // rows 4 to 22
constexpr int text_width = columns - 2 * text_column;  // 76
constexpr int title_column = 9;
constexpr int title_width = 54;  // leaves room for the page counter
constexpr int index_entries = 100;
constexpr std::size_t index_bytes = 4 * index_entries;

constexpr Byte normal = 0x6E;  // yellow on brown
constexpr Byte bright = 0x6F;  // bright white on brown

struct Cell {
    Byte character;
    Byte attribute;
};

using Line = std::vector<Cell>;

struct Page {
    std::string where;  // file and line of its "@page"
    Line title;
    std::vector<Line> text;
};

class SourceError : public std::runtime_error {
public:
    SourceError(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

// The code points of a line of UTF-8.
std::vector<char32_t> decode_utf8(std::string_view text, const std::string& where) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x06 ? 2 : (lead >> 4) == 0x0E ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size()) throw SourceError(where, "not UTF-8");
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) throw SourceError(where, "not UTF-8");
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

// Whether the character at i begins a column: it follows two or more blanks,
// other than the two blanks that end a sentence.
bool starts_column(const std::vector<char32_t>& characters, std::size_t i) {
    if (i < 2 || characters[i] == U' ' || characters[i - 1] != U' ' || characters[i - 2] != U' ') return false;
    return !(i >= 3 && characters[i - 3] == U'.');
}

// A line of text with its {highlighted} parts, as CP437 cells.  A column
// stands where it stands in the source, so that a table lines up on the
// screen as it does in the file although the braces take no room.
Line styled_line(std::string_view text, const std::string& where) {
    Line line;
    bool highlighted = false;
    const std::vector<char32_t> characters = decode_utf8(text, where);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i];
        if (starts_column(characters, i))
            while (line.size() < i) line.push_back({' ', normal});
        if (c == U'{' || c == U'}') {
            if (highlighted == (c == U'{')) throw SourceError(where, "unbalanced braces");
            highlighted = c == U'{';
            continue;
        }
        if (c < 0x20 || c == 0x7F) throw SourceError(where, "a control character (a tab?)");
        const std::optional<unsigned char> byte = pc::cp437_from_unicode(c);
        if (!byte) throw SourceError(where, "a character the PC cannot show");
        line.push_back({*byte, highlighted ? bright : normal});
    }
    if (highlighted) throw SourceError(where, "unbalanced braces");
    return line;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

void read_pages(const fs::path& file, std::map<int, Page>& pages) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    Page* page = nullptr;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::string where = file.string() + ":" + std::to_string(number);
        if (text.starts_with("#")) continue;
        if (text.starts_with("@page")) {
            std::istringstream header(text.substr(5));
            int page_number = 0;
            if (!(header >> page_number) || page_number < 1 || page_number > index_entries)
                throw SourceError(where, "\"@page N TITLE\" with N from 1 to 100");
            std::string title;
            std::getline(header, title);
            title = trimmed(title);
            if (title.empty()) throw SourceError(where, "a page without a title");
            const auto [it, added] = pages.try_emplace(page_number, Page{where, styled_line(title, where), {}});
            if (!added) throw SourceError(where, "page " + std::to_string(page_number) + " again, first at " + it->second.where);
            if (it->second.title.size() > title_width)
                throw SourceError(where, "a title longer than " + std::to_string(title_width) + " characters");
            page = &it->second;
            continue;
        }
        if (page == nullptr) {
            if (trimmed(text).empty()) continue;
            throw SourceError(where, "text before the first \"@page\"");
        }
        Line line = styled_line(text, where);
        if (line.size() > text_width)
            throw SourceError(where, "a line longer than " + std::to_string(text_width) + " characters");
        page->text.push_back(std::move(line));
    }
    // The loop ends at the end of the file or at a read error: only the
    // first is the whole file.
    if (in.bad()) throw std::runtime_error("cannot read " + file.string());
    for (auto& [number, p] : pages)
        while (!p.text.empty() && p.text.back().empty()) p.text.pop_back();
}

// The pages against the help topics: which topic each page belongs to.
std::map<int, painter::HelpPages> check_against_topics(const std::map<int, Page>& pages) {
    std::map<int, painter::HelpPages> topic_of;
    for (const painter::HelpPages& topic : painter::help_topic_pages)
        for (int n = topic.first; n <= topic.last; ++n) {
            if (!pages.contains(n)) throw std::runtime_error("page " + std::to_string(n) + " is missing");
            topic_of[n] = topic;
        }
    for (const auto& [number, page] : pages) {
        if (!topic_of.contains(number))
            throw SourceError(page.where, "page " + std::to_string(number) + " belongs to no help topic");
        if (page.text.size() > text_rows)
            throw SourceError(page.where, "more than " + std::to_string(text_rows) + " lines of text");
    }
    return topic_of;
}

class Screen {
public:
    Screen() : cells_(rows * columns, Cell{' ', normal}) {}
    void put(int row, int column, const Line& line) {
        for (std::size_t i = 0; i < line.size(); ++i) cells_.at(row * columns + column + i) = line[i];
    }
    void put(int row, int column, std::string_view ascii, Byte attribute) {
        for (std::size_t i = 0; i < ascii.size(); ++i)
            cells_.at(row * columns + column + i) = {static_cast<Byte>(ascii[i]), attribute};
    }
    void band(int row, Byte character) {
        for (int c = 0; c < columns; ++c) cells_[row * columns + c] = {character, normal};
    }
    void append_record(std::vector<Byte>& out) const {
        out.insert(out.end(), {0, 0, columns, rows});
        for (const Cell& cell : cells_) out.insert(out.end(), {cell.character, cell.attribute});
    }

private:
    std::vector<Cell> cells_;
};

// "F7=Previous Page  F8=Next Page  Esc=Cancel", the key names bright.
Line key_line(bool several_pages) {
    Line line;
    auto add = [&line](std::string_view text, Byte attribute) {
        for (char c : text) line.push_back({static_cast<Byte>(c), attribute});
    };
    if (several_pages) {
        add("F7", bright), add("=Previous Page  ", normal);
        add("F8", bright), add("=Next Page  ", normal);
    }
    add("Esc", bright), add("=Cancel", normal);
    return line;
}

Screen page_screen(const Page& page, int number, painter::HelpPages topic) {
    Screen screen;
    screen.band(0, 0xDF);
    screen.put(1, text_column, "Help :", normal);
    Line title = page.title;
    for (Cell& cell : title)
        if (cell.attribute == normal) cell.attribute = bright;
    screen.put(1, title_column, title);
    if (topic.first != topic.last) {
        const std::string counter =
            "Page " + std::to_string(number - topic.first + 1) + " of " + std::to_string(topic.last - topic.first + 1);
        screen.put(1, columns - text_column - static_cast<int>(counter.size()), counter, normal);
    }
    screen.band(2, 0xC4);
    for (std::size_t r = 0; r < page.text.size(); ++r)
        screen.put(first_text_row + static_cast<int>(r), text_column, page.text[r]);
    screen.band(23, 0xC4);
    screen.put(24, text_column, key_line(topic.first != topic.last));
    return screen;
}

std::vector<Byte> library(const std::map<int, Page>& pages, const std::map<int, painter::HelpPages>& topic_of) {
    std::vector<Byte> out(index_bytes, 0);
    for (const auto& [number, page] : pages) {
        svc::write_be(std::span(out).subspan(4 * std::size_t(number - 1), 4), static_cast<std::uint32_t>(out.size()));
        page_screen(page, number, topic_of.at(number)).append_record(out);
    }
    return out;
}

void write_file(const fs::path& path, const std::vector<Byte>& bytes) {
    const fs::path partial = path.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: build_help_library OUTPUT TEXT-FILE...\n");
        return 2;
    }
    try {
        std::map<int, Page> pages;
        for (int i = 2; i < argc; ++i) read_pages(argv[i], pages);
        const std::map<int, painter::HelpPages> topic_of = check_against_topics(pages);
        write_file(argv[1], library(pages, topic_of));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "build_help_library: %s\n", e.what());
        return 1;
    }
    return 0;
}
