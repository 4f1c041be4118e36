/*
 * Gives the fuzz targets one scratch directory per process, files in it, key events made from
 * input bytes and a bounded run of a program on the headless PC. A target empties the directory
 * and writes its files before run_with_keys, because the program finds them by bare name in the
 * current directory. The scratch path, the key table and pc::machine() outlive one input;
 * run_with_keys resets the machine at its start.
 */
#include "fuzz_support.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "pc/machine.hpp"
#include "tests/harness/key_script.hpp"

namespace fuzz {

namespace fs = std::filesystem;

void fresh_directory() {
    static const fs::path scratch = [] {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char pattern[] = "/tmp/quorvane-fuzz-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) fail("no scratch directory");
        fs::current_path(pattern);
        return fs::path(pattern);
    }();
    fs::current_path(scratch);
    for (const auto& entry : fs::directory_iterator(scratch)) {
        std::error_code ignored;
        // A subdirectory without owner rights could not be emptied, so they are added before the
        // removal.
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(entry.path(), ignored);
    }
}

void write_file(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<pc::ScriptEvent> keys_from(std::span<const std::uint8_t> bytes) {
    static const std::vector<pc::ScriptEvent> table = harness::parse_key_script(
        "F1 F2 F3 F4 F5 F6 F7 F8 F9 F10 Shift-F1 Shift-F5 Shift-F10 Ctrl-F1 Ctrl-F5 Ctrl-F10 "
        "Alt-F1 Alt-F2 Alt-F3 Alt-F4 Alt-F5 Alt-F6 Alt-F7 Alt-F8 Alt-F9 Alt-F10 "
        "Up Down Left Right Ctrl-Left Ctrl-Right Home End PgUp PgDn Ctrl-Home Ctrl-End Ctrl-PgUp Ctrl-PgDn "
        "Ins Del Tab Shift-Tab Enter Ctrl-Enter Esc Backspace Ctrl-Backspace Space "
        "Alt-A Alt-C Alt-D Alt-L Alt-X Ctrl-A Ctrl-B Ctrl-C Ctrl-D Ctrl-L Ctrl-R Ctrl-U Ctrl-Y "
        "\"a\" \"Z\" \"0\" \"9\" \"X\" \"!\" \" \" \"-\" \".\" \"/\" 0xB3 0xC4 0xDA 0xDB "
        "KP0 KP5 KP+ KP- KP-Enter Hold-Alt Release-Alt Hold-Ctrl Release-Ctrl Hold-LShift Release-LShift "
        "CapsLock NumLock");
    std::vector<pc::ScriptEvent> keys;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint8_t b = bytes[i];
        // F3 41 1E presses character 41h with scan code 1Eh; with fewer than two bytes after it,
        // F3 picks from the table like a lower byte.
        if (b >= 0xF0 && i + 2 < bytes.size()) {  // any pair
            keys.push_back(pc::ScriptEvent::press(pc::Key{bytes[i + 1], bytes[i + 2]}));
            i += 2;
        } else {
            keys.push_back(table[b % table.size()]);
        }
    }
    return keys;
}

void run_with_keys(std::vector<pc::ScriptEvent> keys, const std::function<void()>& program) {
    pc::machine().reset();
    pc::machine().attach(std::make_unique<pc::HeadlessFrontEnd>(std::move(keys)));
    try {
        program();
    } catch (const pc::ScriptExhausted&) {
    }
    // Reached after a normal end and after used-up keys alike, so files left open are closed
    // before the caller looks at the directory.
    pc::machine().files.close_all();
    pc::machine().attach(std::make_unique<pc::HeadlessFrontEnd>());
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzz
