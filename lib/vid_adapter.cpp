#include <algorithm>
#include <array>
#include <string_view>

#include "pc/bios.hpp"
#include "video.hpp"

namespace svc {

namespace {

constexpr std::uint16_t cga_mode_control_port = 0x3D8;
constexpr Byte cga_text_blink_off = 0x09;  // 80 x 25 text, video on, blink off
constexpr Byte cga_text_blink_on = 0x29;   // the same with blink on
constexpr Byte code_cga_port = 1;

void set_monitor_type(MonitorType& type, std::string_view name) { std::copy_n(name.begin(), 4, type.begin()); }

}  // namespace

ReturnCode VID_GET_MONITOR_TYPE(MonitorType& type) {
    // The routine's own buffer, so the BIOS answer never lands in the caller's data.
    static std::array<Byte, 64> state_buffer;
    if (pc::bios::functionality_state(state_buffer) == 0x1B)
        set_monitor_type(type, "VGA ");
    else if (pc::bios::ega_information_byte() != 0)
        set_monitor_type(type, "EGA ");
    else if ((pc::bios::equipment_list() & 0x0030) == 0x0020)
        set_monitor_type(type, "CGA ");
    else
        set_monitor_type(type, "MONO");
    return 0;
}

ReturnCode VID_DISABLE_BLINKING(Byte code) {
    if (code == code_cga_port)
        pc::port_out(cga_mode_control_port, cga_text_blink_off);
    else
        pc::bios::set_blink(0);
    return 0;
}

ReturnCode VID_ENABLE_BLINKING(Byte code) {
    if (code == code_cga_port)
        pc::port_out(cga_mode_control_port, cga_text_blink_on);
    else
        pc::bios::set_blink(1);
    return 0;
}

}  // namespace svc
