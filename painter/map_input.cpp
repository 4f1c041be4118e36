// The map input (__KEY-READ-MAP): edits a table of text fields on screen.
//
// The fields are drawn in NORMAL-ATTRIBUTE, the one being edited in
// CURRENT-ATTRIBUTE.  The keys edit a work copy of the current field's text,
// which goes back into MAP-FIELD-TEXTS when the field is left; Enter, Tab,
// Down and the cursor keys at a field's ends move between the fields, and
// typing past a field's end goes on in the next one.  The input ends with
// Esc (the current field not written back) or with any other key below 1Ah
// that does not edit or move (the current field written back).
//
// Unlike the field input, the map input shows no insert indicator (the
// cursor's shape tells the mode), types the keypad + as "+", and hands back
// Ctrl+Enter as read.  Its insert mode outlives the call.

#include "map_input.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "keys.hpp"
#include "lib/screen.hpp"
#include "lib/sound.hpp"
#include "lib/video.hpp"

namespace painter {

using svc::Byte;
using svc::KeyCodePair;

namespace {

constexpr int longest_field = 80;
constexpr Byte page = 0;
constexpr Byte space = ' ';

// The characters from 1Ah up are typed into the field.
constexpr Byte first_typed_character = 0x1A;

Byte map_insert_mode = 'N';  // kept from call to call

struct MapField {
    Byte row = 0;
    Byte column = 0;
    int length = 0;      // 1 to 80
    std::size_t start = 0;  // of its text in MAP-FIELD-TEXTS, from 0
};

// One call's working data.
class Map {
public:
    Map(std::span<const MapField> fields, std::span<Byte> texts, Byte normal_attribute, Byte current_attribute)
        : fields_(fields), texts_(texts), current_attribute_(current_attribute) {
        normal_attributes_.fill(normal_attribute);
        current_attributes_.fill(current_attribute);
    }

    int count() const { return static_cast<int>(fields_.size()); }
    int number() const { return number_; }

    void draw_all() const {
        for (const MapField& f : fields_)
            svc::SCR_DISPLAY_COLOR_STRING(f.row, f.column, static_cast<Byte>(f.length), texts_.subspan(f.start),
                                          normal_attributes_);
    }

    // ENTER-MAP-FIELD: the field's text into the work text, drawn as current,
    // the cursor on its first position.
    void enter(int number) {
        number_ = number;
        const MapField& f = field();
        std::copy_n(texts_.begin() + static_cast<std::ptrdiff_t>(f.start), f.length, work_.begin());
        svc::SCR_DISPLAY_COLOR_STRING(f.row, f.column, static_cast<Byte>(f.length), work_, current_attributes_);
        position_ = 1;
    }
    // LEAVE-MAP-FIELD: the work text back into its place, drawn as normal.
    void leave() {
        const MapField& f = field();
        std::copy_n(work_.begin(), f.length, texts_.begin() + static_cast<std::ptrdiff_t>(f.start));
        svc::SCR_DISPLAY_COLOR_STRING(f.row, f.column, static_cast<Byte>(f.length), work_, normal_attributes_);
    }

    void next_field() {
        leave();
        enter(number_ == count() ? 1 : number_ + 1);
    }
    void previous_field() {
        leave();
        enter(number_ == 1 ? count() : number_ - 1);
    }
    void first_field() {
        leave();
        enter(1);
    }

    // Waits for a key with the cursor on the position, in the shape of the mode.
    KeyCodePair read_key() const {
        svc::VID_SET_CURSOR_POS(page, field().row, screen_column(position_));
        if (map_insert_mode == 'Y')
            svc::VID_CURSOR_ON_BLOCK();
        else
            svc::VID_CURSOR_ON();
        const KeyCodePair key = keys::read_key();
        svc::VID_CURSOR_OFF();
        return key;
    }

    // Runs the key loop; returns the key that ended it.
    KeyCodePair edit();

private:
    const MapField& field() const { return fields_[static_cast<std::size_t>(number_ - 1)]; }
    int length() const { return field().length; }
    Byte& at(int p) { return work_[static_cast<std::size_t>(p - 1)]; }
    Byte screen_column(int p) const { return static_cast<Byte>(field().column + p - 1); }

    // Position p as it now stands, drawn at the cursor in the current attribute.
    void show(int p) {
        svc::VID_SET_CURSOR_POS(page, field().row, screen_column(p));
        svc::SCR_DISPLAY_CHAR_A_NC(at(p), current_attribute_, page, 1);
    }

    void delete_key();
    void backspace_key();
    void end_key();
    void clear_to_end();
    void type(Byte ch);

    std::span<const MapField> fields_;
    std::span<Byte> texts_;
    Byte current_attribute_;
    std::array<Byte, longest_field> normal_attributes_{};
    std::array<Byte, longest_field> current_attributes_{};
    std::array<Byte, longest_field> work_{};  // MAP-WORK-TEXT
    int number_ = 1;                           // MAP-FIELD-NUMBER
    int position_ = 1;                         // MAP-FIELD-POSITION
};

// The positions after the cursor move one to the left; the last becomes a space.
void Map::delete_key() {
    for (int p = position_; p < length(); ++p) {
        at(p) = at(p + 1);
        show(p);
    }
    at(length()) = space;
    show(length());
}

void Map::backspace_key() {
    if (position_ == 1) return;
    at(position_) = space;
    show(position_);
    --position_;
}

// End: behind the last non-blank character at or after the cursor; to the
// last position when there is none behind the cursor or the field is full.
void Map::end_key() {
    int j = length();
    while (j != position_ && at(j) == space) --j;
    position_ = j == position_ || at(length()) != space ? length() : j + 1;
}

void Map::clear_to_end() {
    for (int p = position_; p <= length(); ++p) {
        at(p) = space;
        show(p);
    }
}

void Map::type(Byte ch) {
    if (map_insert_mode == 'Y') {
        if (at(length()) != space) {
            svc::SND_THUD();
            return;
        }
        for (int p = length(); p > position_; --p) {
            at(p) = at(p - 1);
            show(p);
        }
    }
    at(position_) = ch;
    show(position_);
    ++position_;
}

KeyCodePair Map::edit() {
    namespace scan = keys::scan;
    for (;;) {
        // Typing past the end of a field goes on in the next one.
        if (position_ > length()) next_field();
        const KeyCodePair key = read_key();

        if (key.character == keys::esc) return key;
        if (key.scan_code == scan::ins) {
            map_insert_mode = map_insert_mode == 'Y' ? 'N' : 'Y';
        } else if (key.scan_code == scan::right) {
            if (position_ == length())
                next_field();
            else
                ++position_;
        } else if (key.scan_code == scan::left) {
            if (position_ == 1)
                previous_field();
            else
                --position_;
        } else if (key.scan_code == scan::down) {
            next_field();
        } else if (key.scan_code == scan::up) {
            previous_field();
        } else if (key.character == keys::enter) {
            next_field();
        } else if (key.character == 0x00 && key.scan_code == scan::shift_tab) {
            previous_field();
        } else if (key.character == keys::tab && key.scan_code == scan::shift_tab) {
            next_field();
        } else if (key.scan_code == scan::home) {
            first_field();
        } else if (key.scan_code == scan::del) {
            delete_key();
        } else if (key.character == keys::backspace) {
            backspace_key();
        } else if (key.scan_code == scan::end) {
            end_key();
        } else if (key.scan_code == scan::ctrl_end) {
            clear_to_end();
        } else if (key.character < first_typed_character) {
            leave();
            return key;
        } else {
            type(key.character);
        }
    }
}

// The fields that lie wholly inside the caller's table and texts, with the
// start of each text.
std::size_t usable_fields(Byte field_count, std::span<const Byte> table, std::size_t text_bytes,
                          std::array<MapField, most_map_fields>& fields) {
    const std::size_t wanted = std::min<std::size_t>(
        {field_count, static_cast<std::size_t>(most_map_fields), table.size() / map_field_entry_bytes});
    std::size_t start = 0;
    std::size_t n = 0;
    for (; n < wanted; ++n) {
        const Byte* entry = table.data() + n * map_field_entry_bytes;
        const int length = entry[2];
        if (length == 0 || length > longest_field || start + static_cast<std::size_t>(length) > text_bytes) break;
        fields[n] = {.row = entry[0], .column = entry[1], .length = length, .start = start};
        start += static_cast<std::size_t>(length);
    }
    return n;
}

}  // namespace

svc::ReturnCode KEY_READ_MAP(Byte field_count, Byte normal_attribute, Byte current_attribute, Byte show_all_flag,
                             Byte& current_field, KeyCodePair& terminating_key, std::span<const Byte> map_field_table,
                             std::span<Byte> map_field_texts) {
    std::array<MapField, most_map_fields> fields{};
    const std::size_t count = usable_fields(field_count, map_field_table, map_field_texts.size(), fields);
    if (count == 0) {
        terminating_key = keys::read_key();
        return 0;
    }

    Map map(std::span<const MapField>(fields.data(), count), map_field_texts, normal_attribute, current_attribute);
    if (show_all_flag == 'Y') map.draw_all();
    map.enter(current_field >= 1 && current_field <= count ? current_field : 1);
    terminating_key = map.edit();
    current_field = static_cast<Byte>(map.number());
    return 0;
}

void reset_map_input() { map_insert_mode = 'N'; }

}  // namespace painter
