#pragma once
// What the fuzz targets share: a scratch directory that is the current one,
// emptied for every input; keys drawn from the bytes of an input; and a run
// of a program on the headless PC until it ends or its keys are used up.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "pc/headless.hpp"

namespace fuzz {

// Makes a scratch directory the current one (once), then empties it.
void fresh_directory();

void write_file(const std::string& name, std::span<const std::uint8_t> bytes);

// One key event per byte: every key of the key scripts (F1 to F10 with and
// without Shift, Ctrl and Alt, the cursor keys, Enter, Esc, Tab, the letters
// with Alt and Ctrl, printable characters, the keypad, the shift keys held
// and let go) and, for some bytes, the next two bytes as any character and
// scan code.
std::vector<pc::ScriptEvent> keys_from(std::span<const std::uint8_t> bytes);

// Powers the PC on afresh with the keys and runs the program; a program that
// asks for more keys than there are ends there.
void run_with_keys(std::vector<pc::ScriptEvent> keys, const std::function<void()>& program);

// Stops the run with a report the fuzzer keeps (with the input).
[[noreturn]] void fail(const std::string& what);

}  // namespace fuzz
