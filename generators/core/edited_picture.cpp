// The picture check: every symbol of the picture is given its kind (a "+"
// is a leading, trailing or floating sign, a "Z" or "*" stands before or
// after the point, a closing CR or DB is a trailing sign, ...), and each
// kind may follow only certain kinds, wherever they stand before it: the
// precedence rules of COBOL pictures, with the few places where cobc departs
// from them.  One pass, nothing built per call.

#include "edited_picture.hpp"

#include <array>
#include <cstdint>

namespace gen {

namespace {

enum Kind : unsigned {
    insertion,  // B
    comma,
    point,
    leading_sign,
    trailing_sign,  // + - CR DB
    leading_currency,
    trailing_currency,
    z_before_point,  // Z or *
    z_after_point,
    floating_sign_before_point,
    floating_sign_after_point,
    floating_currency_before_point,
    floating_currency_after_point,
    digit,      // 9
    character,  // X
    kind_count,
};

constexpr std::uint32_t bit(Kind kind) { return std::uint32_t{1} << kind; }

constexpr std::uint32_t kinds(std::initializer_list<Kind> list) {
    std::uint32_t mask = 0;
    for (Kind k : list) mask |= bit(k);
    return mask;
}

// For each kind, the kinds that may stand anywhere before it.
constexpr std::array<std::uint32_t, kind_count> may_follow = [] {
    std::array<std::uint32_t, kind_count> t{};
    const std::uint32_t edited = kinds({insertion, comma, point, leading_sign, leading_currency, z_before_point,
                                        z_after_point, floating_sign_before_point, floating_sign_after_point,
                                        floating_currency_before_point, floating_currency_after_point, digit});
    t[insertion] = edited | bit(character);
    t[comma] = edited;
    t[point] = kinds({insertion, comma, leading_sign, leading_currency, z_before_point, floating_sign_before_point,
                      floating_currency_before_point, digit});
    t[leading_sign] = 0;
    t[trailing_sign] = kinds({insertion, comma, point, leading_currency, trailing_currency, z_before_point,
                              z_after_point, floating_currency_before_point, floating_currency_after_point, digit});
    t[leading_currency] = kinds({leading_sign});
    t[trailing_currency] = kinds({insertion, comma, point, leading_sign, z_before_point, z_after_point, digit});
    t[z_before_point] = kinds({insertion, comma, leading_sign, leading_currency, z_before_point});
    t[z_after_point] =
        kinds({insertion, comma, point, leading_sign, leading_currency, z_before_point, z_after_point});
    t[floating_sign_before_point] = kinds({insertion, comma, leading_currency, floating_sign_before_point});
    t[floating_sign_after_point] =
        kinds({insertion, comma, point, leading_currency, floating_sign_before_point, floating_sign_after_point});
    t[floating_currency_before_point] = kinds({insertion, comma, leading_sign, floating_currency_before_point});
    t[floating_currency_after_point] = kinds(
        {insertion, comma, point, leading_sign, floating_currency_before_point, floating_currency_after_point});
    t[digit] = kinds({insertion, comma, point, leading_sign, leading_currency, z_before_point,
                      floating_sign_before_point, floating_currency_before_point, digit, character});
    t[character] = kinds({insertion, digit, character});
    return t;
}();

constexpr std::size_t none = std::string_view::npos;
// The most digits cobc takes in a numeric item; an edited one takes more.
constexpr std::size_t max_numeric_digits = 38;

// Where the symbols that change their kind with their place stand.
struct Places {
    std::size_t count = 0;
    std::size_t first = none;
    std::size_t second = none;
    std::size_t last = none;

    void add(std::size_t at) {
        if (count == 0) first = at;
        if (count == 1) second = at;
        last = at;
        ++count;
    }
};

bool only_insertions(std::string_view picture, std::size_t from, std::size_t to) {
    for (std::size_t i = from + 1; i < to; ++i)
        if (picture[i] != 'B' && picture[i] != ',') return false;
    return true;
}

}  // namespace

bool is_compilable_painted_picture(std::string_view picture) {
    // A "." or "," there, before the full stop or the end of the line, would
    // be read as a separator.
    if (picture.empty() || picture.back() == '.' || picture.back() == ',') return false;
    // CR or DB may only end the picture: a trailing sign.
    const bool credit = picture.ends_with("CR") || picture.ends_with("DB");
    if (credit) picture.remove_suffix(2);
    if (picture.empty()) return false;
    Places signs, currencies, points;
    bool plus = false, minus = false, zeros = false, stars = false, adjacent_currencies = false, digit_positions = false;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        switch (picture[i]) {
        case '+':
        case '-':
            (picture[i] == '+' ? plus : minus) = true;
            signs.add(i);
            break;
        case '$':
            adjacent_currencies = adjacent_currencies || (i > 0 && picture[i - 1] == '$');
            currencies.add(i);
            break;
        case '.':
            points.add(i);
            break;
        case 'Z':
        case '*':
            (picture[i] == 'Z' ? zeros : stars) = true;
            digit_positions = true;
            break;
        case '9':
        case 'X':
            digit_positions = true;
            break;
        case 'B':
        case ',':
            break;
        default:
            return false;
        }
    }
    const std::size_t last = picture.size() - 1;
    if (points.count > 1 || (plus && minus) || (zeros && stars) || (credit && signs.count > 0)) return false;
    // A floating string opens with two of its symbols, only B or "," between
    // them.
    if (signs.count > 1 && !only_insertions(picture, signs.first, signs.second)) return false;
    if (currencies.count > 1 && !only_insertions(picture, currencies.first, currencies.second)) return false;
    // cobc takes a lone "$" right after a run of one symbol, Z, * or 9,
    // that opens the picture for a leading one ...
    if (currencies.count == 1 && currencies.first > 0 && std::string_view("Z*9").find(picture[0]) != none &&
        picture.substr(0, currencies.first).find_first_not_of(picture[0]) == none)
        return false;
    // ... and the last "$" of a floating string across the point, with only
    // B or "," between it and a trailing sign, for a trailing one.
    std::size_t trailing_sign_at = none;
    if (credit)
        trailing_sign_at = picture.size();
    else if (signs.count == 1 && signs.first == last)
        trailing_sign_at = last;
    if (currencies.count > 1 && points.count == 1 && points.first > currencies.first &&
        points.first < currencies.last && trailing_sign_at != none &&
        only_insertions(picture, currencies.last, trailing_sign_at))
        return false;

    std::uint32_t seen = 0;
    bool after_point = false;
    for (std::size_t i = 0; i < picture.size(); ++i) {
        Kind kind;
        switch (picture[i]) {
        case 'B':
            kind = insertion;
            break;
        case ',':
            kind = comma;
            break;
        case '.':
            kind = point;
            after_point = true;
            break;
        case 'Z':
        case '*':
            kind = after_point ? z_after_point : z_before_point;
            break;
        case '9':
            kind = digit;
            break;
        case 'X':
            kind = character;
            break;
        case '$':
            if (currencies.count > 1) {
                kind = after_point ? floating_currency_after_point : floating_currency_before_point;
            } else if (i == 0 || (i == 1 && signs.count == 1 && signs.first == 0)) {
                kind = leading_currency;
            } else if (i == last || i + 1 == trailing_sign_at) {
                kind = trailing_currency;
            } else {
                return false;
            }
            break;
        default:  // a sign
            if (signs.count > 1) {
                kind = after_point ? floating_sign_after_point : floating_sign_before_point;
            } else if (i == 0) {
                kind = leading_sign;
            } else if (i == last) {
                kind = trailing_sign;
            } else {
                return false;
            }
            break;
        }
        if ((seen & ~may_follow[kind]) != 0) return false;
        seen |= bit(kind);
    }
    if (credit && (seen & ~may_follow[trailing_sign]) != 0) return false;  // CR or DB behind them all
    // Only 9s: a numeric item, of 38 digits at most.
    if (picture.find_first_not_of('9') == none && picture.size() > max_numeric_digits) return false;
    // Something must take a digit: a Z, *, 9 or X, or a floating string, one
    // of currency symbols only with two of them side by side.
    if (digit_positions) return true;
    return signs.count > 1 || (currencies.count > 1 && adjacent_currencies);
}

}  // namespace gen
