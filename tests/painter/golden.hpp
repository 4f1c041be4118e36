#pragma once
// Golden screens of the painter's tests: tests/painter/golden/NAME, and the
// screen as the goldens write it (25 rows of text, an empty line, 25 rows of
// attributes).

#include <fstream>
#include <sstream>
#include <string>

#include "tests/harness/screen_dump.hpp"

namespace painter_tests {

inline std::string golden(const std::string& name) {
    std::ifstream file(std::string(SOURCE_DIR) + "/tests/painter/golden/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string shown_screen() { return harness::screen_text() + "\n" + harness::screen_attributes(); }

}  // namespace painter_tests
