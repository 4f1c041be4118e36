// When the terminal front end draws: a table of what programs do (write,
// wait for a key, poll, pause, beep, end) and the frames that reach the
// terminal; the wrapper of large frames; the start-up clear; and the waits
// of an idle program, which have no timeout unless a timer matters.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "lib/sound.hpp"
#include "pc/bios.hpp"
#include "pc/machine.hpp"
#include "tests/harness/terminal_stand_in.hpp"

namespace {

using namespace std::chrono_literals;

constexpr std::string_view begin_synchronized = "\x1b[?2026h";

// The front end on a stand-in terminal, attached to the machine for the
// life of the object.
class StandInRun {
public:
    explicit StandInRun(bool erases_in_background = false) : terminal_(std::make_shared<harness::StandInTerminal>()) {
        pc::machine().reset();
        terminal_->erases_in_background = erases_in_background;
        terminal_->input_ended = false;
        pc::machine().attach(harness::front_end_on(terminal_));
        pc::bios::key_waiting();  // the first frame out
        start_writes_ = terminal_->writes.size();
    }
    ~StandInRun() { end(); }

    harness::StandInTerminal& terminal() { return *terminal_; }
    // What was written since the first frame.
    std::vector<std::string> writes_since_start() const {
        return {terminal_->writes.begin() + static_cast<std::ptrdiff_t>(start_writes_), terminal_->writes.end()};
    }
    // The program ends: the front end lets go.
    void end() { pc::machine().attach(nullptr); }

private:
    std::shared_ptr<harness::StandInTerminal> terminal_;
    std::size_t start_writes_;
};

// Plays the steps: w a video write, s a scroll of the view's rows, k a read
// of a key that comes, p a poll that finds nothing, d a delay, b a beep,
// +N N milliseconds of work, x the end of the program.
void play(StandInRun& run, const std::string& steps) {
    std::istringstream in(steps);
    std::string step;
    std::uint8_t next = 'A';
    while (in >> step) {
        if (step == "w") {
            pc::bios::set_cursor_position(0, 0, static_cast<std::uint8_t>(next - 'A'));
            pc::bios::write_character_and_attribute(next++, 0x07, 0, 1);
        } else if (step == "s") {
            pc::bios::scroll_up(1, 0x07, 0, 0, 20, 79);
        } else if (step == "k") {
            run.terminal().input.push_back("k");
            pc::bios::wait_for_key();
        } else if (step == "p") {
            pc::bios::key_waiting();
        } else if (step == "d") {
            pc::machine().busy_wait(1000);
        } else if (step == "b") {
            svc::SND_BEEP();
        } else if (step == "x") {
            run.end();
        } else if (step[0] == '+') {
            run.terminal().now += std::chrono::milliseconds(std::stoi(step.substr(1)));
        } else {
            FAIL() << "no such step " << step;
        }
    }
}

// A frame is a write with more in it than the bell, before the terminal
// is given back (leaving the alternate screen).
int frames(const std::vector<std::string>& writes) {
    const auto given_back = std::find_if(writes.begin(), writes.end(), [](const std::string& w) {
        return w.find("\x1b[?1049l") != std::string::npos;
    });
    return static_cast<int>(std::count_if(writes.begin(), given_back, [](const std::string& w) {
        return w.find_first_not_of('\a') != std::string::npos;
    }));
}

TEST(FrameRule, FramesForWhatTheProgramDoes) {
    struct Case {
        const char* steps;
        int frames;
        const char* why;
    };
    const Case cases[] = {
        {"k", 0, "a wait with nothing written draws nothing"},
        {"w w w k", 1, "the writes before a wait go out as one frame"},
        {"w k w k w k", 3, "one frame for each wait that follows writes"},
        {"k w w", 0, "writes after the last wait wait for the next one"},
        {"w p", 1, "a poll is a wait"},
        {"p p p", 0, "idle polls draw nothing"},
        {"w p p p", 1, "what one poll drew the next need not draw again"},
        {"w +5 w +5 w +5 w", 0, "writing on without waiting: nothing within 16 ms"},
        {"w +10 w +10 w", 1, "the first write 16 ms after the wait is drawn"},
        {"w +16 w +16 w +16 w", 3, "then at most every 16 ms"},
        {"+20 w", 1, "16 ms of work after the first frame"},
        {"k +20 w", 1, "16 ms of work after a wait"},
        {"w d", 1, "a delay shows what was written"},
        {"d d", 0, "a delay with nothing new draws nothing"},
        {"w b", 1, "a beep sounds for the screen written before it"},
        {"w x", 1, "the end shows the last writes"},
        {"w k x", 1, "the end with nothing new draws nothing"},
        {"w k s s s k", 2, "scrolls are writes"},
    };
    for (const auto& c : cases) {
        StandInRun run;
        play(run, c.steps);
        EXPECT_EQ(frames(run.writes_since_start()), c.frames) << c.steps << ": " << c.why;
    }
}

TEST(FrameRule, TheBellFollowsTheFrameOfItsScreen) {
    StandInRun run;
    play(run, "w b");
    const auto writes = run.writes_since_start();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].back(), '\a');
    EXPECT_NE(writes[0].find('A'), std::string::npos);
}

TEST(FrameRule, SmallFramesGoOutBareLargeOnesSynchronized) {
    StandInRun run;
    play(run, "w k");
    auto& video = pc::machine().video;
    auto page = video.segment(pc::colour_segment);
    for (std::size_t i = 0; i < page.size(); i += 2) {
        page[i] = static_cast<std::uint8_t>('a' + i % 26);
        page[i + 1] = static_cast<std::uint8_t>(i % 128);
    }
    pc::machine().video_changed();
    play(run, "k");
    const auto writes = run.writes_since_start();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_LT(writes[0].size(), pc::terminal::small_frame_bytes);
    EXPECT_EQ(writes[0].find(begin_synchronized), std::string::npos) << "a one-cell change";
    EXPECT_GT(writes[1].size(), pc::terminal::small_frame_bytes);
    EXPECT_TRUE(writes[1].starts_with(begin_synchronized)) << "a whole screen";
    EXPECT_TRUE(writes[1].ends_with("\x1b[?2026l"));
}

// Cleared in the PC's blank where the terminal erases in the background
// colour, the screen is not drawn again; elsewhere every cell is.
TEST(FrameRule, TheStartUpClearCountsAsDrawnWhereItErasesInTheBackground) {
    for (const bool erases : {true, false}) {
        StandInRun run(erases);
        const auto& writes = run.terminal().writes;
        ASSERT_EQ(writes.size(), 2u) << "the questions, then the first frame";
        const std::string& first = writes[1];
        if (erases) {
            EXPECT_NE(first.find("\x1b[2J"), std::string::npos) << first;
            EXPECT_LT(first.size(), 40u) << first;
        } else {
            EXPECT_GE(std::count(first.begin(), first.end(), ' '), 2000) << "every cell drawn";
        }
    }
}

// A poll answers at once, as the BIOS's does; polled again with nothing
// drawn since one that found nothing, the program is idle in its loop, and
// the poll waits as a read does: with no timeout, so that it sleeps until
// input or a signal.  Only a timer that matters gives one: the rest of an
// escape sequence, or a modifier that a terminal without modifier events
// never says was let go.
TEST(FrameRule, APollAnswersAtOnceAndAnIdleLoopSleeps) {
    StandInRun run;  // its first poll found nothing
    auto& terminal = run.terminal();
    const auto last_wait = [&terminal] { return terminal.wait_timeouts.back(); };
    play(run, "p");
    EXPECT_EQ(last_wait(), -1ms) << "idle";
    play(run, "w p");
    EXPECT_EQ(last_wait(), 0ms) << "something drawn since";
    play(run, "p");
    EXPECT_EQ(last_wait(), -1ms) << "idle again";
    play(run, "k p");
    EXPECT_EQ(last_wait(), 0ms) << "the first poll after a key";
    play(run, "d p");
    EXPECT_EQ(last_wait(), 0ms) << "the first poll after a delay";

    terminal.input.push_back("\x1b");  // perhaps the start of a sequence
    pc::bios::key_waiting();
    pc::bios::key_waiting();
    EXPECT_EQ(last_wait(), 40ms) << "the rest of a sequence";
    ASSERT_TRUE(pc::machine().keyboard.has_key()) << "Esc after all";
    pc::machine().keyboard.take();

    terminal.input.push_back("\x1b[1;3A");  // Alt-Up
    pc::bios::wait_for_key();
    EXPECT_NE(pc::bios::shift_flags() & pc::shift::alt, 0);
    pc::bios::key_waiting();
    pc::bios::key_waiting();
    EXPECT_GT(last_wait(), 0ms) << "Alt to let go";
    EXPECT_LE(last_wait(), 150ms);
    EXPECT_EQ(pc::bios::shift_flags() & pc::shift::alt, 0);
    pc::bios::key_waiting();
    EXPECT_EQ(last_wait(), -1ms) << "idle once more";
}

}  // namespace
