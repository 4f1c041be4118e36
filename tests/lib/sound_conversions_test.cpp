// The sounds and the byte conversions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/conversions.hpp"
#include "lib/sound.hpp"
#include "pc/machine.hpp"

namespace {

using namespace std::chrono_literals;
using svc::Byte;

// The log is compared as a whole, so it has to be empty when a test starts; resetting the shared
// machine sees to that.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override { pc::machine().reset(); }
    static const std::vector<pc::Tone>& tones() { return pc::machine().speaker.log(); }
};

TEST_F(SoundTest, BeepAndThudAreOneLongToneEach) {
    svc::SND_BEEP();
    svc::SND_THUD();
    const std::vector<pc::Tone> expected = {{1000, 262080us}, {100, 262080us}};
    EXPECT_EQ(tones(), expected);
    // Only the two low bits count here: on the PC they gate the timer channel and the speaker.
    EXPECT_EQ(pc::machine().speaker.gate() & 0x03, 0) << "the speaker is off again";
}

TEST_F(SoundTest, ThreeBeepsAreShortTonesWithPausesBetween) {
    const auto start = pc::machine().clock();
    svc::SND_BEEP_BEEP_BEEP();
    const std::vector<pc::Tone> expected(3, pc::Tone{1000, 69888us});
    EXPECT_EQ(tones(), expected);
    // The log lists tones but no pauses, so the pauses are checked through the clock. The total is
    // 3 * 104832 = 314496 us, which includes a pause after the third tone.
    EXPECT_EQ(pc::machine().clock() - start, 3 * (69888us + 34944us)) << "each tone followed by half as long a pause";
}

TEST(HexTest, CharacterAndConvertAreInverses) {
    const std::pair<Byte, std::string> cases[] = {{0x0E, "0E"}, {0xFF, "FF"}, {0x00, "00"}, {0x4E, "4E"},
                                                  {0xA9, "A9"}, {0x0F, "0F"}};
    for (const auto& [value, digits] : cases) {
        svc::HexCharacterField field{value, '?', '?'};
        svc::OTH_HEX_CHARACTER(field);
        EXPECT_EQ(std::string(field.begin() + 1, field.end()), digits);
        // The value is overwritten with one that no case expects, so the check passes only if the
        // conversion really stores its result.
        field[0] = 0x55;
        svc::OTH_HEX_CONVERT(field);
        EXPECT_EQ(field[0], value) << digits;
    }
    // The counter is an int because a Byte would wrap from 255 to 0 and never end the loop.
    for (int value = 0; value < 256; ++value) {
        svc::HexCharacterField field{static_cast<Byte>(value), 0, 0};
        svc::OTH_HEX_CHARACTER(field);
        field[0] = 0;
        svc::OTH_HEX_CONVERT(field);
        ASSERT_EQ(field[0], value);
    }
}

TEST(HexTest, ConvertOfLowerCaseDigitsFollowsTheArithmetic) {
    // The digit arithmetic takes 37h from a letter, which turns 'A' (41h) into 0Ah but 'a' (61h)
    // into 2Ah. With 10h from the '1' that makes 3Ah, where "1A" would give 1Ah.
    svc::HexCharacterField field{0, '1', 'a'};  // 'a' counts as 2Ah
    svc::OTH_HEX_CONVERT(field);
    EXPECT_EQ(field[0], 0x3A);
}

TEST(UpperCaseTest, OnlyTheFirstLengthLettersChange) {
    // The length counts characters of every kind, not just letters: 3 covers "abc" and leaves "yz"
    // alone. In the third case '{' (7Bh) and '`' (60h) are the direct neighbours of the range.
    const std::tuple<Byte, std::string, std::string> cases[] = {
        {7, "abc-Xyz", "ABC-XYZ"},
        {3, "abc-Xyz", "ABC-Xyz"},
        {6, "z{`a\x82\xe1", "Z{`A\x82\xe1"},  // only 61h-7Ah; bytes from 80h up are kept
        {50, "short", "SHORT"},               // never past the text
    };
    for (const auto& [length, text, expected] : cases) {
        std::vector<Byte> bytes(text.begin(), text.end());
        svc::OTH_UPPER_CASE(length, bytes);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    }
}

TEST(AndNumbersTest, BitByBitBigEndian) {
    const std::tuple<std::uint16_t, std::uint16_t, std::uint16_t> cases[] = {
        {0x0017, 0x000F, 0x0007}, {0x0017, 0x0070, 0x0010}, {0xF00F, 0x0FF0, 0x0000}, {0xABCD, 0xFFFF, 0xABCD}};
    for (const auto& [a, b, expected] : cases) {
        // Operands and expected value all pass through svc::word, so the comparison is between
        // numbers in the same byte form. For example, 0x17 and 0x70 share only bit 4, which gives
        // 0x10.
        svc::Word result{};
        svc::OTH_AND_NUMBERS(svc::word(a), svc::word(b), result);
        EXPECT_EQ(result, svc::word(expected));
    }
}

TEST(DataLengthTest, PositionOfTheLastNonBlank) {
    // The first byte is the length and positions count from 1 behind it; blanks inside the text
    // count, so "AB  D" gives 5. The literals are split because a hex escape would otherwise
    // swallow the letters A to F that follow it.
    const std::pair<std::string, int> cases[] = {
        {"\x05" "AB  D", 5}, {"\x05" "AB   ", 2}, {"\x05" "     ", 0}, {std::string("\0", 1), 0},
        {"\x03" "ABCDEF", 3},  // characters past the length byte do not count
        {"\x09" "A ", 1},      // a length byte past the caller's text reads no further
        {"", 0},
    };
    for (const auto& [text, expected] : cases) {
        const std::vector<Byte> bytes(text.begin(), text.end());
        // Starts at a value no case expects, so a result of 0 has to be written and cannot be left
        // over.
        Byte result = 99;
        svc::OTH_DATA_LENGTH(bytes, result);
        EXPECT_EQ(result, expected) << text;
    }
}

}  // namespace
