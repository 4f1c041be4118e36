// The directory search: a name that holds a wildcard character is not of the
// 8.3 shape, so it never matches, not even itself.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pc/dos_files.hpp"

namespace {

namespace fs = std::filesystem;
namespace dos = pc::dos;

TEST(DosFind, NamesWithWildcardCharactersNeverMatch) {
    struct Case {
        const char* pattern;
        const char* name;
    };
    const Case cases[] = {
        {"*.*", "A*"}, {"A*", "A*"}, {"A?B", "A*B"}, {"????????.???", "A?B"}, {"*.*", "FORM.SC?"}, {"*", "*"},
    };
    for (const Case& c : cases) EXPECT_FALSE(dos::wildcard_matches(c.pattern, c.name)) << c.pattern << " against " << c.name;
    EXPECT_TRUE(dos::wildcard_matches("A?B", "A+B"));
}

TEST(DosFind, SearchPassesOverNamesWithWildcardCharacters) {
    std::string pattern = (fs::temp_directory_path() / "quorvane-find-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path directory = pattern;
    for (const char* name : {"A*", "B?.TXT", "C.TXT"}) std::ofstream(directory / name) << "x";

    dos::SearchRecord record;
    std::vector<std::string> names;
    const std::string pattern_path = directory.string() + "/*.*";
    for (auto code = dos::find_first(record, pattern_path, 0xFF); code == dos::error::none; code = dos::find_next(record))
        names.emplace_back(reinterpret_cast<const char*>(record.name.data()));
    EXPECT_EQ(names, std::vector<std::string>{"C.TXT"});
    fs::remove_all(directory);
}

}  // namespace
