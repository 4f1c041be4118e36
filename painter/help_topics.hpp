#pragma once
// The help topics and the pages of the help library that belong to each.
// The help viewer shows them; the program that builds SORNEKA.SIL checks
// its pages against them.

#include <array>
#include <cstdint>
#include <optional>

namespace painter {

struct HelpPages {
    std::uint8_t first;
    std::uint8_t last;
    bool operator==(const HelpPages&) const = default;
};

inline constexpr int help_topic_count = 18;
inline constexpr int help_page_count = 27;

// Topic n (1 to 18) is entry n - 1.
inline constexpr std::array<HelpPages, help_topic_count> help_topic_pages = {{
    {1, 4},    // 1  text-mode keys
    {5, 6},    // 2  Alt keys
    {7, 8},    // 3  Ctrl keys
    {9, 9},    // 4  line drawing
    {10, 10},  // 5  Load Form
    {11, 11},  // 6  Save Form
    {12, 12},  // 7  Clear Form
    {13, 14},  // 8  the generate menu
    {15, 15},  // 9  FENTAK
    {16, 16},  // 10 HOBLIN
    {17, 17},  // 11 marking a region
    {18, 18},  // 12 ZARKE
    {19, 19},  // 13 MIRDOL
    {20, 20},  // 14 MIRDOL2
    {21, 21},  // 15 the Data Name prompt
    {22, 23},  // 16 data mode
    {24, 24},  // 17 the screen objects menu
    {25, 27},  // 18 TIBRALO
}};

// The pages of a topic; nothing for a number that names no topic.
constexpr std::optional<HelpPages> help_topic(std::uint8_t topic) {
    if (topic < 1 || topic > help_topic_count) return std::nullopt;
    return help_topic_pages[topic - 1];
}

}  // namespace painter
