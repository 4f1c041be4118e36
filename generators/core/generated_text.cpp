/*
 * Passes each line through numbering, the file and the echo, in that order, so the screen shows
 * only lines the file has accepted. Opening a file restarts the numbering but keeps the echo start
 * chosen before.
 */
#include "generated_text.hpp"

namespace gen {

namespace {
constexpr int first_number = 100;
constexpr int number_step = 100;
}  // namespace

bool GeneratedText::open(std::string_view file_name) {
    lines_ = 0;
    last_number_ = 0;
    return file_.open(file_name);
}

bool GeneratedText::write(GeneratedLine& line) {
    if (!file_.is_open() || file_.failed()) return false;
    last_number_ = lines_ == 0 ? first_number : last_number_ + number_step;
    line.set_sequence(last_number_);
    if (!file_.write(line.text())) return false;
    // Cleared only once the first record is accepted; if that write fails, the window stays as it
    // was.
    if (lines_ == 0 && start_ == EchoStart::clear_window) echo_.clear();
    ++lines_;
    echo_.show(line);
    return true;
}

bool GeneratedText::close() { return file_.close(); }

}  // namespace gen
