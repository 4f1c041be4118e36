// DELVOTH over directories of form files: what each file holds afterwards,
// the console lines and the exit code; the old-layout reader on its own; and
// a converted file loaded by the painter.

#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "convert/form_directory.hpp"
#include "convert/old_form_file.hpp"
#include "painter/field_input.hpp"
#include "painter/form_file.hpp"
#include "pc/machine.hpp"
#include "tests/harness/file_size_limit.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/system_call_stops.hpp"
#include "tests/harness/temporary_directory.hpp"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

Bytes bytes_of(const std::string& text) { return Bytes(text.begin(), text.end()); }

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes content_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Every entry of the current directory with what it holds (a directory as "<dir>").
std::map<std::string, Bytes> directory_contents() {
    std::map<std::string, Bytes> contents;
    for (const auto& entry : fs::directory_iterator("."))
        contents[entry.path().filename().string()] =
            entry.is_directory() ? bytes_of("<dir>") : content_of(entry.path());
    return contents;
}

// The 4000 digits of an old file: ATTRIBUTE for every cell but the first,
// which gets FIRST.
std::string digits(const std::string& first, const std::string& attribute) {
    std::string all = first;
    for (int cell = 1; cell < 2000; ++cell) all += attribute;
    return all;
}

Bytes old_form(const std::string& text, const std::string& attribute_digits, const std::string& line_end = "\r\n") {
    return bytes_of(text + line_end + attribute_digits + line_end);
}

// The form file a conversion must write, built from the layers' definitions.
Bytes converted_form(std::string text, unsigned char first_attribute, unsigned char attribute) {
    text.resize(2000, ' ');
    Bytes form = bytes_of(text);
    form.push_back(first_attribute);
    form.insert(form.end(), 1999, attribute);
    form.insert(form.end(), 2000, ' ');
    form.push_back(0x00);
    form.insert(form.end(), 1999, ' ');
    return form;
}

struct DelvothRun {
    std::vector<std::string> lines;
    int exit_code = -1;
};

// build/bin/delvoth, run in the current directory as a user runs it.
DelvothRun run_delvoth() {
    DelvothRun run;
    FILE* out = ::popen(DELVOTH_PATH, "r");
    if (out == nullptr) return run;
    std::string text;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, out) != nullptr) text += buffer;
    const int status = ::pclose(out);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        run.lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return run;
}

const std::string old_text = "OLD FORM";
const Bytes old_file = old_form(old_text, digits("1F", "70"));
const Bytes old_file_converted = converted_form(old_text, 0x1F, 0x70);
const Bytes current_form = converted_form("ALREADY CURRENT", 0x07, 0x07);

std::string line(const std::string& padded_name, const std::string& outcome) {
    return "Converting " + padded_name + "... " + outcome;
}

struct DirectoryCase {
    const char* what;
    std::function<void()> make;  // fills the current directory
    std::map<std::string, Bytes> after;
    std::vector<std::string> lines;
    int exit_code;
};

TEST(Delvoth, DirectoryContentsToFilesLinesAndExitCode) {
    const std::string not_old = "left alone: it is not an old form file: ";
    const std::string short_text(1500, 'S');  // a first line cut by its trailing blanks
    const std::vector<DirectoryCase> cases = {
        {"an empty directory", [] {}, {}, {"NO SCREEN FILES IN DIRECTORY"}, 0},
        {"one old file, CR LF line ends",
         [] { write_file("A.SCR", old_file); },
         {{"A.SCR", old_file_converted}},
         {line("A.SCR        ", "converted")},
         0},
        {"LF line ends, no line end after the digits, a DOS end-of-file byte",
         [] {
             Bytes file = bytes_of(old_text + "\n" + digits("1F", "70"));
             file.push_back(0x1A);
             write_file("UNIX.SCR", file);
         },
         {{"UNIX.SCR", old_file_converted}},
         {line("UNIX.SCR     ", "converted")},
         0},
        {"a first line shorter than 2000 characters",
         [&] { write_file("SHORT.SCR", old_form(short_text, digits("07", "07"))); },
         {{"SHORT.SCR", converted_form(short_text, 0x07, 0x07)}},
         {line("SHORT.SCR    ", "converted")},
         0},
        {"lower-case digits mean what they say",
         [] { write_file("LOWER.SCR", old_form("x", digits("1f", "ab"))); },
         {{"LOWER.SCR", converted_form("x", 0x1F, 0xAB)}},
         {line("LOWER.SCR    ", "converted")},
         0},
        {"a current form file beside an old one",
         [] {
             write_file("A.SCR", old_file);
             write_file("B.SCR", current_form);
         },
         {{"A.SCR", old_file_converted}, {"B.SCR", current_form}},
         {line("A.SCR        ", "converted"), line("B.SCR        ", "left alone: it is a form file already")},
         0},
        {"damaged files beside a good one",
         [] {
             write_file("BAD1.SCR", bytes_of("one line only\r\n"));
             write_file("BAD2.SCR", old_form(std::string(2001, 'L'), digits("07", "07")));
             write_file("BAD3.SCR", old_form("x", digits("07", "07").substr(1)));
             write_file("BAD4.SCR", old_form("x", digits("G7", "07")));
             write_file("BAD5.SCR", bytes_of("a\r\nb\r\nc\r\n"));
             write_file("GOOD.SCR", old_file);
         },
         {{"BAD1.SCR", bytes_of("one line only\r\n")},
          {"BAD2.SCR", old_form(std::string(2001, 'L'), digits("07", "07"))},
          {"BAD3.SCR", old_form("x", digits("07", "07").substr(1))},
          {"BAD4.SCR", old_form("x", digits("G7", "07"))},
          {"BAD5.SCR", bytes_of("a\r\nb\r\nc\r\n")},
          {"GOOD.SCR", old_file_converted}},
         {line("BAD1.SCR     ", not_old + "it does not have two lines"),
          line("BAD2.SCR     ", not_old + "its first line is longer than 2000 characters"),
          line("BAD3.SCR     ", not_old + "its second line is not 4000 hexadecimal digits"),
          line("BAD4.SCR     ", not_old + "its second line is not 4000 hexadecimal digits"),
          line("BAD5.SCR     ", not_old + "it does not have two lines"),
          line("GOOD.SCR     ", "converted")},
         0},
        {"a directory named X.SCR, and a name of the full 12 characters",
         [] {
             fs::create_directory("X.SCR");
             write_file("ABCDEFGH.SCR", old_file);
         },
         {{"ABCDEFGH.SCR", old_file_converted}, {"X.SCR", bytes_of("<dir>")}},
         {line("ABCDEFGH.SCR ", "converted"), line("X.SCR        ", "left alone: it is not a regular file")},
         0},
        {"a read-only file: not converted, and the run fails",
         [] {
             write_file("RO.SCR", old_file);
             fs::permissions("RO.SCR", fs::perms::owner_read | fs::perms::group_read);
             write_file("RW.SCR", old_file);
         },
         {{"RO.SCR", old_file}, {"RW.SCR", old_file_converted}},
         {line("RO.SCR       ", "failed: it is read-only"), line("RW.SCR       ", "converted")},
         1},
        {"a name beyond ASCII is shown in UTF-8, padded by its characters; one CP437 lacks is no form file",
         [] {
             write_file("été.SCR", old_file);
             write_file("€.SCR", old_file);
         },
         {{"été.SCR", old_file_converted}, {"€.SCR", old_file}},
         {line("été.SCR      ", "converted")},
         0},
        {"other names are not form files",
         [] {
             write_file("A.SCRX", old_file);
             write_file("LONGERNAME.SCR", old_file);
         },
         {{"A.SCRX", old_file}, {"LONGERNAME.SCR", old_file}},
         {"NO SCREEN FILES IN DIRECTORY"},
         0},
    };
    for (const DirectoryCase& c : cases) {
        SCOPED_TRACE(c.what);
        harness::TemporaryDirectory directory("delvoth-test");
        c.make();
        const DelvothRun run = run_delvoth();
        EXPECT_EQ(run.lines, c.lines);
        EXPECT_EQ(run.exit_code, c.exit_code);
        EXPECT_EQ(directory_contents(), c.after);
    }
}

TEST(Delvoth, ASecondRunChangesNothing) {
    harness::TemporaryDirectory directory("delvoth-test");
    write_file("A.SCR", old_file);
    write_file("B.SCR", old_form("second", digits("4e", "1F")));
    ASSERT_EQ(run_delvoth().exit_code, 0);
    const auto after_first = directory_contents();
    EXPECT_EQ(after_first.at("A.SCR"), old_file_converted);

    const DelvothRun second = run_delvoth();
    EXPECT_EQ(second.lines, (std::vector<std::string>{line("A.SCR        ", "left alone: it is a form file already"),
                                                      line("B.SCR        ", "left alone: it is a form file already")}));
    EXPECT_EQ(second.exit_code, 0);
    EXPECT_EQ(directory_contents(), after_first);
}

TEST(Delvoth, EveryFileOfALargeDirectoryIsConverted) {
    harness::TemporaryDirectory directory("delvoth-test");
    constexpr int file_count = 130;
    for (int i = 0; i < file_count; ++i) write_file("F" + std::to_string(1000 + i) + ".SCR", old_file);
    const DelvothRun run = run_delvoth();
    ASSERT_EQ(run.lines.size(), static_cast<std::size_t>(file_count));
    EXPECT_EQ(run.lines.back(), line("F" + std::to_string(1000 + file_count - 1) + ".SCR    ", "converted"));
    EXPECT_EQ(run.exit_code, 0);
    for (const auto& [name, content] : directory_contents()) EXPECT_EQ(content, old_file_converted) << name;
}

TEST(Delvoth, AReadOnlyDirectoryKeepsItsFiles) {
    harness::TemporaryDirectory directory("delvoth-test");
    write_file("A.SCR", old_file);
    fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
    const DelvothRun run = run_delvoth();
    fs::permissions(".", fs::perms::owner_all);
    EXPECT_EQ(run.lines, std::vector<std::string>{line("A.SCR        ", "failed: the directory is read-only")});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(directory_contents(), (std::map<std::string, Bytes>{{"A.SCR", old_file}}));
}

TEST(Delvoth, LinksAndFifosAreNeverRewritten) {
    harness::TemporaryDirectory directory("delvoth-test");
    write_file("target.txt", old_file);
    fs::create_symlink("target.txt", "LINK.SCR");
    ASSERT_EQ(::mkfifo("PIPE.SCR", 0644), 0);
    const DelvothRun run = run_delvoth();  // would hang on opening the FIFO
    EXPECT_EQ(run.lines, (std::vector<std::string>{line("LINK.SCR     ", "left alone: it is not a regular file"),
                                                   line("PIPE.SCR     ", "left alone: it is not a regular file")}));
    EXPECT_EQ(content_of("target.txt"), old_file);
    EXPECT_TRUE(fs::is_symlink("LINK.SCR"));
}

TEST(Delvoth, AConvertedFileKeepsItsPermissions) {
    harness::TemporaryDirectory directory("delvoth-test");
    write_file("A.SCR", old_file);
    ::chmod("A.SCR", 0640);
    ASSERT_EQ(run_delvoth().exit_code, 0);
    struct stat st {};
    ASSERT_EQ(::stat("A.SCR", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(Delvoth, AFullDiskLeavesTheOldFileAndNoTemporaryFile) {
    harness::TemporaryDirectory directory("delvoth-test");
    write_file("A.SCR", old_file);
    std::vector<convert::FileOutcome> outcomes;
    {
        harness::FileSizeLimit full_disk(4000);
        outcomes = convert::convert_form_files();
    }
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].outcome, convert::Outcome::failed);
    EXPECT_EQ(convert::console_line(outcomes[0]).rfind(line("A.SCR        ", "failed: the new file cannot be written"), 0),
              0u)
        << convert::console_line(outcomes[0]);
    EXPECT_EQ(directory_contents(), (std::map<std::string, Bytes>{{"A.SCR", old_file}}));
}

// build/bin/delvoth started traced in the current directory (see
// tests/harness/system_call_stops.hpp), its console lines dropped.
pid_t start_traced_delvoth() {
    const pid_t child = ::fork();
    if (child != 0) return child;
    ::signal(SIGTERM, SIG_DFL);  // one ignored would stay ignored
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0 || ::dup2(null, STDOUT_FILENO) < 0 || ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) ::_exit(126);
    ::execl(DELVOTH_PATH, DELVOTH_PATH, nullptr);
    ::_exit(127);
}

// The temporary files of the current directory (a replacement's are named
// QVxxxxxx.$$$).
std::set<std::string> temporary_files() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
        if (entry.path().extension() == ".$$$") names.insert(entry.path().filename().string());
    return names;
}

// The program given SIGTERM as it stands just after making the temporary
// file of one of its conversions: the conversions done stay done, the one
// cut short leaves its old file, and its temporary file goes.
TEST(Delvoth, ASignalInTheMiddleOfAConversionLeavesEachFileOldOrConvertedAndNoTemporaryFile) {
    struct Moment {
        const char* what;
        std::size_t temporary_files_made;
        std::map<std::string, Bytes> after;
    };
    const std::vector<Moment> moments = {
        {"the first conversion", 1, {{"A.SCR", old_file}, {"B.SCR", old_file}}},
        {"the second conversion", 2, {{"A.SCR", old_file_converted}, {"B.SCR", old_file}}},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.what);
        harness::TemporaryDirectory directory("delvoth-signal");
        write_file("A.SCR", old_file);
        write_file("B.SCR", old_file);
        std::set<std::string> made;
        const auto made_enough = [&] {
            made.merge(temporary_files());
            return made.size() == moment.temporary_files_made;
        };
        const harness::TracedEnd end = harness::signal_at_system_call_stop(
            start_traced_delvoth(), SIGTERM, std::numeric_limits<int>::max(), made_enough);
        EXPECT_TRUE(end.finished) << "the temporary files made: " << made.size();
        EXPECT_EQ(end.ended_by, SIGTERM);
        EXPECT_EQ(directory_contents(), moment.after);
    }
}

// Every digit pair decodes to its value, in either case; the text comes
// through byte for byte, control characters and CP437 graphics included.
TEST(OldFormReader, EveryAttributeAndEveryTextByte) {
    std::string text, attribute_digits;
    for (int cell = 0; cell < 2000; ++cell) {
        const int value = cell % 256;
        char pair[3];
        std::snprintf(pair, sizeof pair, cell < 1000 ? "%02X" : "%02x", value);
        attribute_digits += pair;
        const int character = cell % 256;
        text += static_cast<char>(character == '\n' || character == '\r' ? '.' : character);
    }
    const auto read = convert::read_old_form(old_form(text, attribute_digits));
    ASSERT_TRUE(std::holds_alternative<painter::FormImage>(read));
    const painter::FormImage& form = std::get<painter::FormImage>(read);
    for (int cell = 0; cell < 2000; ++cell) {
        ASSERT_EQ(form.screen_attributes[cell], cell % 256) << cell;
        ASSERT_EQ(form.screen_text[cell], static_cast<unsigned char>(text[cell])) << cell;
    }
}

class ConvertedFormInThePainter : public ::testing::Test {
protected:
    void SetUp() override { painter::reset_field_input(); }
    void TearDown() override { pc::machine().files.close_all(); }
    harness::TemporaryDirectory directory_{"delvoth-test"};
};

TEST_F(ConvertedFormInThePainter, LoadsAndShowsItsTextAndColours) {
    std::string text = "TOP LEFT";
    text.resize(80 + 3, ' ');
    text += "\xC9\xCD\xBB";  // a double box corner on row 2, columns 4-6
    write_file("OLD.SCR", old_form(text, digits("1E", "70")));
    ASSERT_EQ(run_delvoth().exit_code, 0);

    harness::HeadlessSession session("\"old\" Enter");
    painter::PainterState state;
    painter::load_form(state);
    EXPECT_EQ(harness::screen_text().substr(0, 8), "TOP LEFT");
    EXPECT_EQ(harness::row_attributes(0, 0, 3), "1E7070");
    EXPECT_EQ(harness::row_attributes(1, 3, 3), "707070");
    EXPECT_EQ(state.form.screen_text[painter::cell_offset(2, 4)], 0xC9);
    EXPECT_EQ(painter::field_name_count(state.form), 0);
}

}  // namespace
