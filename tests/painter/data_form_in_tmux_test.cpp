// A form with a box and two named fields, painted in a real terminal, saved,
// and picked again from the file list after a restart: the same form comes
// back, text and pictures.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/harness/tmux_session.hpp"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The 21 form rows of the view, with their colours as they show.
std::string form_rows(const harness::TmuxSession& session) {
    const std::string screen = session.screen_as_seen();
    std::size_t end = 0;
    for (int row = 0; row < 21 && end != std::string::npos; ++row) end = screen.find('\n', end) + 1;
    return screen.substr(0, end);
}

void wait_for(const harness::TmuxSession& session, const std::string& text) {
    ASSERT_TRUE(session.wait_for(text, 5s)) << "waiting for " << text << "\n" << session.screen();
}

void start(const harness::TmuxSession& session) {
    ASSERT_TRUE(harness::pass_painter_title(session, 300s)) << session.screen();
}

// An Esc is read as one only when nothing follows it at once: wait for what
// it leads to before the next key.
void escape_to_text_menu(const harness::TmuxSession& session) {
    session.keys("Escape");
    wait_for(session, "F10=Paint-Atr");
}

TEST(PainterInTmux, ABoxAndNamedFieldsComeBackFromTheFileList) {
    char pattern[] = "/tmp/painter-fields-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string directory = pattern;

    std::string painted_text, painted_data;
    {
        harness::TmuxSession session(harness::painter_command(), directory);
        start(session);
        // A box from row 2, column 2: each corner falls where the pen turns,
        // the last one on the closing turn to the right.
        session.keys("Down Right C-F6");
        wait_for(session, "Line Drawing:");
        session.keys("Right Right Right Right Right Right Right Right Right Right Right Right");
        session.keys("Down Down Down Left Left Left Left Left Left Left Left Left Left Left Left Up Up Up Right");
        escape_to_text_menu(session);
        // Two fields inside the box, named in the data mode.
        session.keys("Down Right F2");
        wait_for(session, "F10=Name");
        session.keys("-l xxxxxxxx");
        session.keys("Left Left Left Left Left Left Left Left F10");
        wait_for(session, "Data Name: [");
        session.keys("-l customer-name");
        session.keys("Enter");
        wait_for(session, "F10=Name");
        session.keys("Down");
        session.keys("-l 99999");
        session.keys("Left Left Left Left Left F10");
        wait_for(session, "Data Name: [");
        session.keys("-l amount");
        session.keys("Enter");
        wait_for(session, "F10=Name");
        painted_data = form_rows(session);
        session.keys("F2");
        wait_for(session, "F10=Paint-Atr");
        painted_text = form_rows(session);
        for (const char* corner : {"╔", "╗", "╚", "╝"})
            EXPECT_NE(painted_text.find(corner), std::string::npos) << corner << "\n" << session.screen();

        session.keys("M-F4");
        wait_for(session, "Save Form: [NEW");
        session.keys("-l boxes");
        session.keys("Enter");
        wait_for(session, "Screen:BOXES");
        session.keys("Escape");
        wait_for(session, "Are you sure you want to quit (Y/N)");
        session.keys("y");
        wait_for(session, "EXITED");
    }
    ASSERT_TRUE(fs::exists(directory + "/BOXES.SCR"));
    {
        std::ifstream in(directory + "/BOXES.SCR", std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
        ASSERT_EQ(bytes.size(), 8000u);
        const std::string names(bytes.begin() + 6000, bytes.end());
        EXPECT_EQ(names[0], 2) << "two named fields";
        EXPECT_NE(names.find("CUSTOMER-NAME"), std::string::npos);
        EXPECT_NE(names.find("AMOUNT"), std::string::npos);
    }
    {
        harness::TmuxSession session(harness::painter_command(), directory);
        start(session);
        session.keys("M-F3");
        wait_for(session, "Load Form: [NEW");
        session.keys("F2");
        wait_for(session, "File Selection List");
        EXPECT_TRUE(session.wait_for("BOXES.SCR", 2s)) << session.screen();
        session.keys("Enter");
        wait_for(session, "Load Form: [BOXES");
        session.keys("Enter");
        wait_for(session, "Screen:BOXES");
        EXPECT_EQ(form_rows(session), painted_text);
        session.keys("F2");
        wait_for(session, "F10=Name");
        EXPECT_EQ(form_rows(session), painted_data);
        EXPECT_NE(painted_data.find("XXXXXXXX"), std::string::npos) << painted_data;
        EXPECT_NE(painted_data.find("99999"), std::string::npos) << painted_data;
        session.keys("F2");
        wait_for(session, "F10=Paint-Atr");
        session.keys("Escape");
        wait_for(session, "Are you sure you want to quit (Y/N)");
        session.keys("y");
        EXPECT_TRUE(session.wait_for("EXITED", 5s));
    }
    fs::remove_all(directory);
}

}  // namespace
