// Keyboard, cursor and display adapter routines.

#include <gtest/gtest.h>

#include <string>

#include "lib/keyboard.hpp"
#include "lib/video.hpp"
#include "pc/headless.hpp"
#include "pc/machine.hpp"

namespace {

using pc::ScriptEvent;
using svc::Byte;
using svc::KeyCodePair;

class KeyboardTest : public ::testing::Test {
protected:
    void play(std::vector<ScriptEvent> script) {
        pc::machine().reset();
        pc::machine().attach(std::make_unique<pc::HeadlessFrontEnd>(std::move(script)));
    }
    void TearDown() override { pc::machine().attach(nullptr); }
    static std::string flags_text() {
        svc::KeyboardStatusFlags flags{};
        svc::KEY_GET_KEYBOARD_STATUS(flags);
        return {flags.begin(), flags.end()};
    }
};

TEST_F(KeyboardTest, WaitingReadReturnsKeysInOrderPastShiftChanges) {
    play({ScriptEvent::press({0x00, 0x3B}), ScriptEvent::hold(pc::shift::alt), ScriptEvent::press({0x0D, 0x1C}),
          ScriptEvent::press({0x1B, 0x01})});
    KeyCodePair key{9, 9};
    svc::KEY_READ_CHAR_W_NE_N132(key);
    EXPECT_EQ(key, (KeyCodePair{0x00, 0x3B})) << "F1";
    svc::KEY_READ_CHAR_W_NE_N132(key);
    EXPECT_EQ(key, (KeyCodePair{0x0D, 0x1C})) << "Enter";
    EXPECT_EQ(flags_text(), "NNNYNNNN");
    svc::KEY_READ_CHAR_W_NE_N132(key);
    EXPECT_EQ(key, (KeyCodePair{0x1B, 0x01})) << "Esc";
    EXPECT_THROW(svc::KEY_READ_CHAR_W_NE_N132(key), pc::ScriptExhausted);
}

TEST_F(KeyboardTest, NoWaitReadGivesZerosWhenNoKeyIsWaiting) {
    play({ScriptEvent::hold(pc::shift::ctrl), ScriptEvent::press({'a', 0x1E}), ScriptEvent::release(pc::shift::ctrl)});
    KeyCodePair key{9, 9};
    svc::KEY_READ_CHAR_NW_NE_N132(key);  // the poll brings only Ctrl
    EXPECT_EQ(key, (KeyCodePair{0, 0}));
    EXPECT_EQ(flags_text(), "NNYNNNNN");
    EXPECT_EQ(pc::machine().keyboard.waiting(), 0u);

    svc::KEY_READ_CHAR_NW_NE_N132(key);
    EXPECT_EQ(key, (KeyCodePair{'a', 0x1E}));
    EXPECT_EQ(pc::machine().keyboard.waiting(), 0u) << "the key is taken from the buffer";

    svc::KEY_READ_CHAR_NW_NE_N132(key);
    EXPECT_EQ(key, (KeyCodePair{0, 0}));
    EXPECT_EQ(flags_text(), "NNNNNNNN");
    EXPECT_THROW(svc::KEY_READ_CHAR_NW_NE_N132(key), pc::ScriptExhausted) << "a used-up script never hangs a poll";
}

TEST_F(KeyboardTest, NoWaitReadLeavesOtherWaitingKeysInTheBuffer) {
    play({});
    pc::machine().keyboard.press({'x', 0x2D});
    pc::machine().keyboard.press({'y', 0x15});
    KeyCodePair key{};
    svc::KEY_READ_CHAR_NW_NE_N132(key);
    EXPECT_EQ(key, (KeyCodePair{'x', 0x2D}));
    EXPECT_EQ(pc::machine().keyboard.waiting(), 1u);
}

TEST_F(KeyboardTest, StatusFlagsFollowTheShiftStateBits) {
    const std::pair<std::vector<ScriptEvent>, std::string> cases[] = {
        {{ScriptEvent::hold(pc::shift::right_shift | pc::shift::left_shift), ScriptEvent::toggle(pc::shift::caps_lock)},
         "YYNNNNYN"},
        {{ScriptEvent::toggle(pc::shift::scroll_lock), ScriptEvent::toggle(pc::shift::num_lock)}, "NNNNYYNN"},
        {{ScriptEvent::press({0x00, 0x52})}, "NNNNNNNY"},  // Ins flips Insert
        {{ScriptEvent::press({0x00, 0x52}), ScriptEvent::press({0x00, 0x52})}, "NNNNNNNN"},
        {{ScriptEvent::press({'0', 0x52})}, "NNNNNNNN"},   // keypad 0 with Num Lock on types a digit
    };
    for (const auto& [script, expected] : cases) {
        play(script);
        for (std::size_t i = 0; i < script.size(); ++i) pc::machine().front_end().poll_input();
        EXPECT_EQ(flags_text(), expected);
    }
}

class VideoTest : public ::testing::Test {
protected:
    void TearDown() override { pc::machine().reset(); }
    static std::pair<int, int> shape() {
        return {pc::machine().video.cursor_start_line, pc::machine().video.cursor_end_line};
    }
    static std::string monitor_type() {
        svc::MonitorType type{};
        svc::VID_GET_MONITOR_TYPE(type);
        return {type.begin(), type.end()};
    }
};

TEST_F(VideoTest, CursorShapesFollowTheCharacterCellOfTheAdapter) {
    struct Case {
        pc::Adapter adapter;
        std::pair<int, int> underline, block;
    };
    const Case cases[] = {{pc::Adapter::monochrome, {11, 12}, {1, 12}},
                          {pc::Adapter::vga, {6, 7}, {1, 7}},
                          {pc::Adapter::cga, {6, 7}, {1, 7}}};
    for (const auto& c : cases) {
        pc::machine().reset(c.adapter);
        svc::VID_CURSOR_ON();
        EXPECT_EQ(shape(), c.underline);
        EXPECT_FALSE(pc::machine().video.cursor_hidden());
        svc::VID_CURSOR_ON_BLOCK();
        EXPECT_EQ(shape(), c.block);
        svc::VID_CURSOR_OFF();
        EXPECT_EQ(shape(), (std::pair{0x20, 0x0F}));
        EXPECT_TRUE(pc::machine().video.cursor_hidden());
    }
    // The 40 x 25 colour setting has bit 4 set too.
    pc::machine().reset(pc::Adapter::cga);
    pc::machine().video.equipment_word = 0x0011;
    svc::VID_CURSOR_ON();
    EXPECT_EQ(shape(), (std::pair{11, 12}));
}

TEST_F(VideoTest, CursorPositionIsKeptPerPage) {
    pc::machine().reset();
    svc::VID_SET_CURSOR_POS(0, 21, 79);
    svc::VID_SET_CURSOR_POS(3, 1, 2);
    svc::VID_SET_CURSOR_POS(9, 5, 5);  // no such page
    EXPECT_EQ(pc::machine().video.cursor[0].row, 21);
    EXPECT_EQ(pc::machine().video.cursor[0].column, 79);
    EXPECT_EQ(pc::machine().video.cursor[3].row, 1);
    EXPECT_EQ(pc::machine().video.cursor[3].column, 2);
}

TEST_F(VideoTest, MonitorTypeFirstMatchWins) {
    struct Case {
        bool answers_1Bh;
        Byte ega_byte;
        std::uint16_t equipment;
        const char* type;
    };
    const Case cases[] = {
        {true, 0x60, 0x0021, "VGA "}, {true, 0x00, 0x0031, "VGA "}, {false, 0x60, 0x0031, "EGA "},
        {false, 0x00, 0x0021, "CGA "}, {false, 0x00, 0x0031, "MONO"}, {false, 0x00, 0x0011, "MONO"},
        {false, 0x00, 0x0001, "MONO"},
    };
    for (const auto& c : cases) {
        pc::machine().reset();
        pc::machine().video.answers_functionality_state = c.answers_1Bh;
        pc::machine().video.ega_information_byte = c.ega_byte;
        pc::machine().video.equipment_word = c.equipment;
        EXPECT_EQ(monitor_type(), c.type);
    }
    const std::pair<pc::Adapter, const char*> adapters[] = {{pc::Adapter::vga, "VGA "},
                                                            {pc::Adapter::ega, "EGA "},
                                                            {pc::Adapter::cga, "CGA "},
                                                            {pc::Adapter::monochrome, "MONO"}};
    for (const auto& [adapter, type] : adapters) {
        pc::machine().reset(adapter);
        EXPECT_EQ(monitor_type(), type);
    }
}

TEST_F(VideoTest, BlinkingGoesThroughThePortOrTheBios) {
    struct Case {
        pc::Adapter adapter;
        Byte code;
        bool switches;
    };
    const Case cases[] = {{pc::Adapter::cga, 1, true},  {pc::Adapter::vga, 2, true}, {pc::Adapter::ega, 2, true},
                          {pc::Adapter::vga, 1, false},  // no such port on a VGA
                          {pc::Adapter::cga, 2, false},  // no such BIOS function on a CGA
                          {pc::Adapter::monochrome, 1, false}};
    for (const auto& c : cases) {
        pc::machine().reset(c.adapter);
        svc::VID_DISABLE_BLINKING(c.code);
        EXPECT_EQ(pc::machine().video.blink_enabled, !c.switches);
        svc::VID_ENABLE_BLINKING(c.code);
        EXPECT_TRUE(pc::machine().video.blink_enabled);
    }
}

}  // namespace
