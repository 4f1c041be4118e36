// Whole-file replacement: two writers in one directory, in every
// interleaving of their steps, never destroy each other's files nor a
// user's file that looks like a temporary one.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "pc/dos_files.hpp"
#include "pc/file_replacement.hpp"
#include "tests/harness/temporary_directory.hpp"

namespace {

namespace fs = std::filesystem;
using pc::dos::FileReplacement;

std::string content_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::span<const std::uint8_t> bytes(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// One writer's three steps.
struct Writer {
    std::string name;
    std::string text;
    FileReplacement file;
    int step = 0;
    std::uint8_t status = pc::dos::error::none;

    void next() {
        switch (step++) {
        case 0: status = file.begin(name); break;
        case 1: if (status == pc::dos::error::none) status = file.write(bytes(text)); break;
        case 2: if (status == pc::dos::error::none) status = file.commit(); break;
        }
    }
};

TEST(FileReplacement, TwoWritersInOneDirectoryInEveryInterleaving) {
    harness::TemporaryDirectory directory("quorvane-replace");
    const std::string a_text(8000, 'A'), b_text(8000, 'B'), old_text(2000, 'o');
    // Every order of A's three steps among B's: 0 is A's turn, 1 is B's.
    std::vector<int> order = {0, 0, 0, 1, 1, 1};
    int interleavings = 0;
    do {
        for (const bool same_name : {true, false}) {
            SCOPED_TRACE(testing::Message() << (same_name ? "same form" : "two forms") << ", interleaving "
                                            << interleavings);
            for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
            std::ofstream("FORM.SCR", std::ios::binary) << old_text;
            // A user's own files of the names a replacement might use.
            std::ofstream("QUORVANE.$$$", std::ios::binary) << "mine";
            std::ofstream("form.scr.tmp", std::ios::binary) << "mine too";
            Writer writers[2] = {{"FORM.SCR", a_text, {}}, {same_name ? "form.scr" : "OTHER.SCR", b_text, {}}};
            for (int who : order) writers[who].next();

            for (const Writer& w : writers) EXPECT_EQ(w.status, pc::dos::error::none);
            const std::set<std::string> expected =
                same_name ? std::set<std::string>{"FORM.SCR", "QUORVANE.$$$", "form.scr.tmp"}
                          : std::set<std::string>{"FORM.SCR", "OTHER.SCR", "QUORVANE.$$$", "form.scr.tmp"};
            std::set<std::string> names;
            for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
            EXPECT_EQ(names, expected);
            const std::string form = content_of("FORM.SCR");
            if (same_name) {
                // Whole, and the one of the writer that renamed last.
                const bool b_last = order.back() == 1;
                EXPECT_TRUE(form == a_text || form == b_text);
                EXPECT_EQ(form, b_last ? b_text : a_text);
            } else {
                EXPECT_EQ(form, a_text);
                EXPECT_EQ(content_of("OTHER.SCR"), b_text);
            }
            EXPECT_EQ(content_of("QUORVANE.$$$"), "mine");
            EXPECT_EQ(content_of("form.scr.tmp"), "mine too");
        }
        ++interleavings;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(interleavings, 20);
}

// Abandoned or never finished, a replacement leaves the old file and nothing
// else; one whose commit fails says so and leaves no temporary file either.
TEST(FileReplacement, AbandonedOrFailedLeavesNoTemporaryFile) {
    harness::TemporaryDirectory directory("quorvane-replace");
    std::ofstream("KEEP.TXT", std::ios::binary) << "old";
    {
        FileReplacement file;
        ASSERT_EQ(file.begin("KEEP.TXT"), pc::dos::error::none);
        ASSERT_EQ(file.write(bytes("new")), pc::dos::error::none);
    }
    EXPECT_EQ(content_of("KEEP.TXT"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);

    // The file made a directory between the start and the commit: no rename
    // can put a file in its place.
    FileReplacement file;
    ASSERT_EQ(file.begin("KEEP.TXT"), pc::dos::error::none);
    ASSERT_EQ(file.write(bytes("new")), pc::dos::error::none);
    fs::remove("KEEP.TXT");
    fs::create_directory("KEEP.TXT");
    EXPECT_EQ(file.commit(), pc::dos::error::access_denied);
    EXPECT_FALSE(file.active());
    EXPECT_TRUE(fs::is_empty("KEEP.TXT"));
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

}  // namespace
