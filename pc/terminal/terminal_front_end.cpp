#include "terminal_front_end.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "pc/cp437.hpp"
#include "pc/machine.hpp"
#include "pc/terminal/rendition.hpp"
#include "pc/terminal/signals.hpp"

namespace pc::terminal {

namespace {

using namespace std::chrono_literals;

// Entered at start: the alternate screen, no autowrap (so that the last cell
// of the screen can be written), the kitty keyboard protocol (disambiguate,
// event types, all keys as escape codes, associated text) and xterm's
// modifyOtherKeys for the terminals that know only that; then the questions
// whose answers tell whether the kitty protocol is there.
constexpr std::string_view enter_sequence =
    "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J"
    "\x1b[>27u\x1b[>4;2m"
    "\x1b[?u\x1b[c";
// Given back on every way out, signals and crashes included.
constexpr std::string_view leave_sequence = "\x1b[<u\x1b[>4m\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\x1b[?1049l";

// How long a lone Esc waits for the rest of a sequence.
constexpr auto escape_timeout = 40ms;
// How long a poll gives input.
constexpr auto poll_wait = 8ms;
// How long the answers to the start-up questions may take.
constexpr auto answer_wait = 300ms;
// Where the terminal reports modifiers only with keys, they count as held
// this long after the key.
constexpr auto modifiers_hold = 150ms;

bool truecolor_terminal() {
    const char* colorterm = std::getenv("COLORTERM");
    if (colorterm == nullptr) return false;
    const std::string_view value = colorterm;
    return value == "truecolor" || value == "24bit";
}

}  // namespace

std::unique_ptr<TerminalFrontEnd> TerminalFrontEnd::open() {
    auto front_end = std::unique_ptr<TerminalFrontEnd>(new TerminalFrontEnd(Tty::open()));
    front_end->start();
    return front_end;
}

TerminalFrontEnd::TerminalFrontEnd(std::unique_ptr<Tty> tty)
    : tty_(std::move(tty)), console_(LinuxConsole::on(tty_->fd())),
      truecolor_(truecolor_terminal()),
      renderer_({truecolor_}) {}

void TerminalFrontEnd::start() {
    install_restore_handlers(tty_->fd(), tty_->saved_mode(), leave_sequence);
    tty_->write_all(enter_sequence);
    // The terminal answers the device attributes question last; a kitty
    // protocol answer before it tells that modifier keys come as events.
    const auto deadline = Clock::now() + answer_wait;
    while (!decoder_.replies().primary_device_attributes && Clock::now() < deadline) take_input(20ms);
    // Modifier keys come as events of their own with event types (2) and all keys as escape codes (8).
    const auto kitty = decoder_.replies().kitty_flags;
    modifier_events_ = (kitty && (*kitty & 0x0A) == 0x0A) || console_.has_value();
    renderer_.invalidate();
    flush();
}

TerminalFrontEnd::~TerminalFrontEnd() {
    if (console_) console_->stop_tone();
    tty_->write_all(leave_sequence);
    leave_behind_screen_text();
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
                                      page[(row * screen_columns + end - 1) * 2 + 1], monochrome, true);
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

void TerminalFrontEnd::flush() {
    if (take_resize()) {
        // Whatever the terminal did with its cells on the resize, draw them all.
        renderer_.invalidate();
        too_small_ = false;
    }
    const TerminalSize size = tty_->size();
    if (size.rows < screen_rows || size.columns < screen_columns) {
        if (!too_small_) show_size_notice(size);
        return;
    }
    if (too_small_) {
        too_small_ = false;
        tty_->write_all("\x1b[0m\x1b[2J");
        renderer_.invalidate();
    }
    const std::string bytes = renderer_.render(capture(machine().video));
    // Synchronized output: the terminal shows the change whole, without the
    // cursor seen travelling over the screen; terminals without it ignore it.
    if (!bytes.empty()) tty_->write_all("\x1b[?2026h" + bytes + "\x1b[?2026l");
}

void TerminalFrontEnd::show_size_notice(TerminalSize size) {
    too_small_ = true;
    renderer_.invalidate();
    tty_->write_all("\x1b[0m\x1b[2J\x1b[H\x1b[?25lPlease make this terminal at least 80 x 25 (it is " +
                    std::to_string(size.columns) + " x " + std::to_string(size.rows) + ").");
}

void TerminalFrontEnd::wait_for_key() {
    auto& keyboard = machine().keyboard;
    while (!keyboard.has_key()) {
        flush();
        std::chrono::milliseconds timeout{-1};
        if (decoder_.pending()) timeout = escape_timeout;
        if (release_held_at_) timeout = std::max(1ms, std::chrono::ceil<std::chrono::milliseconds>(
                                                          *release_held_at_ - Clock::now()));
        if (console_) timeout = poll_wait;  // the console's shift state is read, not told
        take_input(timeout);
    }
}

void TerminalFrontEnd::poll_input() {
    flush();
    take_input(poll_wait);
}

void TerminalFrontEnd::video_changed() {
    // Every change is drawn as it happens, so that a program that draws
    // without waiting (the dissolve) is seen doing it.
    flush();
}

void TerminalFrontEnd::take_input(std::chrono::milliseconds timeout) {
    std::array<std::uint8_t, 512> buffer{};
    std::vector<KeyboardInput> input;
    if (console_) decoder_.set_console_modifiers(console_->kernel_shift_state());
    const std::size_t n = tty_->read_some(buffer, timeout);
    if (n > 0)
        decoder_.feed(std::span(buffer).first(n), input);
    else if (decoder_.pending())
        decoder_.timeout(input);
    for (const auto& item : input) deliver(item);

    if (console_) {
        if (const auto kernel = console_->kernel_shift_state()) held_ = bios_shift_from_kernel(*kernel);
        if (const auto locks = console_->lock_bits()) locks_ = *locks;
    } else if (release_held_at_ && Clock::now() >= *release_held_at_) {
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
        if (!modifier_events_) release_held_at_ = held_ != 0 ? std::optional(Clock::now() + modifiers_hold) : std::nullopt;
    }
    update_shift_state();
    machine().keyboard.press(input.key);
}

void TerminalFrontEnd::update_shift_state() {
    constexpr std::uint8_t lock_bits = shift::scroll_lock | shift::num_lock | shift::caps_lock;
    auto& keyboard = machine().keyboard;
    const std::uint8_t state = keyboard.shift_state();
    const std::uint8_t locks = locks_ ? *locks_ : static_cast<std::uint8_t>(state & lock_bits);
    keyboard.set_shift_state(static_cast<std::uint8_t>((state & shift::insert) | locks | held_));
}

void TerminalFrontEnd::speaker_on(unsigned frequency_hz) {
    if (console_)
        console_->start_tone(frequency_hz);
    else
        tty_->write_all("\a");
}

void TerminalFrontEnd::speaker_off() {
    if (console_) console_->stop_tone();
}

void TerminalFrontEnd::busy_wait(std::chrono::microseconds duration) {
    flush();
    std::this_thread::sleep_for(duration);
}

void attach_terminal() { machine().attach(TerminalFrontEnd::open()); }

}  // namespace pc::terminal
