#pragma once
// What a cell of video memory looks like on the terminal: the glyph, the two
// colours and the blink and underline of its attribute byte, by the colour
// adapter's rules or the monochrome adapter's; and the SGR sequence that
// switches the terminal from one rendition to another.

#include <cstdint>
#include <optional>
#include <string>

namespace pc::terminal {

struct Rendition {
    std::uint8_t foreground = 7;  // PC colour 0-15
    std::uint8_t background = 0;  // PC colour 0-15
    bool blink = false;
    bool underline = false;
    friend bool operator==(const Rendition&, const Rendition&) = default;
};

struct Look {
    std::uint8_t glyph = ' ';  // CP437 code drawn; 00h is drawn as 20h
    Rendition rendition;
    friend bool operator==(const Look&, const Look&) = default;
};

// A cell as the adapter draws it.  blink_enabled: bit 7 of the attribute
// blinks the cell, else it brightens the background.
Look look_of(std::uint8_t character, std::uint8_t attribute, bool monochrome, bool blink_enabled);

// The codes whose glyph in the adapter's font has no dot set: a cell of one
// shows its background only, or its underline where it has one.
constexpr bool draws_nothing(std::uint8_t glyph) { return glyph == 0x00 || glyph == ' ' || glyph == 0xFF; }

// Whether the two cells show the same to a person.  A blank (a glyph that
// draws nothing, not underlined) shows only its background colour, whatever
// its foreground and blink; an underlined blank shows its underline in its
// foreground colour, blinking or not; a glyph shows everything.
bool looks_alike(const Look& a, const Look& b);

// Appends the SGR sequence that takes the terminal from `from` (nothing: not
// known) to `to`, in as few bytes as possible; nothing when they are equal.
// truecolor: the exact PC colours as 24-bit RGB, else the 16 ANSI colours.
void append_sgr(std::string& out, const std::optional<Rendition>& from, const Rendition& to, bool truecolor);

}  // namespace pc::terminal
