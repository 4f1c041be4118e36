// The machine and its ports as the front end sees them: the timer's byte
// latch of channel 2, and a reset that tells the front end what changed.

#include <gtest/gtest.h>

#include <memory>

#include "pc/bios.hpp"
#include "pc/machine.hpp"

namespace {

// Counts what the machine tells it.
struct Recorder final : pc::FrontEnd {
    int& speaker_offs;
    int& video_changes;
    Recorder(int& offs, int& changes) : speaker_offs(offs), video_changes(changes) {}
    void wait_for_key() override {}
    void poll_input() override {}
    void video_changed() override { ++video_changes; }
    void speaker_off() override { ++speaker_offs; }
};

// The machine reset, with a recorder attached for the test's life.
class MachineTest : public ::testing::Test {
protected:
    MachineTest() {
        pc::machine().reset();
        previous_ = pc::machine().attach(std::make_unique<Recorder>(speaker_offs_, video_changes_));
    }
    ~MachineTest() override {
        pc::machine().attach(std::move(previous_));
        pc::machine().reset();
    }
    int speaker_offs_ = 0;
    int video_changes_ = 0;
    std::unique_ptr<pc::FrontEnd> previous_;
};

TEST_F(MachineTest, SelectingChannel2StartsItsDivisorWithTheLowByte) {
    pc::port_out(0x42, 0x12);  // a low byte whose high byte never came
    pc::port_out(0x43, 0xB6);  // channel 2, low then high byte, square wave
    pc::port_out(0x42, 0xA9);
    pc::port_out(0x42, 0x04);  // 04A9h: 1000 Hz
    EXPECT_EQ(pc::machine().speaker.frequency_hz(), pc::timer_input_hz / 0x04A9);

    pc::port_out(0x42, 0x34);
    pc::port_out(0x43, 0x36);  // channel 0: channel 2's latch is untouched
    pc::port_out(0x42, 0x08);
    EXPECT_EQ(pc::machine().speaker.frequency_hz(), pc::timer_input_hz / 0x0834);
}

TEST_F(MachineTest, ResetTellsTheFrontEnd) {
    pc::machine().reset();
    EXPECT_EQ(speaker_offs_, 0) << "a silent speaker was stopped";
    EXPECT_EQ(video_changes_, 1);

    pc::port_out(0x61, 0x03);  // the speaker sounds
    ASSERT_TRUE(pc::machine().speaker.sounding());
    pc::machine().reset();
    EXPECT_EQ(speaker_offs_, 1);
    EXPECT_EQ(video_changes_, 2);
    EXPECT_FALSE(pc::machine().speaker.sounding());
}

}  // namespace
