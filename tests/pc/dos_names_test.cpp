// Names beyond ASCII.  A DOS name is CP437; on the file system it is the same
// characters in UTF-8.  One table of names, each driven through what a
// program does with a file: save (a whole-file replacement over it, and
// create), find it by its name, list it in a wildcard search, open and delete.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "pc/dos_files.hpp"
#include "pc/file_replacement.hpp"
#include "tests/harness/temporary_directory.hpp"

namespace {

namespace fs = std::filesystem;
namespace dos = pc::dos;
namespace error = pc::dos::error;

std::set<std::string> entries() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
    return names;
}

std::string content_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::span<const std::uint8_t> bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::uint8_t save(const std::string& name, const std::string& text) {
    dos::FileReplacement file;
    std::uint8_t status = file.begin(name);
    if (status == error::none) status = file.write(bytes(text));
    if (status == error::none) status = file.commit();
    return status;
}

// The names a search gives, in its order.
std::vector<std::string> found(const std::string& spec) {
    dos::SearchRecord record;
    std::vector<std::string> names;
    for (auto code = dos::find_first(record, spec, 0xFF); code == error::none; code = dos::find_next(record))
        names.emplace_back(reinterpret_cast<const char*>(record.name.data()));
    return names;
}

// What open reads, or the error it gives.
struct Opened {
    std::uint8_t status;
    std::string text;
    bool operator==(const Opened&) const = default;
};

Opened open_and_read(dos::FileTable& files, const std::string& name) {
    std::uint16_t handle = 0;
    const std::uint8_t status = files.open(name, dos::access::read, handle);
    if (status != error::none) return {status, {}};
    std::string text(100, '\0');
    std::uint16_t done = 0;
    files.read(handle, std::span(reinterpret_cast<std::uint8_t*>(text.data()), text.size()), done);
    files.close(handle);
    text.resize(done);
    return {error::none, text};
}

enum class MadeBy { the_program, another_program };

struct NameRow {
    const char* what;
    MadeBy made_by;
    std::string dos;        // the name the program gives (CP437)
    std::string host;       // the file on disk: what the program's save makes, what another program made
    std::string listed_as;  // the name the search gives it; empty: the program's name does not reach it
    std::uint8_t not_reached = error::none;  // then: what opening the program's name answers
};

const NameRow name_rows[] = {
    {"ASCII", MadeBy::the_program, "PLAIN.SCR", "PLAIN.SCR", "PLAIN.SCR"},
    {"été typed at the save prompt (upper-cased: éTé)", MadeBy::the_program, "\x82T\x82.SCR", "éTé.SCR",
     "\x82T\x82.SCR"},
    {"CP437 letters Ç ü ï Ä ÿ", MadeBy::the_program, "\x80\x81\x8B\x8E\x98.SCR", "ÇüïÄÿ.SCR",
     "\x80\x81\x8B\x8E\x98.SCR"},
    {"CP437 graphics: a line, a block, the no-break space", MadeBy::the_program, "A\xC4\xDB\xFF.SCR",
     "A─█\u00A0.SCR", "A\xC4\xDB\xFF.SCR"},
    {"eight characters beyond ASCII: the 8.3 shape counts characters, not UTF-8 bytes", MadeBy::the_program,
     "\x82\x82\x82\x82\x82\x82\x82\x82.\x82\x82\x82", "éééééééé.ééé", "\x82\x82\x82\x82\x82\x82\x82\x82.\x82\x82\x82"},
    {"a control byte: no DOS name holds one", MadeBy::the_program, "A\x01.SCR", "", "", error::path_not_found},
    {"DEL, 7Fh", MadeBy::the_program, "A\x7F.SCR", "", "", error::path_not_found},
    {"ünï made by another program, named in another case", MadeBy::another_program, "\x81N\x8B.SCR", "ünï.SCR",
     "\x81n\x8B.SCR"},
    {"€, which CP437 lacks, named by its UTF-8 bytes", MadeBy::another_program, "\xE2\x82\xAC.SCR", "€.SCR", "",
     error::file_not_found},
    {"a CJK character, named by its UTF-8 bytes", MadeBy::another_program, "\xE8\xA1\xA8.SCR", "表.SCR", "",
     error::file_not_found},
    {"not UTF-8: the name an earlier save gave éTé", MadeBy::another_program, "\x82T\x82.SCR", "\x82T\x82.SCR", "",
     error::file_not_found},
    {"ü decomposed, u and a combining diaeresis", MadeBy::another_program, "\x81.SCR", "u\u0308.SCR", "",
     error::file_not_found},
    {"☺, the screen's glyph of 01h", MadeBy::another_program, "A\x01.SCR", "A☺.SCR", "", error::path_not_found},
    {"⌂, the screen's glyph of 7Fh", MadeBy::another_program, "A\x7F.SCR", "A⌂.SCR", "", error::path_not_found},
    {"a control character", MadeBy::another_program, "A\x01.SCR", "A\x01.SCR", "", error::path_not_found},
    {"a \\, which a DOS name reads as a directory", MadeBy::another_program, "A\\B.SCR", "A\\B.SCR", "",
     error::path_not_found},
    {"a drive letter, which names no drive here", MadeBy::another_program, "C:X.SCR", "C:X.SCR", "",
     error::path_not_found},
};

TEST(DosNames, AreCp437ForTheProgramsAndUtf8OnDisk) {
    for (const NameRow& row : name_rows) {
        SCOPED_TRACE(row.what);
        harness::TemporaryDirectory directory("quorvane-names");
        dos::FileTable files;
        const bool reaches = !row.listed_as.empty();
        const std::set<std::string> made = row.host.empty() ? std::set<std::string>{} : std::set{row.host};

        if (row.made_by == MadeBy::another_program) {
            std::ofstream(row.host, std::ios::binary) << "theirs";
        } else {
            EXPECT_EQ(save(row.dos, "saved"), reaches ? error::none : row.not_reached);
            EXPECT_EQ(entries(), made);
        }
        const std::string before = row.host.empty() ? "" : content_of(row.host);

        EXPECT_EQ(found("*.*"), reaches ? std::vector{row.listed_as} : std::vector<std::string>{});
        EXPECT_EQ(found(row.dos), reaches ? std::vector{row.listed_as} : std::vector<std::string>{});
        const Opened opened = reaches ? Opened{error::none, before} : Opened{row.not_reached, {}};
        EXPECT_EQ(open_and_read(files, row.dos), opened);

        if (reaches) {
            EXPECT_EQ(save(row.dos, "replaced"), error::none);
            EXPECT_EQ(entries(), made);
            EXPECT_EQ(content_of(row.host), "replaced");
            std::uint16_t handle = 0;
            EXPECT_EQ(files.create(row.dos, 0, handle), error::none);
            files.close(handle);
            EXPECT_EQ(entries(), made);
            EXPECT_EQ(content_of(row.host), "");
            EXPECT_EQ(files.remove(row.dos), error::none);
            EXPECT_EQ(entries(), std::set<std::string>{});
        } else {
            EXPECT_NE(files.remove(row.dos), error::none);
            EXPECT_EQ(entries(), made);
            if (!row.host.empty()) {
                EXPECT_EQ(content_of(row.host), before);
            }
        }
    }
}

}  // namespace
