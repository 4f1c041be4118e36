#include "rendition.hpp"

#include <charconv>
#include <string_view>

#include "palette.hpp"

namespace pc::terminal {

namespace {

constexpr std::uint8_t bright = 0x08;

Rendition colour_rendition(std::uint8_t attribute, bool blink_enabled) {
    Rendition r;
    r.foreground = attribute & 0x0F;
    r.background = (attribute >> 4) & 0x07;
    if (attribute & 0x80) {
        if (blink_enabled) r.blink = true;
        else r.background |= bright;
    }
    return r;
}

// The monochrome adapter knows only black, normal and intense: reverse video
// for 70h, an underline for foreground 1 on background 0, and normal text for
// everything else.  Intensity brightens whatever the foreground is.
Rendition monochrome_rendition(std::uint8_t attribute, bool blink_enabled) {
    constexpr std::uint8_t black = 0, grey = 7;
    const std::uint8_t kind = attribute & 0x77;
    Rendition r;
    if (kind == 0x70) {
        r.foreground = black;
        r.background = grey;
    } else {
        r.foreground = grey;
        r.background = black;
        r.underline = kind == 0x01;
    }
    if (attribute & bright) r.foreground = r.foreground == grey ? 15 : 8;
    if (attribute & 0x80) {
        if (blink_enabled) r.blink = true;
        else r.background |= bright;
    }
    return r;
}

// The parameters of one SGR sequence, built on the stack: the longest,
// a reset with blink, underline and two RGB colours, has 40 bytes.
class Parameters {
public:
    Parameters& operator+=(std::string_view text) {
        text.copy(bytes_ + size_, text.size());
        size_ += text.size();
        return *this;
    }
    Parameters& operator+=(char c) {
        bytes_[size_++] = c;
        return *this;
    }
    std::size_t size() const { return size_; }
    std::string_view text() const { return {bytes_, size_}; }

private:
    char bytes_[48];
    std::size_t size_ = 0;
};

void append_number(Parameters& out, unsigned value) {
    char digits[4];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out += std::string_view(digits, static_cast<std::size_t>(end - digits));
}

void append_colour(Parameters& out, std::uint8_t pc_colour, bool background, bool truecolor) {
    if (truecolor) {
        const Rgb rgb = pc_palette[pc_colour];
        out += background ? "48;2;" : "38;2;";
        append_number(out, rgb.red);
        out += ';';
        append_number(out, rgb.green);
        out += ';';
        append_number(out, rgb.blue);
        return;
    }
    const std::uint8_t ansi = ansi_colour(pc_colour);
    const unsigned base = (ansi & 8) ? (background ? 100 : 90) : (background ? 40 : 30);
    append_number(out, base + (ansi & 7));
}

// The parameters of either form of the sequence, each followed by ';'.
void append_full_parameters(Parameters& out, const Rendition& to, bool truecolor) {
    out += "0;";
    if (to.underline) out += "4;";
    if (to.blink) out += "5;";
    append_colour(out, to.foreground, false, truecolor);
    out += ';';
    append_colour(out, to.background, true, truecolor);
    out += ';';
}

void append_change_parameters(Parameters& out, const Rendition& from, const Rendition& to, bool truecolor) {
    if (from.underline != to.underline) out += to.underline ? "4;" : "24;";
    if (from.blink != to.blink) out += to.blink ? "5;" : "25;";
    if (from.foreground != to.foreground) {
        append_colour(out, to.foreground, false, truecolor);
        out += ';';
    }
    if (from.background != to.background) {
        append_colour(out, to.background, true, truecolor);
        out += ';';
    }
}

}  // namespace

Look look_of(std::uint8_t character, std::uint8_t attribute, bool monochrome, bool blink_enabled) {
    // The monochrome adapter shows nothing at all for these four attributes.
    if (monochrome && (attribute & 0x77) == 0x00) return Look{' ', Rendition{0, 0, false, false}};
    return Look{character == 0x00 ? std::uint8_t{' '} : character,
                monochrome ? monochrome_rendition(attribute, blink_enabled)
                           : colour_rendition(attribute, blink_enabled)};
}

bool looks_alike(const Look& a, const Look& b) {
    const bool blank = draws_nothing(a.glyph);
    if (blank != draws_nothing(b.glyph)) return false;
    if (!blank) return a == b;
    const Rendition &x = a.rendition, &y = b.rendition;
    if (x.background != y.background || x.underline != y.underline) return false;
    return !x.underline || (x.foreground == y.foreground && x.blink == y.blink);
}

void append_sgr(std::string& out, const std::optional<Rendition>& from, const Rendition& to, bool truecolor) {
    if (from == to) return;
    Parameters reset;
    append_full_parameters(reset, to, truecolor);
    Parameters change;
    // Switching only what differs is usually shorter; a reset wins when it
    // spares switching blink and underline off.
    if (from) append_change_parameters(change, *from, to, truecolor);
    const Parameters& chosen = from && change.size() < reset.size() ? change : reset;
    out += "\x1b[";
    out += chosen.text().substr(0, chosen.size() - 1);  // without the last ';'
    out += 'm';
}

}  // namespace pc::terminal
