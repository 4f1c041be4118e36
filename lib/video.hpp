#pragma once
// Cursor and display adapter routines.

#include "areas.hpp"
#include "return_code.hpp"

namespace svc {

ReturnCode VID_SET_CURSOR_POS(Byte page, Byte row, Byte col);
ReturnCode VID_CURSOR_OFF();
ReturnCode VID_CURSOR_ON();
ReturnCode VID_CURSOR_ON_BLOCK();
ReturnCode VID_GET_MONITOR_TYPE(MonitorType& type);
// CODE 1: through the colour adapter's mode control port; otherwise the video BIOS.
ReturnCode VID_DISABLE_BLINKING(Byte code);
ReturnCode VID_ENABLE_BLINKING(Byte code);

}  // namespace svc
