// Window images: what is written outside the window's rows is left alone.

#include <gtest/gtest.h>

#include <vector>

#include "painter/window_image.hpp"

namespace {

TEST(WindowImage, WritesOutsideItsRowsChangeNothing) {
    painter::WindowImage w(0, 0, 4, 2, 0x07);
    const std::vector<svc::Byte> blank = w.cells;
    for (const int r : {-1, 2, 100}) {
        w.text(r, 0, "abcd", 0x0E).repeat(r, 0, 4, 'x', 0x0E).paint(r, 0, 4, 0x0E);
        EXPECT_EQ(w.cells, blank) << r;
    }
    w.text(1, 2, "abcd", 0x0E);  // ends at the window's edge
    EXPECT_EQ(w.character_at(1, 3), 'b');
    EXPECT_EQ(w.attribute_at(1, 1), 0x07);
}

}  // namespace
