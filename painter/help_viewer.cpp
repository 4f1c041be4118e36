// SORNEKA, the help viewer.
//
// The library SORNEKA.SIL is looked for in the current directory first, then
// in the directory that the environment variable COBDIR names.  The variable
// is found by its exact name at the start of a variable of the environment
// block, and its value is used as it stands: Linux paths are case-sensitive,
// so nothing is upper-cased, and the value may hold blanks.  The value and the
// file name are joined with "/" unless the value already ends in one.  The
// whole environment is searched, however large, and the path may be of any
// length: a DOS name area of 70 characters would lose the help of any
// directory deeper than that.

#include "help_viewer.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "help_topics.hpp"
#include "keys.hpp"
#include "lib/svc.hpp"
#include "pc/dos_files.hpp"
#include "window_image.hpp"

namespace painter {

namespace {

constexpr std::string_view library_name = "SORNEKA.SIL";
constexpr std::string_view cobdir_variable = "COBDIR=";

constexpr Byte error_normal = 0x6E;  // yellow on brown
constexpr Byte error_bright = 0x6F;

WindowImage help_error_window() {
    WindowImage w(0, 0, 80, 25, error_normal);
    w.repeat(0, 0, 80, 0xDF, error_normal);
    w.text(1, 2, "Help :", error_normal).text(1, 9, "Error In File Location", error_bright);
    w.repeat(2, 0, 80, 0xC4, error_normal);
    constexpr std::string_view message[] = {
        "The system has searched for the standard HELP file but was not able to",
        "locate it.  The file, SORNEKA.SIL, was not found in the current drive and",
        "directory.  The search was then expanded to look in your COBOL directory",
        "that was identified by the COBDIR statement in your AUTOEXEC.BAT file.  The",
        "COBDIR variable was either not found in your environment string or the HELP",
        "file was also not located in the drive and directory specified on that",
        "string.",
    };
    for (int i = 0; i < 7; ++i) w.text(4 + i, 2, message[i], error_bright);
    w.text(12, 2, "System help requires the use of the help file library.  You will have to", error_bright);
    w.text(13, 2, "locate that file if you want to use the interactive help feature of this", error_bright);
    w.text(14, 2, "software.", error_bright);
    w.repeat(23, 0, 80, 0xC4, error_normal);
    w.text(24, 2, "Esc=Cancel", error_normal);
    return w;
}

bool file_exists(const std::string& path) {
    pc::dos::SearchRecord search;
    return pc::dos::find_first(search, path, 0xFF) == pc::dos::error::none;
}

// The value of COBDIR in the environment block, or nothing when there is
// no variable of that name.
std::optional<std::string> cobdir_value() {
    const std::vector<std::uint8_t> environment = pc::dos::environment_block();
    const std::string_view block(reinterpret_cast<const char*>(environment.data()), environment.size());
    // Variables one after another, each ended by a NUL; an empty one ends the block.
    for (std::size_t at = 0; at < block.size() && block[at] != '\0';) {
        const std::size_t end = block.find('\0', at);
        if (end == std::string_view::npos) return std::nullopt;  // cut short by the copy
        const std::string_view variable = block.substr(at, end - at);
        if (variable.starts_with(cobdir_variable)) return std::string(variable.substr(cobdir_variable.size()));
        at = end + 1;
    }
    return std::nullopt;
}

// Sets path to where the library is and says whether it was found.
bool locate_help_library(std::string& path) {
    path = library_name;
    if (file_exists(path)) return true;

    const std::optional<std::string> directory = cobdir_value();
    if (!directory) return false;
    path = *directory;
    if (path.empty() || path.back() != '/') path += '/';
    path += library_name;
    return file_exists(path);
}

void wait_for_escape() {
    while (keys::read_key().character != keys::esc) {
    }
}

svc::KeyCodePair wait_for_page_key() {
    for (;;) {
        const svc::KeyCodePair key = keys::read_key();
        if (key.character == keys::esc || key.scan_code == keys::scan::f7 || key.scan_code == keys::scan::f8) return key;
    }
}

// Shows the topic's pages until Esc.  False as soon as a page cannot be
// drawn: the library is not readable, or it is damaged.
bool show_help_topic(const std::string& path, Byte topic) {
    const std::optional<HelpPages> pages = help_topic(topic);
    if (!pages) return true;
    Byte page = pages->first;
    for (;;) {
        if (svc::SCR_DISPLAY_SIL_FILE(path, page) != 0) return false;
        if (pages->first == pages->last) {
            wait_for_escape();
            return true;
        }
        const svc::KeyCodePair key = wait_for_page_key();
        if (key.character == keys::esc) return true;
        // Past either end the page stays; it is drawn again all the same.
        if (key.scan_code == keys::scan::f7 && page > pages->first) --page;
        if (key.scan_code == keys::scan::f8 && page < pages->last) ++page;
    }
}

}  // namespace

svc::ReturnCode SORNEKA(Byte& help_topic_number) {
    svc::ScreenSaveArea saved{};
    svc::SCR_SAVE_SCREEN(saved);

    std::string path;
    if (!locate_help_library(path) || !show_help_topic(path, help_topic_number)) {
        svc::SND_BEEP_BEEP_BEEP();
        help_error_window().draw();
        wait_for_escape();
    }

    svc::SCR_RESTORE_SCREEN(saved);
    return 0;
}

void show_help(PainterState& state, Byte topic) {
    state.help_topic_number = topic;
    SORNEKA(state.help_topic_number);
}

}  // namespace painter
