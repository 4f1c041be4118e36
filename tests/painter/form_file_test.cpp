// Loading and saving form files: the bytes on disk, the name prompt, the
// names and files that are refused, and the saves that fail without losing
// anything.

#include <signal.h>
#include <sys/stat.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/painter/golden.hpp"
#include "tests/harness/temporary_directory.hpp"
#include "tests/harness/file_size_limit.hpp"
#include "painter/field_input.hpp"
#include "painter/form_file.hpp"
#include "pc/machine.hpp"
#include "tests/harness/headless_session.hpp"
#include "tests/harness/screen_dump.hpp"
#include "tests/harness/umask.hpp"

namespace {

using painter_tests::golden;
using painter_tests::shown_screen;

namespace fs = std::filesystem;
using painter::FormImage;
using painter::PainterState;
using svc::Byte;
using Bytes = std::vector<Byte>;

std::string screen_dump(const harness::HeadlessSession& session) { return session.screen() + "\n" + session.attributes(); }

// A form with every byte of every layer drawn at random, the unused bytes 1-15
// and the entries past the count included; three names in use.
FormImage painted_form(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    FormImage form{};
    for (painter::Layer* layer : {&form.screen_text, &form.screen_attributes, &form.screen_pictures,
                                  &form.screen_field_names})
        for (Byte& b : *layer) b = static_cast<Byte>(byte(random));
    painter::field_name_count(form) = 3;
    return form;
}

Bytes file_image(const FormImage& form) {
    Bytes bytes;
    for (const painter::Layer* layer : {&form.screen_text, &form.screen_attributes, &form.screen_pictures,
                                        &form.screen_field_names})
        bytes.insert(bytes.end(), layer->begin(), layer->end());
    return bytes;
}

FormImage form_of(const Bytes& bytes) {
    FormImage form{};
    std::memcpy(&form.screen_text, bytes.data(), 2000);
    std::memcpy(&form.screen_attributes, bytes.data() + 2000, 2000);
    std::memcpy(&form.screen_pictures, bytes.data() + 4000, 2000);
    std::memcpy(&form.screen_field_names, bytes.data() + 6000, 2000);
    return form;
}

bool same(const FormImage& a, const FormImage& b) { return file_image(a) == file_image(b); }

void write_file(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes content_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> entries(const fs::path& directory = ".") {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory)) names.insert(entry.path().filename().string());
    return names;
}

std::string name_of(const PainterState& state) { return {state.screen_name.begin(), state.screen_name.end()}; }

using harness::FileSizeLimit;

// Each test in a fresh, empty current directory.
class FormFileTest : public ::testing::Test {
protected:
    void SetUp() override { painter::reset_field_input(); }
    void TearDown() override { pc::machine().files.close_all(); }

    harness::TemporaryDirectory directory_{"quorvane-forms"};
};

TEST_F(FormFileTest, SavedFormLoadsBackByteForByte) {
    const FormImage painted = painted_form(2024);
    {
        harness::HeadlessSession session("\"painted\" Enter");
        PainterState state;
        state.form = painted;
        state.modified_flag = 'Y';
        EXPECT_TRUE(painter::save_form(state));
        EXPECT_EQ(state.modified_flag, 'N');
        EXPECT_EQ(name_of(state), "PAINTED ");
        EXPECT_EQ(entries(), std::set<std::string>{"PAINTED.SCR"});
        EXPECT_EQ(content_of("PAINTED.SCR"), file_image(painted));
    }
    harness::HeadlessSession session("\"painted\" Enter");
    PainterState state;
    state.modified_flag = 'Y';
    state.view_top = 3;
    state.cursor_row = 9;
    state.cursor_column = 40;
    state.row_digits = 13;
    state.column_digits = 41;
    state.line_snapshot.fill('Q');
    state.retype_stack.push('R');
    painter::load_form(state);
    EXPECT_TRUE(same(state.form, painted));
    EXPECT_EQ(state.modified_flag, 'N');
    EXPECT_EQ(state.view_top, 0);
    EXPECT_EQ(state.cursor_row, 0);
    EXPECT_EQ(state.cursor_column, 0);
    EXPECT_EQ(state.row_digits, 1);
    EXPECT_EQ(state.column_digits, 1);
    EXPECT_EQ(state.line_snapshot[79], 'Q');
    EXPECT_EQ(state.retype_stack.count, 1);
    // The loaded form is on the screen: its first row's attributes at row 0.
    std::string first_row_attributes;
    for (int c = 0; c < 80; ++c) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", painted.screen_attributes[c]);
        first_row_attributes += hex;
    }
    EXPECT_EQ(harness::row_attributes(0, 0, 80), first_row_attributes);
}

TEST_F(FormFileTest, PromptsShowTheScreenNameInTheirWindow) {
    {
        harness::HeadlessSession session;
        PainterState state;
        EXPECT_THROW(painter::load_form(state), pc::ScriptExhausted);
        EXPECT_EQ(screen_dump(session), golden("load_prompt.txt"));
        EXPECT_EQ(session.cursor().row, 24);
        EXPECT_EQ(session.cursor().column, 12);
    }
    harness::HeadlessSession session;
    PainterState state;
    EXPECT_THROW(painter::save_form(state), pc::ScriptExhausted);
    EXPECT_EQ(screen_dump(session), golden("save_prompt.txt"));
}

TEST_F(FormFileTest, SaveReplacesAnExistingFileWhateverTheCaseOfItsName) {
    write_file("new.scr", Bytes(100, 'x'));
    harness::HeadlessSession session("Enter");
    PainterState state;
    state.form = painted_form(7);
    EXPECT_TRUE(painter::save_form(state));
    EXPECT_EQ(entries(), std::set<std::string>{"new.scr"});
    EXPECT_EQ(content_of("new.scr"), file_image(state.form));
}

TEST_F(FormFileTest, FileNameIsTheUpperCasedScreenNameUpToItsFirstBlank) {
    struct Case {
        std::string screen_name;
        const char* keys;
        const char* file;
        const char* name_after;
    };
    const Case cases[] = {
        {"NEW     ", "\"abc\" Enter", "ABC.SCR", "ABC     "},
        {"NEW     ", "\"lower\" Enter", "LOWER.SCR", "LOWER   "},
        {"AB CDEF ", "Enter", "AB.SCR", "AB CDEF "},
        {" ABC    ", "Enter", ".SCR", " ABC    "},
        {"ABCDEFGH", "Enter", "ABCDEFGH.SCR", "ABCDEFGH"},
        {"NEW     ", "0x82 \"t\" 0x82 Enter", "éTé.SCR", "\x82T\x82     "},  // CP437 typed, UTF-8 on disk
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        harness::HeadlessSession session(c.keys);
        PainterState state;
        std::copy_n(c.screen_name.begin(), 8, state.screen_name.begin());
        EXPECT_TRUE(painter::save_form(state));
        EXPECT_EQ(entries(), std::set<std::string>{c.file});
        EXPECT_EQ(fs::file_size(c.file), 8000u);
        EXPECT_EQ(name_of(state), c.name_after);
    }
}

// A form file another program named in UTF-8, loaded by its name typed in
// CP437 (upper-cased by the prompt, then the case rule) and from the list.
TEST_F(FormFileTest, AFormFileNamedBeyondAsciiLoadsByItsNameAndFromTheList) {
    const FormImage painted = painted_form(31);
    write_file("ünï.SCR", file_image(painted));
    for (const char* keys : {"0x81 \"n\" 0x8B Enter", "F2 Enter Enter"}) {
        SCOPED_TRACE(keys);
        harness::HeadlessSession session(keys);
        PainterState state;
        painter::load_form(state);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_TRUE(same(state.form, painted));
        EXPECT_EQ(name_of(state), "\x81N\x8B     ");
    }
}

TEST_F(FormFileTest, EnterOnANewFormLoadsNewScr) {
    const FormImage painted = painted_form(11);
    write_file("NEW.SCR", file_image(painted));
    harness::HeadlessSession session("Enter");
    PainterState state;
    painter::load_form(state);
    EXPECT_TRUE(same(state.form, painted));
    EXPECT_EQ(name_of(state), "NEW     ");
}

// Esc reads and writes nothing and keeps the name from before the prompt;
// what F1, F2 or a failed load left in the name stays.
TEST_F(FormFileTest, EscLeavesTheNameAndTouchesNothing) {
    write_file("NEW.SCR", file_image(painted_form(3)));
    write_file("XYZ.SCR", file_image(painted_form(4)));
    const std::set<std::string> before = entries();
    struct Case {
        bool load;
        const char* keys;
        const char* name_after;
    };
    const Case cases[] = {
        {true, "\"xyz\" Esc", "NEW     "},
        {false, "\"xyz\" Esc", "NEW     "},
        {true, "\"zz\" Enter Space Esc", "ZZW     "},  // the load failed: ZZW.SCR is not there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        harness::HeadlessSession session(c.keys);
        PainterState state;
        state.modified_flag = 'Y';
        const FormImage form = state.form;
        if (c.load)
            painter::load_form(state);
        else
            EXPECT_TRUE(painter::save_form(state));
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(name_of(state), c.name_after);
        EXPECT_TRUE(same(state.form, form));
        EXPECT_EQ(state.modified_flag, 'Y');
        EXPECT_EQ(entries(), before);
        EXPECT_EQ(content_of("NEW.SCR"), file_image(painted_form(3)));
    }
}

TEST_F(FormFileTest, FileThatCannotBeOpenedShowsTheLoadErrorAndAsksAgain) {
    {
        harness::HeadlessSession session("\"zz\" Enter");
        PainterState state;
        EXPECT_THROW(painter::load_form(state), pc::ScriptExhausted);  // waiting on the error window
        EXPECT_EQ(screen_dump(session), golden("load_error.txt"));
    }
    harness::HeadlessSession session("\"zz\" Enter Space");
    PainterState state;
    EXPECT_THROW(painter::load_form(state), pc::ScriptExhausted);  // at the prompt again
    EXPECT_EQ(harness::row_text(24, 0, 21), "Load Form: [ZZW     ]");
    EXPECT_EQ(harness::row_text(22, 0, 27), "F1=Help  F2=List-Files  Esc");
}

// A file shorter than 8000 bytes is refused, and so is a directory of the
// name, each with the error that it is not a form file; the form in memory
// stays as it was.
TEST_F(FormFileTest, FilesOfTheWrongSizeAreRefused) {
    const Bytes image = file_image(painted_form(5));
    struct Case {
        const char* what;
        std::size_t bytes;
        bool directory;
    };
    const Case cases[] = {
        {"empty", 0, false},
        {"one layer", 2000, false},
        {"one byte short", 7999, false},
        {"a directory", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all("NEW.SCR");
        if (c.directory) {
            fs::create_directory("NEW.SCR");
        } else {
            Bytes bytes = image;
            bytes.resize(c.bytes, 'z');
            write_file("NEW.SCR", bytes);
        }
        PainterState state;
        state.form = painted_form(6);
        state.modified_flag = 'Y';
        state.row_digits = 5;
        {
            harness::HeadlessSession session("Enter");
            EXPECT_THROW(painter::load_form(state), pc::ScriptExhausted);  // waiting on the error window
            EXPECT_EQ(screen_dump(session), golden("not_a_form_error.txt"));
        }
        harness::HeadlessSession session("Enter Space Esc");
        painter::load_form(state);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_TRUE(same(state.form, painted_form(6)));
        EXPECT_EQ(state.modified_flag, 'Y');
        EXPECT_EQ(state.row_digits, 5);
        EXPECT_EQ(pc::machine().files.open_count(), 0u);
    }
}

// A longer file gives its first 8000 bytes, as the four layers; what follows
// them (a DOS end-of-file byte, another form) is not read.
TEST_F(FormFileTest, LongerFilesLoadTheirFirstEightThousandBytes) {
    const Bytes image = file_image(painted_form(7));
    const std::pair<const char*, Bytes> tails[] = {
        {"an end-of-file byte", Bytes{0x1A}},
        {"a second form", file_image(painted_form(8))},
    };
    for (const auto& [what, tail] : tails) {
        SCOPED_TRACE(what);
        Bytes bytes = image;
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        write_file("NEW.SCR", bytes);
        harness::HeadlessSession session("Enter");
        PainterState state;
        state.modified_flag = 'Y';
        painter::load_form(state);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_TRUE(same(state.form, form_of(image)));
        EXPECT_EQ(state.modified_flag, 'N');
        EXPECT_EQ(pc::machine().files.open_count(), 0u);
    }
}

TEST_F(FormFileTest, FieldNameCountAboveSixtyTwoIsTakenAsSixtyTwo) {
    for (const Byte count : {Byte{62}, Byte{63}, Byte{200}, Byte{255}}) {
        SCOPED_TRACE(int(count));
        Bytes image = file_image(painted_form(8));
        image[6000] = count;
        write_file("NEW.SCR", image);
        harness::HeadlessSession session("Enter");
        PainterState state;
        painter::load_form(state);
        image[6000] = 62;
        EXPECT_TRUE(same(state.form, form_of(image)));
        EXPECT_EQ(painter::field_names_in_use(state.form), 62);
    }
}

// A name that would reach outside the current directory, or hold a NUL, a
// control character, a "." or a wildcard, is refused before any file is touched, and the prompt
// comes back.  Each name here would find a file, or make one, if it were let
// through.
TEST_F(FormFileTest, NamesThatAreNotFormFilesAreRefused) {
    const Bytes image = file_image(painted_form(9));
    struct Case {
        const char* what;
        std::string screen_name;  // before the prompt
        const char* keys;         // up to the error window
        fs::path lure;            // the file a load would read
    };
    const Case cases[] = {
        {"slash", "NEW     ", "\"a/b\" Enter", "A/B.SCR"},
        {"backslash", "NEW     ", "\"\\\\\" Enter", "\\EW.SCR"},
        {"control character", "NEW     ", "Ctrl-Z", "\x1A" "EW.SCR"},
        {"DEL", "NEW     ", "Ctrl-Backspace Enter", "\x7F" "EW.SCR"},
        {"NUL", std::string("AB\0CD   ", 8), "Enter", "AB"},
        // The file list would never show these by their names, and a search
        // would take the wildcards for patterns.
        {"dot", "NEW     ", "\"a.b\" Enter", "A.B.SCR"},
        {"star", "NEW     ", "\"*\" Enter", "*EW.SCR"},
        {"question mark", "NEW     ", "\"?\" Enter", "?EW.SCR"},
    };
    for (const bool load : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (load ? " (load)" : " (save)"));
            for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
            fs::create_directory("A");
            if (load) write_file(c.lure, image);
            const std::set<std::string> before = entries();
            const std::set<std::string> before_in_a = entries("A");

            harness::HeadlessSession session(std::string(c.keys) + " Space Esc");
            PainterState state;
            std::copy_n(c.screen_name.begin(), 8, state.screen_name.begin());
            state.form = painted_form(10);
            state.modified_flag = 'Y';
            if (load)
                painter::load_form(state);
            else
                EXPECT_TRUE(painter::save_form(state));  // left with Esc at the prompt that came back
            EXPECT_EQ(session.events_left(), 0u);
            EXPECT_TRUE(same(state.form, painted_form(10)));
            EXPECT_EQ(state.modified_flag, 'Y');
            EXPECT_EQ(entries(), before);
            EXPECT_EQ(entries("A"), before_in_a);
            if (load) {
                EXPECT_EQ(content_of(c.lure), image);
            }
        }
    }
}

TEST_F(FormFileTest, RefusedNameShowsItsErrorWindow) {
    harness::HeadlessSession session("\"a/b\" Enter");
    PainterState state;
    EXPECT_THROW(painter::save_form(state), pc::ScriptExhausted);
    EXPECT_EQ(screen_dump(session), golden("name_error.txt"));
}

// A save that cannot be completed keeps the old file, leaves no temporary
// file behind, keeps MODIFIED-FLAG "Y", shows its error window until a key
// is pressed, and says so to its caller.
TEST_F(FormFileTest, FailedSaveLosesNothing) {
    const Bytes old_file = file_image(painted_form(12));
    struct Case {
        const char* what;
        bool applies;
        void (*prepare)();
        const char* window;
    };
    const Case cases[] = {
        {"disk full", true, [] {}, "save_error.txt"},
        {"a directory of the name", true,
         [] {
             fs::remove("NEW.SCR");
             fs::create_directory("NEW.SCR");
         },
         "refused_error.txt"},
        // Root may write anywhere, so the directory only holds for others.
        {"read-only directory", ::geteuid() != 0,
         [] { fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec); }, "save_error.txt"},
    };
    for (const Case& c : cases) {
        if (!c.applies) continue;
        SCOPED_TRACE(c.what);
        fs::permissions(".", fs::perms::owner_all);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        write_file("NEW.SCR", old_file);
        c.prepare();
        const std::set<std::string> before = entries();

        harness::HeadlessSession session("Enter Space");
        PainterState state;
        state.form = painted_form(13);
        state.modified_flag = 'Y';
        bool saved = true;
        {
            std::optional<FileSizeLimit> limit;
            if (std::string_view(c.what) == "disk full") limit.emplace(5000);
            saved = painter::save_form(state);
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(state.modified_flag, 'Y');
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(screen_dump(session), golden(c.window));
        EXPECT_EQ(entries(), before);
        if (fs::is_regular_file("NEW.SCR")) {
            EXPECT_EQ(content_of("NEW.SCR"), old_file);
        }
        EXPECT_EQ(pc::machine().files.open_count(), 0u);
    }
}

// A save keeps what the form file is: a link's target is replaced and the
// link stays; the permission bits stay, whatever the umask; a read-only
// file and a name that is no regular file are refused with their window,
// the form kept and still changed, the file as it was.
TEST_F(FormFileTest, SaveKeepsWhatTheFormFileIs) {
    const harness::Umask umask(022);
    const Bytes old_file = file_image(painted_form(21));
    const FormImage form = painted_form(22);
    struct Case {
        const char* what;
        void (*prepare)(const Bytes& old_file);
        bool saved;
        fs::path holds_the_form;  // where the saved form is to be found
        fs::perms perms;          // the bits it has there
    };
    const auto rw_r = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    const Case cases[] = {
        {"a plain file", [](const Bytes& b) { write_file("NEW.SCR", b); }, true, "NEW.SCR",
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
        {"a file of mode 0640",
         [](const Bytes& b) {
             write_file("NEW.SCR", b);
             fs::permissions("NEW.SCR", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
         },
         true, "NEW.SCR", rw_r},
        {"a link to a file in another directory",
         [](const Bytes& b) {
             fs::create_directory("FORMS");
             write_file("FORMS/REAL.SCR", b);
             fs::permissions("FORMS/REAL.SCR", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             fs::create_symlink("FORMS/REAL.SCR", "NEW.SCR");
         },
         true, "FORMS/REAL.SCR", rw_r},
        {"a link to a link", 
         [](const Bytes& b) {
             write_file("REAL.SCR", b);
             fs::permissions("REAL.SCR", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             fs::create_symlink("REAL.SCR", "MIDDLE.SCR");
             fs::create_symlink("MIDDLE.SCR", "NEW.SCR");
         },
         true, "REAL.SCR", rw_r},
        // Followed from the directory it is in, not from the current one.
        {"a link in another directory to an absolute path",
         [](const Bytes& b) {
             fs::create_directory("FORMS");
             write_file("FORMS/REAL.SCR", b);
             fs::permissions("FORMS/REAL.SCR", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
             fs::create_directory("LINKS");
             fs::create_symlink(fs::current_path() / "FORMS/REAL.SCR", "LINKS/NEW.SCR");
             fs::create_symlink("LINKS/NEW.SCR", "NEW.SCR");
         },
         true, "FORMS/REAL.SCR", rw_r},
        // The bits the umask takes from a new file stay on an old one.
        {"a file of mode 0666",
         [](const Bytes& b) {
             write_file("NEW.SCR", b);
             fs::permissions("NEW.SCR", fs::perms(0666));
         },
         true, "NEW.SCR", fs::perms(0666)},
        {"a read-only file",
         [](const Bytes& b) {
             write_file("NEW.SCR", b);
             fs::permissions("NEW.SCR", fs::perms::owner_read | fs::perms::group_read);
         },
         false, {}, {}},
        {"a FIFO", [](const Bytes&) { ASSERT_EQ(::mkfifo("NEW.SCR", 0644), 0); }, false, {}, {}},
        {"a link to a FIFO",
         [](const Bytes&) {
             ASSERT_EQ(::mkfifo("PIPE", 0644), 0);
             fs::create_symlink("PIPE", "NEW.SCR");
         },
         false, {}, {}},
        {"a directory", [](const Bytes&) { fs::create_directory("NEW.SCR"); }, false, {}, {}},
        {"the device /dev/null", [](const Bytes&) { fs::create_symlink("/dev/null", "NEW.SCR"); }, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        c.prepare(old_file);
        std::map<std::string, fs::file_type> before;
        for (const auto& entry : fs::recursive_directory_iterator("."))
            before[entry.path().string()] = entry.symlink_status().type();

        harness::HeadlessSession session(c.saved ? "Enter" : "Enter Space");
        PainterState state;
        state.form = form;
        state.modified_flag = 'Y';
        EXPECT_EQ(painter::save_form(state), c.saved);
        EXPECT_EQ(session.events_left(), 0u);
        EXPECT_EQ(state.modified_flag, c.saved ? 'N' : 'Y');
        if (!c.saved) {
            EXPECT_EQ(screen_dump(session), golden("refused_error.txt"));
        }
        // The same entries, of the same kinds, links still links.
        std::map<std::string, fs::file_type> after;
        for (const auto& entry : fs::recursive_directory_iterator("."))
            after[entry.path().string()] = entry.symlink_status().type();
        EXPECT_EQ(after, before);
        if (c.saved) {
            EXPECT_EQ(content_of(c.holds_the_form), file_image(form));
            EXPECT_EQ(fs::status(c.holds_the_form).permissions(), c.perms);
        } else if (fs::is_regular_file("NEW.SCR")) {
            EXPECT_EQ(content_of("NEW.SCR"), old_file);
        }
    }
}

}  // namespace
