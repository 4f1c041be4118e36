/*
 * Walks the form cell by cell and keeps at most one constant and one field open at a time, each
 * with its own rules for closing. An item with no characters counts as not open, and both
 * collectors rely on this. Closing moves the item to the result, which is why the items come out
 * in closing order and not by their first cell.
 */
#include "map_scan.hpp"

#include "generators/core/field_scan.hpp"

namespace bms {

namespace {

constexpr Byte blank = ' ';

class CellScan {
public:
    explicit CellScan(const gen::GeneratorParameters& p) : p_(p) {}

    std::vector<MapItem> run() {
        for (int row = 1; row <= map_rows; ++row) {
            for (int column = 1; column <= gen::form_columns; ++column) {
                // Text goes before the picture, so that a constant closing in the same cell is
                // listed first.
                collect_text_cell(row, column);
                collect_field_cell(row, column);
                // A constant's length closes only the constant; the end of
                // the row closes both.
                if (text_.characters.size() >= longest_constant || column == gen::form_columns) close(text_);
                if (column == gen::form_columns) close(field_);
            }
        }
        // Moves the result out, so a CellScan is good for one run.
        return std::move(items_);
    }

private:
    void open(MapItem& item, MapItem::Kind kind, int row, int column, Byte first) {
        item = MapItem{
            .kind = kind, .row = row, .column = column, .characters = {}, .attribute = p_.attribute(row, column)};
        item.characters.push_back(static_cast<char>(first));
    }
    void close(MapItem& item) {
        if (!item.characters.empty()) items_.push_back(std::move(item));
        // Resets the item after the move, so that it reads as not open again; closing an item that
        // is not open adds nothing.
        item = MapItem{};
    }
    static Byte last(const MapItem& item) { return static_cast<Byte>(item.characters.back()); }

    void collect_text_cell(int row, int column) {
        const Byte c = p_.text(row, column);
        const bool is_open = !text_.characters.empty();
        if (c == blank) {
            if (!is_open) return;
            // With AB, two blanks and C, the constant closes as AB and one blank, and C opens the
            // next.
            if (last(text_) == blank)
                close(text_);  // the second blank in a row: the constant keeps one
            else
                text_.characters.push_back(static_cast<char>(c));
            return;
        }
        // Only non-blank cells are compared: a single blank in another attribute still joins the
        // constant.
        if (is_open && p_.attribute(row, column) == text_.attribute) {
            text_.characters.push_back(static_cast<char>(c));
            return;
        }
        close(text_);
        open(text_, MapItem::Kind::constant, row, column, c);
    }

    void collect_field_cell(int row, int column) {
        const Byte p = p_.picture(row, column);
        const bool is_open = !field_.characters.empty();
        if (p == blank) {
            close(field_);
            return;
        }
        // Only the last character is compared, so 99 followed by 88 gives two fields of two
        // characters.
        if (is_open && !gen::are_twins(p, last(field_))) {
            field_.characters.push_back(static_cast<char>(p));
            return;
        }
        close(field_);
        open(field_, MapItem::Kind::field, row, column, p);
    }

    const gen::GeneratorParameters& p_;
    MapItem text_, field_;
    std::vector<MapItem> items_;
};

}  // namespace

std::vector<MapItem> scan_map_items(const gen::GeneratorParameters& parameters) { return CellScan(parameters).run(); }

}  // namespace bms
