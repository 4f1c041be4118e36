// The DOS file services over POSIX: wildcards, the case rule, error codes,
// the handle table and the directory search.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pc/dos_files.hpp"
#include "tests/harness/umask.hpp"

namespace {

namespace fs = std::filesystem;
namespace dos = pc::dos;
namespace error = pc::dos::error;

// A fresh directory that the test runs in.
class DosFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvane-dos-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(directory_);
    }
    void TearDown() override {
        files.close_all();
        fs::current_path(previous_);
        fs::remove_all(directory_);
    }

    static void make_file(const std::string& name, const std::string& content = {}) {
        std::ofstream(name, std::ios::binary) << content;
    }
    static std::string content_of(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void set_mtime(const std::string& name, std::time_t when) {
        const timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, name.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << name;
    }
    static std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(".")) names.push_back(entry.path().filename().string());
        std::ranges::sort(names);
        return names;
    }

    dos::FileTable files;
    fs::path directory_;
    fs::path previous_;
};

TEST(WildcardMatches, FollowsTheFcbRules) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.SCR", "FORM.SCR", true},
        {"*.SCR", "form.scr", true},  // ASCII case ignored
        {"*.scr", "FORM.SCR", true},
        {"*.SCR", "FORM.SC", false},
        {"*.SCR", "FORM", false},
        {"*.*", "README", true},  // '?' matches the blank padding
        {"*", "README", true},
        {"*", "README.TXT", false},  // no extension in the pattern: blanks only
        {"A?C.*", "ABC.X", true},
        {"A?C.*", "AC.X", false},
        {"AB??", "AB", true},
        {"A*XYZ.T*", "ABCDEFGH.TXT", true},  // '*' ends its part
        {"ABCDEFGHIJ.TXTX", "ABCDEFGH.TXT", true},  // the pattern is cut to 8 + 3
        {"FORM.SCR", "FORM.SCR", true},
        {"FORM.SCR", "FORMS.SCR", false},
        // Names that DOS could not hold are never matched.
        {"*.*", "LONGFILENAME.TXT", false},
        {"*.*", "NAME.TEXT", false},
        {"*.*", "A.B.C", false},
        {"*.*", ".profile", false},
        {"*.*", ".", false},
        {"*.*", "..", false},
        {"", "A", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::wildcard_matches(c.pattern, c.name), c.matches) << c.pattern << " against " << c.name;
}

TEST(ErrorCode, GivesTheCodesOfInt21h) {
    struct Case {
        int posix_error;
        dos::Transfer transfer;
        std::uint8_t code;
    };
    using dos::Transfer;
    const Case cases[] = {
        {ENOENT, Transfer::none, error::file_not_found},       {ENOTDIR, Transfer::none, error::path_not_found},
        {EACCES, Transfer::none, error::access_denied},        {EPERM, Transfer::none, error::access_denied},
        {EROFS, Transfer::write, error::access_denied},        {EISDIR, Transfer::none, error::access_denied},
        {EMFILE, Transfer::none, error::too_many_open_files},  {ENFILE, Transfer::none, error::too_many_open_files},
        {ENOSPC, Transfer::write, error::disk_full},           {EDQUOT, Transfer::write, error::disk_full},
        {EFBIG, Transfer::write, error::disk_full},            {EIO, Transfer::write, error::write_fault},
        {EIO, Transfer::read, error::read_fault},              {EINVAL, Transfer::none, error::access_denied},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dos::error_code(c.posix_error, c.transfer), c.code) << std::strerror(c.posix_error);
}

TEST_F(DosFiles, ResolveNameAppliesTheCaseRule) {
    make_file("FORM.SCR");
    make_file("twin.txt");
    make_file("TWIN.TXT");
    fs::create_directory("sub");
    make_file("sub/Data.Txt");

    struct Case {
        const char* given;
        const char* resolved;
    };
    const Case cases[] = {
        {"FORM.SCR", "FORM.SCR"},         // exists as given
        {"form.scr", "FORM.SCR"},         // one entry matches ignoring case
        {"sub/DATA.TXT", "sub/Data.Txt"}, // in the directory the name gives
        {"Twin.Txt", "Twin.Txt"},         // two entries match: as given
        {"twin.txt", "twin.txt"},
        {"new.scr", "new.scr"},
        {"SUB/DATA.TXT", "SUB/DATA.TXT"}, // only the last component is matched
        {"nodir/form.scr", "nodir/form.scr"},
    };
    for (const Case& c : cases) EXPECT_EQ(dos::resolve_name(c.given), c.resolved) << c.given;
}

TEST_F(DosFiles, OpenCreateAndDeleteFollowTheCaseRule) {
    make_file("FORM.SCR", "old");
    std::uint16_t handle = 0;

    ASSERT_EQ(files.open("Form.Scr", dos::access::read, handle), error::none);
    EXPECT_EQ(files.close(handle), error::none);

    ASSERT_EQ(files.create("form.scr", 0, handle), error::none);
    files.close(handle);
    EXPECT_EQ(entries(), std::vector<std::string>{"FORM.SCR"});  // emptied, not a second file
    EXPECT_EQ(content_of("FORM.SCR"), "");

    EXPECT_EQ(files.remove("form.SCR"), error::none);
    EXPECT_TRUE(entries().empty());
}

// Rename takes both names by the case rule, replaces a file of the new name
// and no directory, and answers with DOS error codes.
TEST_F(DosFiles, RenameFollowsTheCaseRuleAndReplacesAFile) {
    make_file("new.tmp", "fresh");
    make_file("Old.Scr", "stale");
    EXPECT_EQ(dos::rename_file("NEW.TMP", "OLD.SCR"), error::none);
    EXPECT_EQ(entries(), std::vector<std::string>{"Old.Scr"});
    EXPECT_EQ(content_of("Old.Scr"), "fresh");

    EXPECT_EQ(dos::rename_file("old.scr", "MOVED.SCR"), error::none);
    EXPECT_EQ(entries(), std::vector<std::string>{"MOVED.SCR"});

    fs::create_directory("DIR");
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        std::uint8_t code;
    };
    const Case cases[] = {
        {"a missing file", "NONE.TXT", "A.TXT", error::file_not_found},
        {"from a missing directory", "NODIR/A.TXT", "A.TXT", error::path_not_found},
        {"into a missing directory", "MOVED.SCR", "NODIR/A.TXT", error::path_not_found},
        {"over a directory", "MOVED.SCR", "DIR", error::access_denied},
    };
    for (const Case& c : cases) EXPECT_EQ(dos::rename_file(c.from, c.to), c.code) << c.what;
    EXPECT_EQ(content_of("MOVED.SCR"), "fresh");
    EXPECT_TRUE(fs::is_directory("DIR"));
}

TEST_F(DosFiles, FailuresGiveDosErrorCodes) {
    make_file("PLAIN.TXT", "x");
    fs::create_directory("DIR");
    ASSERT_EQ(::mkfifo("PIPE", 0666), 0);

    std::uint16_t handle = 0;
    const auto open = [&](const char* name, std::uint8_t mode) { return files.open(name, mode, handle); };
    const auto create = [&](const char* name) { return files.create(name, 0, handle); };
    const auto remove = [&](const char* name) { return files.remove(name); };
    struct Case {
        const char* what;
        std::function<std::uint8_t()> call;
        std::uint8_t code;
    };
    const Case cases[] = {
        {"open of a missing file", [&] { return open("NONE.TXT", 0); }, error::file_not_found},
        {"open in a missing directory", [&] { return open("NODIR/A.TXT", 0); }, error::path_not_found},
        {"open below a file", [&] { return open("PLAIN.TXT/A", 0); }, error::path_not_found},
        {"open of a directory", [&] { return open("DIR", 0); }, error::access_denied},
        {"open of a directory to write", [&] { return open("DIR", 1); }, error::access_denied},
        {"open of a FIFO (must not wait)", [&] { return open("PIPE", 0); }, error::access_denied},
        {"open of a FIFO to write", [&] { return open("PIPE", 2); }, error::access_denied},
        {"open of a device", [&] { return open("/dev/null", 2); }, error::access_denied},
        {"open with access mode 3", [&] { return open("PLAIN.TXT", 3); }, error::invalid_access_code},
        {"create in a missing directory", [&] { return create("NODIR/A.TXT"); }, error::path_not_found},
        {"create over a directory", [&] { return create("DIR"); }, error::access_denied},
        {"delete of a missing file", [&] { return remove("NONE.TXT"); }, error::file_not_found},
        {"delete in a missing directory", [&] { return remove("NODIR/A.TXT"); }, error::path_not_found},
        {"delete of a directory", [&] { return remove("DIR"); }, error::access_denied},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.code) << c.what;
    EXPECT_EQ(files.open_count(), 0u);
    EXPECT_TRUE(fs::is_directory("DIR"));
}

// A read-only file survives delete, create and open for writing, whoever
// asks (the suite may run as root, who could write it): read-only is the
// owner's write bit, as the search reports it.
TEST_F(DosFiles, ReadOnlyFilesAreRefusedAsOnDos) {
    std::uint16_t handle = 0;
    struct Operation {
        const char* what;
        std::function<std::uint8_t()> call;
    };
    const Operation operations[] = {
        {"delete", [&] { return files.remove("FILE.TXT"); }},
        {"create", [&] { return files.create("file.txt", 0, handle); }},
        {"open to write", [&] { return files.open("FILE.TXT", dos::access::write, handle); }},
        {"open to read and write", [&] { return files.open("FILE.TXT", dos::access::read_write, handle); }},
        {"open to read", [&] { return files.open("FILE.TXT", dos::access::read, handle); }},
    };
    struct Case {
        unsigned mode;
        bool read_only;
    };
    const Case cases[] = {{0444, true}, {0466, true}, {0400, true}, {0644, false}, {0200, false}};
    for (const Case& c : cases) {
        for (const Operation& operation : operations) {
            SCOPED_TRACE(std::string(operation.what) + " of mode " + std::to_string(c.mode));
            if (fs::exists("FILE.TXT")) fs::permissions("FILE.TXT", fs::perms(0644));
            make_file("FILE.TXT", "keep");
            fs::permissions("FILE.TXT", fs::perms(c.mode));
            const bool refused = c.read_only && std::string_view(operation.what) != "open to read";
            const std::uint8_t code = operation.call();
            files.close_all();
            if (refused) {
                EXPECT_EQ(code, error::access_denied);
                EXPECT_EQ(content_of("FILE.TXT"), "keep");
                EXPECT_EQ(fs::status("FILE.TXT").permissions(), fs::perms(c.mode));
                EXPECT_EQ(entries(), std::vector<std::string>{"FILE.TXT"});  // nor made as a second file
            } else if (::geteuid() == 0 || (c.mode & 0400) != 0) {
                EXPECT_EQ(code, error::none);
            }
        }
    }
}

// Programs written for DOS name directories with "\\".  A drive letter names
// no drive of this machine: path not found, and no file is touched or made,
// not even one whose name the drive letter spells.
TEST_F(DosFiles, BackslashSeparatesDirectoriesAndDrivesAreNotFound) {
    fs::create_directory("SUB");
    make_file("SUB/INNER.SCR", "inner");
    std::uint16_t handle = 0;
    ASSERT_EQ(files.open("SUB\\INNER.SCR", dos::access::read, handle), error::none);
    EXPECT_EQ(files.close(handle), error::none);
    ASSERT_EQ(files.create("SUB\\NEW.SCR", 0, handle), error::none);
    EXPECT_EQ(files.close(handle), error::none);
    EXPECT_EQ(dos::rename_file("SUB\\NEW.SCR", "SUB\\OLD.SCR"), error::none);
    EXPECT_TRUE(fs::is_regular_file("SUB/OLD.SCR"));
    EXPECT_EQ(files.remove("SUB\\OLD.SCR"), error::none);
    EXPECT_EQ(entries(), std::vector<std::string>{"SUB"});

    make_file("C:X.TXT", "keep");
    for (const char* name : {"C:X.TXT", "c:\\X.TXT", "Z:/SUB/INNER.SCR"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(files.open(name, dos::access::read, handle), error::path_not_found);
        EXPECT_EQ(files.create(name, 0, handle), error::path_not_found);
        EXPECT_EQ(files.remove(name), error::path_not_found);
        EXPECT_EQ(dos::rename_file(name, "MOVED.TXT"), error::path_not_found);
        EXPECT_EQ(dos::rename_file("C:X.TXT", name), error::path_not_found);
        dos::SearchRecord record;
        EXPECT_EQ(dos::find_first(record, name, 0xFF), error::path_not_found);
    }
    EXPECT_EQ(files.open_count(), 0u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"C:X.TXT", "SUB"}));
    EXPECT_EQ(content_of("C:X.TXT"), "keep");
    EXPECT_EQ(content_of("SUB/INNER.SCR"), "inner");
}

TEST_F(DosFiles, HandlesAreTheTablesOwn) {
    make_file("A.TXT", "keep");
    std::uint8_t byte = 0;
    std::uint16_t done = 0;
    std::uint32_t position = 0;

    // The standard devices and handles never handed out are not ours to use.
    for (std::uint16_t handle : {0, 1, 2, 4, 5, 19, 20, 0xFFFF}) {
        EXPECT_EQ(files.close(handle), error::invalid_handle) << handle;
        EXPECT_EQ(files.read(handle, std::span(&byte, 1), done), error::invalid_handle) << handle;
        EXPECT_EQ(files.write(handle, std::span(&byte, 1), done), error::invalid_handle) << handle;
        EXPECT_EQ(files.seek(handle, dos::seek_from::start, 0, position), error::invalid_handle) << handle;
    }
    EXPECT_NE(::fcntl(STDOUT_FILENO, F_GETFD), -1);

    // Fifteen files at once, numbered 5 to 19; the sixteenth is refused.
    std::vector<std::uint16_t> handles;
    for (int i = 0; i < dos::FileTable::handle_count; ++i) {
        std::uint16_t handle = 0;
        ASSERT_EQ(files.open("A.TXT", dos::access::read, handle), error::none);
        handles.push_back(handle);
    }
    std::vector<std::uint16_t> expected(dos::FileTable::handle_count);
    std::iota(expected.begin(), expected.end(), std::uint16_t{5});
    EXPECT_EQ(handles, expected);
    std::uint16_t handle = 0xABCD;
    EXPECT_EQ(files.open("A.TXT", dos::access::read, handle), error::too_many_open_files);
    EXPECT_EQ(files.create("A.TXT", 0, handle), error::too_many_open_files);
    EXPECT_EQ(handle, 0xABCD);
    EXPECT_EQ(content_of("A.TXT"), "keep");  // a refused create empties nothing

    // A closed handle is dead, and its number is handed out again.
    EXPECT_EQ(files.close(9), error::none);
    EXPECT_EQ(files.close(9), error::invalid_handle);
    EXPECT_EQ(files.open("A.TXT", dos::access::read, handle), error::none);
    EXPECT_EQ(handle, 9);
    files.close_all();
    EXPECT_EQ(files.open_count(), 0u);
}

TEST_F(DosFiles, AccessModeIsEnforced) {
    make_file("A.TXT", "data");
    std::uint16_t reader = 0, writer = 0, done = 0xFFFF;
    std::uint8_t buffer[4] = {'x', 'x', 'x', 'x'};
    ASSERT_EQ(files.open("A.TXT", dos::access::read, reader), error::none);
    ASSERT_EQ(files.open("A.TXT", dos::access::write, writer), error::none);

    EXPECT_EQ(files.write(reader, std::span(buffer), done), error::access_denied);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(files.read(writer, std::span(buffer), done), error::access_denied);
    EXPECT_EQ(content_of("A.TXT"), "data");
}

// The descriptor behind a handle: found through /proc, since the table hides it.
int descriptor_of(const fs::path& file) {
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ignored;
        if (fs::read_symlink(entry.path(), ignored) == file) return std::stoi(entry.path().filename().string());
    }
    return -1;
}

TEST_F(DosFiles, DescriptorsAreCloseOnExecAndBlocking) {
    make_file("A.TXT");
    std::uint16_t opened = 0, created = 0;
    ASSERT_EQ(files.open("A.TXT", dos::access::read_write, opened), error::none);
    ASSERT_EQ(files.create("B.TXT", 0, created), error::none);

    for (const char* name : {"A.TXT", "B.TXT"}) {
        const int fd = descriptor_of(fs::canonical(name));
        ASSERT_GE(fd, 0) << name;
        EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << name;
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << name;
    }
}

TEST_F(DosFiles, CreateGivesAReadWriteHandleAndTheModeOfItsAttribute) {
    const harness::Umask umask(022);
    make_file("OLD.TXT", "old contents");
    std::uint16_t handle = 0, done = 0;

    for (const char* name : {"OLD.TXT", "NEW.TXT"}) {
        ASSERT_EQ(files.create(name, 0, handle), error::none) << name;
        EXPECT_EQ(content_of(name), "") << name;
        const std::uint8_t text[] = {'h', 'i'};
        EXPECT_EQ(files.write(handle, text, done), error::none);
        std::uint32_t position = 1;
        EXPECT_EQ(files.seek(handle, dos::seek_from::start, 0, position), error::none);
        std::uint8_t back[2] = {};
        EXPECT_EQ(files.read(handle, back, done), error::none);
        EXPECT_EQ(done, 2);
        EXPECT_EQ(back[1], 'i');
        files.close(handle);
    }
    EXPECT_EQ(fs::status("NEW.TXT").permissions(), fs::perms(0644));

    // Read-only: the new handle still writes, the file is then read-only.
    ASSERT_EQ(files.create("RO.TXT", dos::attribute::read_only, handle), error::none);
    const std::uint8_t text[] = {'r', 'o'};
    EXPECT_EQ(files.write(handle, text, done), error::none);
    files.close(handle);
    EXPECT_EQ(fs::status("RO.TXT").permissions(), fs::perms(0444));
    EXPECT_EQ(content_of("RO.TXT"), "ro");
}

TEST_F(DosFiles, SeekMovesFromStartCurrentAndEnd) {
    make_file("DIGITS.TXT", "0123456789");
    std::uint16_t handle = 0, done = 0;
    ASSERT_EQ(files.open("DIGITS.TXT", dos::access::read, handle), error::none);
    std::uint32_t position = 0;
    std::uint8_t two[2] = {};

    ASSERT_EQ(files.seek(handle, dos::seek_from::start, 3, position), error::none);
    EXPECT_EQ(position, 3u);
    ASSERT_EQ(files.read(handle, two, done), error::none);
    EXPECT_EQ(std::string(two, two + 2), "34");
    ASSERT_EQ(files.seek(handle, dos::seek_from::current, -1, position), error::none);
    EXPECT_EQ(position, 4u);
    ASSERT_EQ(files.seek(handle, dos::seek_from::end, -2, position), error::none);
    EXPECT_EQ(position, 8u);
    ASSERT_EQ(files.read(handle, two, done), error::none);
    EXPECT_EQ(std::string(two, two + 2), "89");

    position = 77;
    EXPECT_EQ(files.seek(handle, 3, 0, position), error::invalid_function);
    EXPECT_NE(files.seek(handle, dos::seek_from::start, -1, position), error::none);
    EXPECT_EQ(position, 77u);
}

// Every name one search gives, and the code that ended it.
std::pair<std::vector<std::string>, std::uint8_t> search(std::string_view spec, std::uint8_t attributes) {
    dos::SearchRecord record;
    std::vector<std::string> names;
    std::uint8_t code = dos::find_first(record, spec, attributes);
    for (; code == error::none; code = dos::find_next(record))
        names.emplace_back(reinterpret_cast<const char*>(record.name.data()));
    return {names, code};
}

TEST_F(DosFiles, FindSeesDosNamesByTheSearchAttribute) {
    for (const char* name : {"B.TXT", "a.txt", "C.DAT", "LONGNAME.TEXT", "toolongname.txt", ".hidden"}) make_file(name);
    fs::create_directory("SUBDIR");
    make_file("SUBDIR/INNER.TXT");
    ASSERT_EQ(::mkfifo("FIFO", 0666), 0);
    fs::create_symlink("B.TXT", "LINK.TXT");      // a link is what it points at
    fs::create_symlink("MISSING", "DANGLE");      // a dangling link is a system entry

    using Names = std::vector<std::string>;
    const Names plain = {"B.TXT", "C.DAT", "LINK.TXT", "a.txt"};
    struct Case {
        const char* spec;
        std::uint8_t attributes;
        Names names;
    };
    const Case cases[] = {
        {"*.*", 0x00, plain},
        {"*.*", 0x21, plain},  // read-only and archive do not narrow a search
        {"*.*", 0x10, {"B.TXT", "C.DAT", "LINK.TXT", "SUBDIR", "a.txt"}},
        {"*.*", 0x04, {"B.TXT", "C.DAT", "DANGLE", "FIFO", "LINK.TXT", "a.txt"}},
        {"*.*", 0x08, {}},  // only a volume label, and there is none
        {"*", 0xFF, {"DANGLE", "FIFO", "SUBDIR"}},
        {"*.TXT", 0xFF, {"B.TXT", "LINK.TXT", "a.txt"}},
        {"?.TXT", 0x00, {"B.TXT", "a.txt"}},
        {"SUBDIR/*.*", 0x00, {"INNER.TXT"}},
        {"subdir/*.*", 0x00, {"INNER.TXT"}},  // the case rule for the directory
        {"SUBDIR\\*.*", 0x00, {"INNER.TXT"}}, // "\\" separates as on DOS
        {"*.SCR", 0xFF, {}},
    };
    for (const Case& c : cases) {
        const auto [names, code] = search(c.spec, c.attributes);
        EXPECT_EQ(names, c.names) << c.spec << " with attribute " << int(c.attributes);
        EXPECT_EQ(code, error::no_more_files) << c.spec;
    }
    EXPECT_EQ(search("NODIR/*.*", 0xFF).second, error::path_not_found);
    EXPECT_EQ(search("B.TXT/*.*", 0xFF).second, error::path_not_found);

    // A search that never started, or that ran out, stays over.
    dos::SearchRecord record;
    EXPECT_EQ(dos::find_next(record), error::no_more_files);
    ASSERT_EQ(dos::find_first(record, "C.DAT", 0), error::none);
    EXPECT_EQ(dos::find_next(record), error::no_more_files);
    EXPECT_EQ(dos::find_next(record), error::no_more_files);
}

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

constexpr std::uint16_t dos_date(int year, int month, int day) {
    return static_cast<std::uint16_t>(((year - 1980) << 9) | (month << 5) | day);
}
constexpr std::uint16_t dos_time(int hour, int minute, int second) {
    return static_cast<std::uint16_t>((hour << 11) | (minute << 5) | (second / 2));
}

TEST_F(DosFiles, FindGivesSizeStampAndAttributes) {
    make_file("A.SCR", "abc");
    set_mtime("A.SCR", local_time(2021, 3, 15, 14, 7, 33));
    make_file("RO.TXT");
    fs::permissions("RO.TXT", fs::perms(0444));
    set_mtime("RO.TXT", local_time(2000, 1, 1, 0, 0, 1));
    fs::create_directory("DIR");
    set_mtime("DIR", local_time(1999, 12, 31, 23, 59, 59));
    make_file("OLD.TXT");
    set_mtime("OLD.TXT", 0);
    make_file("FUTURE.TXT");
    set_mtime("FUTURE.TXT", local_time(2200, 6, 1, 12, 0, 0));
    make_file("BIG.DAT");
    ASSERT_EQ(::truncate("BIG.DAT", 5LL << 30), 0);  // sparse: 5 GiB

    struct Entry {
        const char* name;
        std::uint8_t attributes;
        std::uint32_t size;
        std::uint16_t date;
        std::uint16_t time;
    };
    const Entry expected[] = {
        {"A.SCR", 0x20, 3, dos_date(2021, 3, 15), dos_time(14, 7, 32)},
        {"DIR", 0x10, 0, dos_date(1999, 12, 31), dos_time(23, 59, 58)},
        {"FUTURE.TXT", 0x20, 0, dos_date(2107, 12, 31), dos_time(23, 59, 58)},
        {"OLD.TXT", 0x20, 0, dos_date(1980, 1, 1), dos_time(0, 0, 0)},
        {"RO.TXT", 0x21, 0, dos_date(2000, 1, 1), dos_time(0, 0, 0)},
    };
    dos::SearchRecord record;
    for (const Entry& e : expected) {
        ASSERT_EQ(dos::find_first(record, e.name, 0xFF), error::none) << e.name;
        EXPECT_EQ(record.attributes, e.attributes) << e.name;
        EXPECT_EQ(record.size, e.size) << e.name;
        EXPECT_EQ(record.date, e.date) << e.name;
        EXPECT_EQ(record.time, e.time) << e.name;
    }
    ASSERT_EQ(dos::find_first(record, "BIG.DAT", 0), error::none);
    EXPECT_EQ(record.size, 0xFFFFFFFFu);
}

}  // namespace
