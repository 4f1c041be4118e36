// The form loader followed by random painter keys: a form file of any
// content is loaded, then the painter is driven by keys drawn from the input
// until they are used up or the user quits.
//
// Input: the form file (its first 8000 bytes, padded with zeros), then the keys.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fuzz_support.hpp"
#include "painter/form_file.hpp"
#include "painter/painter_state.hpp"
#include "painter/programs.hpp"
#include "painter/start_up.hpp"
#include "painter/text_loop.hpp"
#include "pc/machine.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (painter::register_programs(), true);
    (void)registered;
    fuzz::fresh_directory();
    constexpr std::size_t form_bytes = painter::form_file_bytes;
    std::vector<std::uint8_t> file(data, data + std::min(size, form_bytes));
    file.resize(form_bytes, 0);
    fuzz::write_file("FUZZ.SCR", file);

    // The title's key, then the input's keys; the load itself is called
    // with Enter waiting at its prompt for the name FUZZ.
    std::vector<pc::ScriptEvent> keys = {pc::ScriptEvent::press({0x0D, 0x1C})};
    const std::vector<pc::ScriptEvent> rest =
        fuzz::keys_from(std::span(data, size).subspan(std::min(size, form_bytes)));
    keys.insert(keys.end(), rest.begin(), rest.end());

    auto state = std::make_unique<painter::PainterState>();
    fuzz::run_with_keys(std::move(keys), [&state] {
        painter::start_up(*state);
        std::copy_n("FUZZ    ", 8, state->screen_name.begin());
        pc::machine().keyboard.press({0x0D, 0x1C});
        painter::load_form(*state);
        if (painter::field_name_count(state->form) > painter::max_field_names)
            fuzz::fail("a loaded form counts more field names than its layer holds");
        painter::edit_text_loop(*state);
        painter::close_down(*state);
    });
    return 0;
}
