#pragma once
// Key scripts: what a test types, written the way a person reads keystrokes,
// e.g.  F10 Alt-F5 "HELLO" Enter Esc
//
// Tokens are separated by blanks, tabs or line ends.  Names are matched
// without regard to case.
//
//   F1..F10  Shift-F1..F10  Ctrl-F1..F10  Alt-F1..F10
//   Up Down Left Right  Ctrl-Left Ctrl-Right
//   Home End PgUp PgDn  Ctrl-Home Ctrl-End Ctrl-PgUp Ctrl-PgDn  Ctrl-PrtSc
//   Ins Del  Tab Shift-Tab  Enter Ctrl-Enter  Esc  Backspace Ctrl-Backspace  Space
//   Alt-A..Alt-Z  Ctrl-A..Ctrl-Z
//   KP0..KP9 KP. KP* KP- KP+ KP/ KP-Enter   the keypad as it sends with Num Lock on
//   "text"        each character on its own key of the US layout; \" and \\ escape
//   0xB3          a character entered with Alt and the keypad: character B3h, scan 00h
//   0x41/0x1E     any character and scan code
//   Hold-Alt Release-Alt  Hold-Ctrl Release-Ctrl
//   Hold-LShift Release-LShift  Hold-RShift Release-RShift
//   CapsLock NumLock ScrollLock   flip the lock's shift bit; no key is queued
//   key*N         any token above N times, e.g. Down*5, "ab"*2
//
// Every key gives the character and scan code that BIOS INT 16h function 00h
// reports for it on a US keyboard.  Ins is an ordinary key here: the PC's
// keyboard toggles its Insert bit when the key arrives.

#include <string>
#include <string_view>
#include <vector>

#include "pc/headless.hpp"
#include "pc/keyboard.hpp"

namespace harness {

// Throws std::invalid_argument naming the token it cannot read.
std::vector<pc::ScriptEvent> parse_key_script(std::string_view script);

// The script token that types this key, for failure messages: its name when it
// has one, "a" for a character on its own key, else the hex form.
std::string key_name(pc::Key key);

}  // namespace harness
