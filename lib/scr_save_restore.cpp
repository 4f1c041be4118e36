#include <algorithm>

#include "screen.hpp"
#include "video_memory.hpp"

namespace svc {

ReturnCode SCR_SAVE_SCREEN(ScreenSaveArea& area) {
    const auto page = detail::page_for_current_mode();
    std::copy(page.begin(), page.end(), area.begin());
    return 0;
}

ReturnCode SCR_RESTORE_SCREEN(const ScreenSaveArea& area) {
    auto page = detail::page_for_current_mode();
    std::copy(area.begin(), area.end(), page.begin());
    detail::screen_written();
    return 0;
}

}  // namespace svc
