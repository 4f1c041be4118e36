/*
 * Resets the one shared machine and hands it a front end holding the parsed script; the destructor
 * swaps in a front end with no script.
 */
#include "headless_session.hpp"

#include <memory>

#include "key_script.hpp"

namespace harness {

HeadlessSession::HeadlessSession(std::string_view script, pc::Adapter adapter) {
    auto front_end = std::make_unique<pc::HeadlessFrontEnd>(parse_key_script(script));
    // Taken before the move below, which leaves the local pointer null.
    front_end_ = front_end.get();
    pc::machine().reset(adapter);
    pc::machine().attach(std::move(front_end));
}

HeadlessSession::~HeadlessSession() { pc::machine().attach(std::make_unique<pc::HeadlessFrontEnd>()); }

pc::CursorPosition HeadlessSession::cursor() const {
    const pc::Video& video = pc::machine().video;
    return video.cursor[video.active_page % pc::display_pages];
}

}  // namespace harness
