#include "terminal_front_end.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "pc/cp437.hpp"
#include "pc/ending_signals.hpp"
#include "pc/machine.hpp"
#include "pc/terminal/rendition.hpp"
#include "pc/terminal/report_drain.hpp"
#include "pc/terminal/signals.hpp"

namespace pc::terminal {

namespace {

using namespace std::chrono_literals;

// Entered at start: the alternate screen, no autowrap (so that the last cell
// of the screen can be written), the kitty keyboard protocol (disambiguate,
// event types, all keys as escape codes, associated text) and xterm's
// modifyOtherKeys for the terminals that know only that, bracketed paste (so
// that pasted text arrives as text, not as keys its bytes look like); then
// the questions whose answers tell whether the kitty protocol is there.
constexpr std::string_view enter_sequence =
    "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J"
    "\x1b[>27u\x1b[>4;2m\x1b[?2004h"
    "\x1b[?u";
// Taken again after a stop: the same modes, without the questions.
constexpr std::string_view resume_sequence = enter_sequence.substr(0, enter_sequence.find("\x1b[?u"));
// Whether the terminal erases in the current background colour: xterm's
// XTGETTCAP for "bce", and the terminal's name (XTVERSION) for those that
// do erase so without telling it.  Asked before the device attributes,
// whose answer comes last.  The Linux console is not asked: it knows
// neither question, and it does erase so.
constexpr std::string_view erase_questions = "\x1bP+q626365\x1b\\\x1b[>0q";
// Given back on every way out, signals and crashes included.  A signal may
// come in the middle of a frame: synchronized output ends first.
constexpr std::string_view leave_sequence =
    "\x1b[?2026l\x1b[?2004l\x1b[<u\x1b[>4m\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[?1049l";

// How long a lone Esc waits for the rest of a sequence.
constexpr auto escape_timeout = 40ms;
// How long the answers to the start-up questions may take.
constexpr auto answer_wait = 300ms;
// Where the terminal reports modifiers only with keys, they count as held
// this long after the key.
constexpr auto modifiers_hold = 150ms;
// Synchronized output: the terminal shows a large frame whole, without the
// cursor seen travelling over the screen; terminals without it ignore it.
constexpr std::string_view begin_synchronized = "\x1b[?2026h";
constexpr std::string_view end_synchronized = "\x1b[?2026l";
// The PC's blank: a space in attribute 07h.
constexpr std::uint8_t blank_attribute = 0x07;

// Terminals that erase in the current background colour but do not answer
// the question for "bce", by the name they give.  tmux fills erased cells
// and the rows a scroll brings in with the current background.
bool erases_in_background_by_name(std::string_view version) { return version.starts_with("tmux "); }

bool truecolor_terminal() {
    const char* colorterm = std::getenv("COLORTERM");
    if (colorterm == nullptr) return false;
    const std::string_view value = colorterm;
    return value == "truecolor" || value == "24bit";
}

}  // namespace

void TimeSource::sleep(std::chrono::microseconds duration) { std::this_thread::sleep_for(duration); }

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::open() {
    std::unique_ptr<TerminalFrontEnd> front_end;
    {
        // No signal may end the process with the terminal in raw mode
        // before the handlers are there to give it back.
        const EndingSignalsHeld held;
        auto tty = Tty::open();
        const int fd = tty->fd();
        const termios saved_mode = tty->saved_mode();
        front_end.reset(new TerminalFrontEnd(std::move(tty), std::make_unique<TimeSource>()));
        install_restore_handlers(fd, saved_mode, leave_sequence, front_end->console_.has_value());
        set_resume_output(resume_sequence);
    }
    front_end->start();
    return front_end;
}

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::open_on(std::unique_ptr<Connection> connection,
                                                            std::unique_ptr<TimeSource> time) {
    std::unique_ptr<TerminalFrontEnd> front_end(new TerminalFrontEnd(std::move(connection), std::move(time)));
    front_end->start();
    return front_end;
}

TerminalFrontEnd::TerminalFrontEnd(std::unique_ptr<Connection> tty, std::unique_ptr<TimeSource> time)
    : tty_(std::move(tty)), time_(std::move(time)),
      console_(tty_->fd() >= 0 ? LinuxConsole::on(tty_->fd()) : std::nullopt),
      truecolor_(truecolor_terminal()),
      renderer_({truecolor_}), size_(tty_->size()) {}

void TerminalFrontEnd::start() {
    std::string questions(enter_sequence);
    if (!console_) questions += erase_questions;
    questions += device_attributes_question;
    // Before the question goes out: a signal right after it drains its answer too.
    set_start_up_answer_outstanding(true);
    tty_->write_all(questions);
    // The terminal answers the device attributes question last; a kitty
    // protocol answer before it tells that modifier keys come as events.
    const auto deadline = time_->now() + answer_wait;
    while (!decoder_.replies().primary_device_attributes && time_->now() < deadline) {
        // A change of size meanwhile needs nothing: the screen is drawn whole
        // below.  Taken, it does not keep waking the wait.
        if (take_resize()) size_ = tty_->size();
        take_input(20ms);
    }
    const auto& replies = decoder_.replies();
    const bool erases_in_background =
        console_ || replies.background_colour_erase == true ||
        (replies.terminal_version && erases_in_background_by_name(*replies.terminal_version));
    renderer_ = Renderer({.truecolor = truecolor_, .erase_in_background = erases_in_background});
    // Cleared in the PC's blank, the screen need not be drawn cell by cell;
    // the clear goes out with the first frame.
    before_next_frame_ = renderer_.clear_screen(blank_attribute);
}

TerminalFrontEnd::~TerminalFrontEnd() {
    draw_frame();
    if (console_) console_->stop_tone();
    // An ending signal from here on would give the terminal back a second
    // time: ask the last question again, and the shell would get one of the
    // two answers; or, with the shell's mode set already, wait out the limit
    // for an answer the shell then gets.  It is taken once the handlers are
    // gone.
    const EndingSignalsHeld held;
    tty_->write_all(leave_sequence);
    leave_behind_screen_text();
    tty_->drop_reports();
    tty_->restore();
    remove_restore_handlers();
}

// What the program left on its screen above the cursor stays in the terminal,
// as it stayed on the PC's screen when the program ended.
void TerminalFrontEnd::leave_behind_screen_text() {
    const auto& video = machine().video;
    const auto page = video.visible_page();
    const int rows = std::min<int>(video.cursor[0].row, screen_rows);
    const bool monochrome = video.mode == monochrome_mode;
    std::string out;
    for (int row = 0; row < rows; ++row) {
        int end = screen_columns;
        while (end > 0) {
            const auto look = look_of(page[(row * screen_columns + end - 1) * 2],
                                      page[(row * screen_columns + end - 1) * 2 + 1], monochrome,
                                      video.blink_enabled);
            if (look.glyph != ' ' || look.rendition.background != 0 || look.rendition.underline) break;
            --end;
        }
        std::optional<Rendition> pen;
        for (int column = 0; column < end; ++column) {
            const auto cell = static_cast<std::size_t>((row * screen_columns + column) * 2);
            const auto look = look_of(page[cell], page[cell + 1], monochrome, video.blink_enabled);
            append_sgr(out, pen, look.rendition, truecolor_);
            pen = look.rendition;
            out += cp437_glyph_utf8(look.glyph);
        }
        out += "\x1b[0m\r\n";
    }
    tty_->write_all(out);
}

bool TerminalFrontEnd::draw_frame(std::string_view suffix) {
    std::string out;
    if (take_resize()) {
        // Whatever the terminal did with its cells on the resize, draw them
        // all (over a clear, where it counts as drawn).
        size_ = tty_->size();
        before_next_frame_ = renderer_.clear_screen(blank_attribute);
        too_small_ = false;
    }
    if (size_.rows < screen_rows || size_.columns < screen_columns) {
        if (!too_small_) show_size_notice(size_);
        if (!suffix.empty()) tty_->write_all(suffix);
        return false;
    }
    if (too_small_) {
        too_small_ = false;
        out += "\x1b[0m\x1b[2J";
        renderer_.invalidate();
        before_next_frame_ = renderer_.clear_screen(blank_attribute);
    }
    out += before_next_frame_;
    before_next_frame_.clear();
    const std::string bytes = renderer_.render(capture(machine().video));
    if (out.size() + bytes.size() > small_frame_bytes) {
        out.insert(0, begin_synchronized);
        out += bytes;
        out += end_synchronized;
    } else {
        out += bytes;
    }
    if (!bytes.empty()) shown_at_ = time_->now();
    out += suffix;
    if (!out.empty()) tty_->write_all(out);
    return !bytes.empty();
}

namespace {

// The request to enlarge, as long as the terminal's width allows: shorter
// forms for narrower terminals, the shortest cut to the width.
std::string size_notice(TerminalSize size) {
    const std::string now = std::to_string(size.columns) + " x " + std::to_string(size.rows);
    const std::string forms[] = {
        "Please make this terminal at least 80 x 25 (it is " + now + ").",
        "Please enlarge to 80 x 25 (now " + now + ").",
        "Need 80 x 25",
        "80x25",
    };
    const auto width = static_cast<std::size_t>(std::max(size.columns, 1));
    for (const std::string& form : forms)
        if (form.size() <= width) return form;
    return forms[std::size(forms) - 1].substr(0, width);
}

}  // namespace

void TerminalFrontEnd::show_size_notice(TerminalSize size) {
    too_small_ = true;
    renderer_.invalidate();
    tty_->write_all("\x1b[0m\x1b[2J\x1b[H\x1b[?25l" + size_notice(size));
}

void TerminalFrontEnd::wait_for_key() {
    auto& keyboard = machine().keyboard;
    while (!keyboard.has_key()) wait_for_input(Wait::until_something_comes);
}

// A poll returns at once, as the BIOS's does.  A program that polls again
// with nothing drawn since a poll that found nothing is waiting in a loop:
// that poll waits like a read, until the terminal sends something, a signal
// comes, or a timer runs out.
void TerminalFrontEnd::poll_input() {
    const bool drew = draw_frame();
    const bool polling_in_a_loop = last_poll_found_nothing_ && !drew;
    wait_for_input(polling_in_a_loop ? Wait::until_something_comes : Wait::no);
    last_poll_found_nothing_ = !machine().keyboard.has_key();
}

void TerminalFrontEnd::wait_for_input(Wait wait) {
    last_poll_found_nothing_ = false;
    if (wait == Wait::no) {
        take_input(0ms);
        return;
    }
    draw_frame();
    // Wait for input until the first of: the escape timeout, the end of
    // a modifier's hold, the next look at the console's shift state
    // (read, not told).  With none of them, until input or a signal.
    std::optional<Clock::time_point> deadline;
    const auto earliest = [&deadline](Clock::time_point t) {
        if (!deadline || t < *deadline) deadline = t;
    };
    const auto now = time_->now();
    if (pending_since_) earliest(*pending_since_ + escape_timeout);
    if (release_held_at_) earliest(*release_held_at_);
    if (console_) earliest(now + console_shift_poll);
    std::chrono::milliseconds timeout{-1};
    if (deadline) timeout = std::max(0ms, std::chrono::ceil<std::chrono::milliseconds>(*deadline - now));
    take_input(timeout);
    shown_at_ = time_->now();
}

void TerminalFrontEnd::video_changed() {
    // A program that writes on without waiting is shown now and then, so
    // that long work shows its progress.
    if (time_->now() - shown_at_ >= frame_interval) draw_frame();
}

void TerminalFrontEnd::rows_scrolled(int top, int bottom, int lines, std::uint8_t fill_attribute) {
    renderer_.scrolled({.top = top, .bottom = bottom, .lines = lines, .fill_attribute = fill_attribute});
    video_changed();
}

void TerminalFrontEnd::take_input(std::chrono::milliseconds timeout) {
    std::array<std::uint8_t, 512> buffer{};
    std::vector<KeyboardInput> input;
    if (console_) decoder_.set_console_modifiers(console_->kernel_shift_state());
    std::size_t n = 0;
    try {
        n = tty_->read_some(buffer, timeout, resize_fd());
    } catch (const TerminalHungUp&) {
        end_on_hang_up();
    }
    // The decoder gives up waiting for the rest of a sequence only once no
    // byte has come for the escape timeout; a read may come back empty
    // sooner (a poll, a signal).
    const auto now = time_->now();
    if (n > 0) {
        decoder_.feed(std::span(buffer).first(n), input);
        if (decoder_.replies().primary_device_attributes) set_start_up_answer_outstanding(false);
        pending_since_ = decoder_.pending() ? std::optional(now) : std::nullopt;
    } else if (pending_since_ && now - *pending_since_ >= escape_timeout) {
        decoder_.timeout(input);
        pending_since_.reset();
    }
    for (const auto& item : input) deliver(item);

    if (console_) {
        if (const auto kernel = console_->kernel_shift_state()) held_ = bios_shift_from_kernel(*kernel);
        if (const auto locks = console_->lock_bits()) locks_ = *locks;
    } else if (release_held_at_ && time_->now() >= *release_held_at_) {
        held_ = 0;
        release_held_at_.reset();
    }
    update_shift_state();
}

void TerminalFrontEnd::deliver(const KeyboardInput& input) {
    if (input.locks) locks_ = *input.locks;
    if (input.kind == KeyboardInput::Kind::modifiers) {
        held_ = input.held;
        update_shift_state();
        return;
    }
    if (!console_) {
        held_ = input.held;
        // Without modifier events the terminal never says a modifier was let
        // go: it counts as held for a moment after its key.
        if (!decoder_.reports_modifier_keys())
            release_held_at_ = held_ != 0 ? std::optional(time_->now() + modifiers_hold) : std::nullopt;
    }
    update_shift_state();
    // A key typed while the screen cannot be shown would act unseen.
    if (too_small_) return;
    machine().keyboard.press(input.key);
}

// Nothing more can be read or shown: the terminal's mode is given back and
// the process ends, with a status that tells it did not finish.
void TerminalFrontEnd::end_on_hang_up() {
    tty_->restore();
    std::exit(EXIT_FAILURE);
}

void TerminalFrontEnd::update_shift_state() {
    constexpr std::uint8_t lock_bits = shift::scroll_lock | shift::num_lock | shift::caps_lock;
    auto& keyboard = machine().keyboard;
    const std::uint8_t state = keyboard.shift_state();
    const std::uint8_t locks = locks_ ? *locks_ : static_cast<std::uint8_t>(state & lock_bits);
    keyboard.set_shift_state(static_cast<std::uint8_t>((state & shift::insert) | locks | held_));
}

// The tone sounds for the screen as it is now.
void TerminalFrontEnd::speaker_on(unsigned frequency_hz) {
    if (console_) {
        draw_frame();
        console_->start_tone(frequency_hz);
    } else {
        draw_frame("\a");
    }
}

void TerminalFrontEnd::speaker_off() {
    if (console_) console_->stop_tone();
}

void TerminalFrontEnd::busy_wait(std::chrono::microseconds duration) {
    last_poll_found_nothing_ = false;
    draw_frame();
    time_->sleep(duration);
    shown_at_ = time_->now();
}

void attach_terminal() { machine().attach(TerminalFrontEnd::open()); }

}  // namespace pc::terminal
