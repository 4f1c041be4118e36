// The line-sequential writer that every text generator writes through.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "generators/core/generated_text.hpp"
#include "generators/core/line_sequential_file.hpp"
#include "tests/harness/file_size_limit.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "test_form.hpp"

namespace generators_test {
namespace {

class LineSequential : public ::testing::Test {
protected:
    harness::TemporaryDirectory directory{"generators-test"};
};

TEST_F(LineSequential, RecordsLoseTheirTrailingBlanksAndEndWithCrLf) {
    std::ofstream("OUT.TXT", std::ios::binary) << std::string(1000, 'x');
    gen::LineSequentialFile file;
    ASSERT_TRUE(file.open("OUT.TXT"));
    EXPECT_TRUE(file.write("AB  C   "));
    EXPECT_TRUE(file.write("        "));
    EXPECT_TRUE(file.write(""));
    EXPECT_TRUE(file.write("  D"));
    EXPECT_TRUE(file.close());
    EXPECT_EQ(read_file("OUT.TXT"), "AB  C\r\n\r\n\r\n  D\r\n");
    // Closed: nothing more is written.
    EXPECT_FALSE(file.write("E"));
    EXPECT_EQ(read_file("OUT.TXT"), "AB  C\r\n\r\n\r\n  D\r\n");
}

TEST_F(LineSequential, ReplacesAFileWhoseNameDiffersOnlyInCase) {
    std::ofstream("OUT.WSS", std::ios::binary) << std::string(100, 'x');
    gen::LineSequentialFile file;
    ASSERT_TRUE(file.open("out.wss"));
    EXPECT_TRUE(file.write("NEW"));
    EXPECT_TRUE(file.close());
    EXPECT_FALSE(std::filesystem::exists("out.wss"));
    EXPECT_EQ(read_file("OUT.WSS"), "NEW\r\n");
}

TEST_F(LineSequential, RefusesNamesItCannotTakeAsOneFileHere) {
    std::filesystem::create_directory("SUB");
    for (const char* name : {"", "SUB/X.WSS", "A\x01.WSS", "SUB"}) {
        gen::LineSequentialFile file;
        EXPECT_FALSE(file.open(name)) << name;
        EXPECT_FALSE(file.write("X"));
        EXPECT_FALSE(file.close());
    }
    EXPECT_FALSE(std::filesystem::exists("SUB/X.WSS"));
}

// A file not written whole, and one never closed, leave the old file as it
// was and nothing else in the directory.
TEST_F(LineSequential, AFailedWriteIsKnownAndKeepsTheOldFile) {
    std::ofstream("BIG.TXT", std::ios::binary) << "OLD\r\n";
    {
        gen::LineSequentialFile file;
        ASSERT_TRUE(file.open("BIG.TXT"));
        {
            harness::FileSizeLimit limit(1000);
            for (int i = 0; i < 2000; ++i) file.write(std::string(70, 'A' + i % 26));
            EXPECT_FALSE(file.close());
        }
        EXPECT_TRUE(file.failed());
        EXPECT_FALSE(file.write("more"));
    }
    {
        gen::LineSequentialFile file;
        ASSERT_TRUE(file.open("BIG.TXT"));
        EXPECT_TRUE(file.write("NEVER CLOSED"));
    }
    EXPECT_EQ(read_file("BIG.TXT"), "OLD\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator()), 1);
}

TEST_F(LineSequential, GeneratedTextNumbersEachLineOfTheFile) {
    harness::HeadlessSession session;
    gen::Echo echo;
    gen::GeneratedText text(echo, gen::EchoStart::clear_window);
    ASSERT_TRUE(text.open("NUM.TXT"));
    gen::GeneratedLine line;
    for (int i = 0; i < 12; ++i) {
        line.blank_text();
        line.put(8, "LINE " + std::to_string(i));
        ASSERT_TRUE(text.write(line));
    }
    EXPECT_TRUE(text.close());
    const auto r = records(read_generated_text("NUM.TXT"));
    ASSERT_EQ(r.size(), 12u);
    EXPECT_EQ(r[0], "000100 LINE 0");
    EXPECT_EQ(r[11], "001200 LINE 11");
    // Opened again, the file starts from 000100.
    ASSERT_TRUE(text.open("NUM.TXT"));
    EXPECT_TRUE(text.write(line));
    EXPECT_TRUE(text.close());
    EXPECT_EQ(read_file("NUM.TXT"), "000100 LINE 11\r\n");
}

}  // namespace
}  // namespace generators_test
