// A small program for the terminal tests: it shows every CP437 glyph and a
// few colours, then lists each key it reads as its character and scan code
// with the shift state, until Ctrl-Q.  Its first argument, if any, names a
// file that receives its process id; the second, if any, a file to which each
// key is appended as a line of its character and scan code ("00 48"); a third
// argument "poll" makes it read keys as the painter does, with no-wait reads
// in a loop, instead of waiting for each.  Ctrl-O makes it crash by stack
// overflow.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lib/svc.hpp"
#include "pc/terminal/terminal_front_end.hpp"

namespace {

using svc::Byte;

void show(Byte row, Byte col, const std::string& text, Byte attribute) {
    const std::vector<Byte> chars(text.begin(), text.end());
    const std::vector<Byte> attrs(text.size(), attribute);
    svc::SCR_DISPLAY_COLOR_STRING(row, col, static_cast<Byte>(text.size()), chars, attrs);
}

std::string hex(Byte b) {
    char text[3];
    std::snprintf(text, sizeof text, "%02X", b);
    return text;
}

void draw_glyphs_and_colours() {
    show(0, 0, "KEY PROBE", 0x1E);
    for (int row = 0; row < 8; ++row) {
        std::vector<Byte> chars, attrs(32, 0x07);
        for (int i = 0; i < 32; ++i) chars.push_back(static_cast<Byte>(row * 32 + i));
        svc::SCR_DISPLAY_COLOR_STRING(static_cast<Byte>(2 + row), 0, 32, chars, attrs);
    }
    // Each foreground on black, then each background under a white letter.
    for (int colour = 0; colour < 16; ++colour) {
        show(11, static_cast<Byte>(colour), "F", static_cast<Byte>(colour));
        show(11, static_cast<Byte>(20 + colour), "B", static_cast<Byte>((colour << 4) | 0x0F));
    }
}

volatile bool deeper = true;  // always; the compiler cannot know it

// Calls itself until the stack is gone; the frames cannot be folded away.
[[gnu::noinline]] int overflow_stack(int depth) {
    if (!deeper) return depth;
    volatile char frame[4096];
    frame[0] = static_cast<char>(depth);
    return overflow_stack(depth + 1) + frame[0];
}

}  // namespace

int main(int argc, char** argv) {
    const char* key_log = argc > 2 ? argv[2] : nullptr;
    const bool poll = argc > 3 && std::string(argv[3]) == "poll";
    if (argc > 1) {
        if (FILE* f = std::fopen(argv[1], "w")) {
            std::fprintf(f, "%d\n", static_cast<int>(getpid()));
            std::fclose(f);
        }
    }
    pc::terminal::attach_terminal();
    svc::VID_DISABLE_BLINKING(2);
    svc::SCR_CLEAR_SCREEN();
    draw_glyphs_and_colours();

    // Keys are listed from row 13 on, the newest last, ten at a time.
    for (int count = 1;; ++count) {
        svc::VID_SET_CURSOR_POS(0, 24, 0);
        svc::KeyCodePair key{};
        if (poll) {
            do svc::KEY_READ_CHAR_NW_NE_N132(key);
            while (key == svc::KeyCodePair{0, 0});
        } else {
            svc::KEY_READ_CHAR_W_NE_N132(key);
        }
        if (key_log != nullptr) {
            if (FILE* f = std::fopen(key_log, "a")) {
                std::fprintf(f, "%s %s\n", hex(key.character).c_str(), hex(key.scan_code).c_str());
                std::fclose(f);
            }
        }
        svc::KeyboardStatusFlags flags{};
        svc::KEY_GET_KEYBOARD_STATUS(flags);
        if (key == svc::KeyCodePair{0x11, 0x10}) break;  // Ctrl-Q
        if (key == svc::KeyCodePair{0x0F, 0x18}) return overflow_stack(count);  // Ctrl-O
        char number[8];
        std::snprintf(number, sizeof number, "%03d", count % 1000);
        const std::string line = "KEY " + std::string(number) + " " + hex(key.character) + " " + hex(key.scan_code) +
                                 " " + std::string(flags.begin(), flags.end());
        svc::SCR_SCROLL_WINDOW_UP(1, 0x07, 13, 0, 22, 79);
        show(22, 0, line, 0x07);
    }

    svc::SCR_CLEAR_SCREEN();
    show(0, 0, "PROBE ENDED", 0x0A);
    // A blank on a bright black background (blinking is off) at the end of
    // the row is not blank: it stays on the terminal with the row.
    show(0, 79, " ", 0x80);
    svc::VID_SET_CURSOR_POS(0, 1, 0);
    return 0;
}
