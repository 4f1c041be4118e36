// The file and environment routines: search, delete, create, open, close,
// block reads and writes, and the environment copy.

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/harness/temporary_directory.hpp"
#include "tests/harness/file_size_limit.hpp"
#include "lib/files.hpp"
#include "pc/machine.hpp"

namespace {

namespace fs = std::filesystem;
using svc::Byte;
using svc::FileName;
using svc::FindFileRecord;
using svc::Word;

// A fresh directory that the test runs in.
class FileRoutines : public ::testing::Test {
protected:
    void TearDown() override { pc::machine().files.close_all(); }

    static void make_file(const std::string& name, const std::string& content = {}) {
        std::ofstream(name, std::ios::binary) << content;
    }
    static std::string content_of(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // A name ended by a NUL, with rubbish after it that must not count.
    static FileName nul_ended(std::string_view text) {
        FileName name;
        name.fill('#');
        std::ranges::copy(text, name.begin());
        name[text.size()] = 0;
        return name;
    }

    static Word open(const FileName& name, Byte mode) {
        Word handle = svc::word(0);
        Byte status = 0xFF;
        svc::FLE_OPEN_FILE(name, mode, handle, status);
        EXPECT_EQ(status, 0);
        return handle;
    }

    harness::TemporaryDirectory directory_{"quorvane-files"};
};

// --- search ---------------------------------------------------------------

std::time_t local_time(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void set_mtime(const char* name, std::time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name, times, 0), 0) << name;
}

FindFileRecord sentinel_record() {
    FindFileRecord record;
    std::memset(&record, 0xAB, sizeof record);
    return record;
}

bool same_bytes(const FindFileRecord& a, const FindFileRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string flags_of(const FindFileRecord& r) {
    return {static_cast<char>(r.read_only), static_cast<char>(r.hidden),       static_cast<char>(r.system),
            static_cast<char>(r.volume_label), static_cast<char>(r.directory), static_cast<char>(r.archive)};
}

TEST_F(FileRoutines, FindFirstAndNextGiveEachEntryThenStatusOne) {
    make_file("A.SCR", "abc");
    set_mtime("A.SCR", local_time(2021, 3, 15, 14, 7, 33));
    make_file("B.SCR", std::string(70000, 'b'));
    fs::permissions("B.SCR", fs::perms(0444));
    set_mtime("B.SCR", local_time(1995, 11, 2, 9, 30, 0));
    fs::create_directory("FORMS.SCR");
    set_mtime("FORMS.SCR", local_time(2024, 1, 31, 0, 0, 59));
    make_file("NOTES.TXT");

    Byte status = 0xFF;
    FindFileRecord record = sentinel_record();
    svc::FLE_FIND_FILE(status, ' ', 0xFF, svc::file_name("*.SCR"), record);
    ASSERT_EQ(status, 0);
    const Byte a_name[13] = {'A', '.', 'S', 'C', 'R', 0, ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    EXPECT_TRUE(std::ranges::equal(record.name, a_name));
    EXPECT_EQ(record.size, (svc::DWord{0, 0, 0, 3}));
    EXPECT_EQ(record.year, (Word{0x07, 0xE5}));  // 2021, high byte first
    EXPECT_EQ(record.month, 3);
    EXPECT_EQ(record.day, 15);
    EXPECT_EQ(record.hour, 14);
    EXPECT_EQ(record.minute, 7);
    EXPECT_EQ(record.second, 32);  // DOS counts seconds in twos
    EXPECT_EQ(flags_of(record), "NNNNNY");

    svc::FLE_FIND_FILE(status, 'N', 0, FileName{}, record);
    ASSERT_EQ(status, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(record.name.data()), "B.SCR");
    EXPECT_EQ(svc::read_be(record.size), 70000u);
    EXPECT_EQ(svc::read_be(record.year), 1995u);
    EXPECT_EQ(record.month, 11);
    EXPECT_EQ(record.day, 2);
    EXPECT_EQ(record.hour, 9);
    EXPECT_EQ(record.minute, 30);
    EXPECT_EQ(record.second, 0);
    EXPECT_EQ(flags_of(record), "YNNNNY");

    svc::FLE_FIND_FILE(status, 'N', 0, FileName{}, record);
    ASSERT_EQ(status, 0);
    const Byte forms_name[13] = {'F', 'O', 'R', 'M', 'S', '.', 'S', 'C', 'R', 0, ' ', ' ', ' '};
    EXPECT_TRUE(std::ranges::equal(record.name, forms_name));  // no rest of B.SCR's name
    EXPECT_EQ(svc::read_be(record.size), 0u);
    EXPECT_EQ(svc::read_be(record.year), 2024u);
    EXPECT_EQ(record.second, 58);
    EXPECT_EQ(flags_of(record), "NNNNYN");

    const FindFileRecord last = record;
    for (int i = 0; i < 2; ++i) {
        status = 0xFF;
        svc::FLE_FIND_FILE(status, 'N', 0, FileName{}, record);
        EXPECT_EQ(status, 1);
        EXPECT_TRUE(same_bytes(record, last));
    }

    // Any other FLAG starts again; a NUL-ended SPEC works as a padded one.
    svc::FLE_FIND_FILE(status, 'Y', 0xFF, nul_ended("*.txt"), record);
    ASSERT_EQ(status, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(record.name.data()), "NOTES.TXT");
    svc::FLE_FIND_FILE(status, 'N', 0, FileName{}, record);
    EXPECT_EQ(status, 1);
}

TEST_F(FileRoutines, FindWithNothingToFindGivesStatusOneAtOnce) {
    make_file("NOTES.TXT");
    fs::create_directory("SUB");
    make_file("SUB/X.SCR");

    const struct {
        const char* spec;
        Byte attribute;
    } cases[] = {{"*.SCR", 0xFF}, {"*.TXT", 0x08}, {"NODIR/*.*", 0xFF}, {"SUB/*.TXT", 0xFF}, {"", 0xFF}};
    for (const auto& c : cases) {
        Byte status = 0xFF;
        FindFileRecord record = sentinel_record();
        svc::FLE_FIND_FILE(status, ' ', c.attribute, svc::file_name(c.spec), record);
        EXPECT_EQ(status, 1) << c.spec;
        EXPECT_TRUE(same_bytes(record, sentinel_record())) << c.spec;
        svc::FLE_FIND_FILE(status, 'N', 0, FileName{}, record);
        EXPECT_EQ(status, 1) << c.spec << " then N";
    }

    Byte status = 0xFF;
    FindFileRecord record = sentinel_record();
    svc::FLE_FIND_FILE(status, ' ', 0xFF, svc::file_name("SUB/*.SCR"), record);
    EXPECT_EQ(status, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(record.name.data()), "X.SCR");
}

// --- names, delete, create, open, close ------------------------------------

TEST_F(FileRoutines, PaddedAndNulEndedNamesNameTheSameFile) {
    make_file("MY FORM.SCR", "form");
    for (const FileName& name : {svc::file_name("MY FORM.SCR"), nul_ended("MY FORM.SCR")}) {
        Word handle = open(name, 0);
        Word done = svc::word(0);
        Byte status = 0xFF;
        std::array<Byte, 8> data{};
        svc::FLE_READ_FILE2(handle, svc::word(8), done, status, data);
        EXPECT_EQ(svc::read_be(done), 4u);
        svc::FLE_CLOSE_FILE(handle, status);
        EXPECT_EQ(status, 0);
    }

    svc::FLE_DELETE_FILE(nul_ended("MY FORM.SCR"));
    EXPECT_FALSE(fs::exists("MY FORM.SCR"));
    make_file("MY FORM.SCR");
    svc::FLE_DELETE_FILE(svc::file_name("MY FORM.SCR"));
    EXPECT_FALSE(fs::exists("MY FORM.SCR"));
    make_file("KEEP.SCR");
    svc::FLE_DELETE_FILE(svc::file_name("MY FORM.SCR"));  // missing: no error, nothing else gone
    EXPECT_TRUE(fs::exists("KEEP.SCR"));
}

TEST_F(FileRoutines, CreateEmptiesAFileAndKeepsNoHandle) {
    make_file("FORM.SCR", "old contents");
    const auto open_before = pc::machine().files.open_count();
    Byte status = 0xFF;

    svc::FLE_CREATE_FILE(svc::file_name("FORM.SCR"), 0, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(content_of("FORM.SCR"), "");

    // Far more files than there are handles.
    for (int i = 0; i < 40; ++i) {
        svc::FLE_CREATE_FILE(svc::file_name("F" + std::to_string(i) + ".TXT"), 0, status);
        ASSERT_EQ(status, 0) << i;
    }
    EXPECT_EQ(pc::machine().files.open_count(), open_before);
    EXPECT_TRUE(fs::exists("F39.TXT"));

    svc::FLE_CREATE_FILE(svc::file_name("RO.TXT"), 0x01, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(fs::status("RO.TXT").permissions() & fs::perms::all, fs::perms(0444));

    svc::FLE_CREATE_FILE(svc::file_name("NODIR/FORM.SCR"), 0, status);
    EXPECT_EQ(status, 3);
}

TEST_F(FileRoutines, OpenAndCloseReportInStatusOnly) {
    make_file("FORM.SCR");
    Byte status = 0xFF;

    Word handle = svc::word(0xBEEF);
    svc::FLE_OPEN_FILE(svc::file_name("NONE.SCR"), 0, handle, status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(svc::read_be(handle), 0xBEEFu);
    svc::FLE_OPEN_FILE(svc::file_name("FORM.SCR"), 3, handle, status);
    EXPECT_EQ(status, 12);
    EXPECT_EQ(svc::read_be(handle), 0xBEEFu);

    svc::FLE_OPEN_FILE(svc::file_name("FORM.SCR"), 2, handle, status);
    ASSERT_EQ(status, 0);
    EXPECT_GE(svc::read_be(handle), 5u);
    EXPECT_EQ(pc::machine().files.open_count(), 1u);
    svc::FLE_CLOSE_FILE(handle, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pc::machine().files.open_count(), 0u);
    svc::FLE_CLOSE_FILE(handle, status);
    EXPECT_EQ(status, 6);
    svc::FLE_CLOSE_FILE(svc::word(1), status);  // the screen is not a file of ours
    EXPECT_EQ(status, 6);
}

// --- block reads and writes ------------------------------------------------

TEST_F(FileRoutines, ReadGivesWhatTheFileHoldsAndLeavesTheRestOfData) {
    make_file("HELLO.TXT", "HELLO");
    const Word handle = open(svc::file_name("HELLO.TXT"), 0);
    std::vector<Byte> data(2000, 0xEE);
    Word done = svc::word(0xBEEF);
    Byte status = 0xFF;

    svc::FLE_READ_FILE2(handle, svc::word(2000), done, status, data);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(svc::read_be(done), 5u);
    EXPECT_EQ(std::string(data.begin(), data.begin() + 5), "HELLO");
    EXPECT_TRUE(std::all_of(data.begin() + 5, data.end(), [](Byte b) { return b == 0xEE; }));

    // At end of file: success, nothing read, DATA as it was.
    const auto before = data;
    done = svc::word(0xBEEF);
    status = 0xFF;
    svc::FLE_READ_FILE2(handle, svc::word(2000), done, status, data);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(svc::read_be(done), 0u);
    EXPECT_EQ(data, before);

    // A failed read fills nothing.
    done = svc::word(0xBEEF);
    svc::FLE_READ_FILE2(svc::word(2), svc::word(10), done, status, data);
    EXPECT_EQ(status, 6);
    EXPECT_EQ(svc::read_be(done), 0xBEEFu);
    EXPECT_EQ(data, before);

    const Word writer = open(svc::file_name("HELLO.TXT"), 1);
    svc::FLE_READ_FILE2(writer, svc::word(10), done, status, data);
    EXPECT_EQ(status, 5);
    EXPECT_EQ(svc::read_be(done), 0xBEEFu);
    EXPECT_EQ(data, before);
}

TEST_F(FileRoutines, ReadAndWriteMoveAtMostTheBufferAndTheCallersData) {
    const std::string contents(5000, 'x');
    make_file("BIG.TXT", contents);
    const Word reader = open(svc::file_name("BIG.TXT"), 0);
    Word done{};
    Byte status = 0xFF;

    std::vector<Byte> data(5000);
    svc::FLE_READ_FILE2(reader, svc::word(5000), done, status, data);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(svc::read_be(done), 4023u);

    // DATA smaller than COUNT: the rest of the caller's memory is not touched.
    std::array<Byte, 8> guarded;
    guarded.fill(0xEE);
    svc::FLE_READ_FILE2(reader, svc::word(100), done, status, std::span(guarded).first(3));
    EXPECT_EQ(svc::read_be(done), 3u);
    EXPECT_EQ(guarded, (std::array<Byte, 8>{'x', 'x', 'x', 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));

    Byte create_status = 0xFF;
    svc::FLE_CREATE_FILE(svc::file_name("OUT.TXT"), 0, create_status);
    const Word writer = open(svc::file_name("OUT.TXT"), 1);
    const std::vector<Byte> out(5000, 'y');
    svc::FLE_WRITE_FILE2(writer, svc::word(5000), done, status, out);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(svc::read_be(done), 4023u);
    svc::FLE_WRITE_FILE2(writer, svc::word(100), done, status, std::span(out).first(3));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(svc::read_be(done), 3u);
    EXPECT_EQ(content_of("OUT.TXT"), std::string(4026, 'y'));

    // A failed write says so in STATUS only.
    done = svc::word(0xBEEF);
    svc::FLE_WRITE_FILE2(reader, svc::word(3), done, status, out);
    EXPECT_EQ(status, 5);
    EXPECT_EQ(svc::read_be(done), 0xBEEFu);
    svc::FLE_WRITE_FILE2(svc::word(1), svc::word(3), done, status, out);
    EXPECT_EQ(status, 6);
    EXPECT_EQ(svc::read_be(done), 0xBEEFu);
}

using harness::FileSizeLimit;

TEST_F(FileRoutines, AWriteThatDoesNotFitReportsDiskFullAndWhatWasWritten) {
    Byte status = 0xFF;
    svc::FLE_CREATE_FILE(svc::file_name("FULL.TXT"), 0, status);
    const Word handle = open(svc::file_name("FULL.TXT"), 1);
    const std::vector<Byte> data(150, 'z');
    Word done = svc::word(0xBEEF);
    {
        const FileSizeLimit limit(100);
        svc::FLE_WRITE_FILE2(handle, svc::word(150), done, status, data);
        EXPECT_EQ(status, 39);
        EXPECT_EQ(svc::read_be(done), 100u);

        done = svc::word(0xBEEF);
        svc::FLE_WRITE_FILE2(handle, svc::word(10), done, status, data);
        EXPECT_EQ(status, 39);
        EXPECT_EQ(svc::read_be(done), 0u);
    }
    EXPECT_EQ(fs::file_size("FULL.TXT"), 100u);
}

// --- environment -----------------------------------------------------------

class Environment : public ::testing::Test {
protected:
    void TearDown() override { environ = saved_; }
    char** const saved_ = environ;
};

TEST_F(Environment, CopiesTheBlockThenZeroBytesAndNoMore) {
    char cobdir[] = "COBDIR=/opt/cobol";
    char path[] = "PATH=/bin:/usr/bin";
    char empty[] = "EMPTY=";
    char* variables[] = {cobdir, path, empty, nullptr};
    environ = variables;

    const std::string block("COBDIR=/opt/cobol\0PATH=/bin:/usr/bin\0EMPTY=\0\0", 45);
    std::vector<Byte> data(4100, 0xEE);
    svc::HRD_GET_ENVIRONMENT(svc::word(4000), data);
    EXPECT_EQ(std::string(data.begin(), data.begin() + 45), block);
    EXPECT_TRUE(std::all_of(data.begin() + 45, data.begin() + 4000, [](Byte b) { return b == 0; }));
    EXPECT_TRUE(std::all_of(data.begin() + 4000, data.end(), [](Byte b) { return b == 0xEE; }));

    // COUNT short of the block, and COUNT past the end of DATA.
    std::ranges::fill(data, 0xEE);
    svc::HRD_GET_ENVIRONMENT(svc::word(6), data);
    EXPECT_EQ(std::string(data.begin(), data.begin() + 7), "COBDIR\xEE");
    std::ranges::fill(data, 0xEE);
    svc::HRD_GET_ENVIRONMENT(svc::word(100), std::span(data).first(50));
    EXPECT_EQ(std::string(data.begin(), data.begin() + 45), block);
    EXPECT_EQ(std::vector<Byte>(data.begin() + 45, data.begin() + 51), (std::vector<Byte>{0, 0, 0, 0, 0, 0xEE}));
}

// The block is CP437, as the names the programs hand to the file services:
// a variable that CP437 cannot hold is left out.
TEST_F(Environment, IsCp437AndLeavesOutWhatCp437CannotHold) {
    char cobdir[] = "COBDIR=/home/josé/cobol";
    char euro[] = "PRICE=5 €";
    char cjk[] = "HOME=/home/表";
    char not_utf8[] = "OLD=\x82T\x82";
    char plain[] = "A=1";
    char* variables[] = {cobdir, euro, cjk, not_utf8, plain, nullptr};
    environ = variables;

    const std::string block("COBDIR=/home/jos\x82/cobol\0A=1\0\0", 27);
    std::vector<Byte> data(27, 0xEE);
    svc::HRD_GET_ENVIRONMENT(svc::word(27), data);
    EXPECT_EQ(std::string(data.begin(), data.end()), block);
}

TEST_F(Environment, IsReadAtEachCall) {
    char* none[] = {nullptr};
    environ = none;
    std::array<Byte, 4> data;
    data.fill(0xEE);
    svc::HRD_GET_ENVIRONMENT(svc::word(4), data);
    EXPECT_EQ(data, (std::array<Byte, 4>{0, 0, 0, 0}));

    char one[] = "A=1";
    char* variables[] = {one, nullptr};
    environ = variables;
    svc::HRD_GET_ENVIRONMENT(svc::word(4), data);
    EXPECT_EQ(data, (std::array<Byte, 4>{'A', '=', '1', 0}));
}

}  // namespace
