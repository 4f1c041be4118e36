#pragma once
// One generated text file as every COBOL text generator writes it: each
// GENERATED-LINE is numbered (000100 for the first line of the file, then
// 100 more for each line), written as a record of the line-sequential file
// and echoed at the bottom of the screen.

#include <string>
#include <string_view>

#include "echo.hpp"
#include "generated_line.hpp"
#include "line_sequential_file.hpp"

namespace gen {

// What the echo does with the first line of the file: clear the echo window
// first (removing the option window), or scroll on over what is there.
enum class EchoStart { clear_window, scroll_on };

class GeneratedText {
public:
    GeneratedText(Echo& echo, EchoStart start) : echo_(echo), start_(start) {}

    // Creates or replaces the file; false when it cannot be.
    bool open(std::string_view file_name);
    // Numbers, writes and echoes the line.  False, and nothing written or
    // echoed, when the file is not open or an earlier write failed.
    bool write(GeneratedLine& line);
    bool close();
    // How the next file opened begins its echo.
    void set_echo_start(EchoStart start) { start_ = start; }

    bool is_open() const { return file_.is_open(); }
    bool failed() const { return file_.failed(); }
    const std::string& name() const { return file_.name(); }

private:
    Echo& echo_;
    EchoStart start_;
    LineSequentialFile file_;
    int lines_ = 0;
    int last_number_ = 0;
};

}  // namespace gen
