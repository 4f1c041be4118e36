#pragma once
// Keyboard routines.

#include "areas.hpp"
#include "return_code.hpp"

namespace svc {

// Waits for a key.
ReturnCode KEY_READ_CHAR_W_NE_N132(KeyCodePair& key);
// The key that is waiting, or two zero bytes; does not wait.
ReturnCode KEY_READ_CHAR_NW_NE_N132(KeyCodePair& key);
ReturnCode KEY_GET_KEYBOARD_STATUS(KeyboardStatusFlags& flags);

}  // namespace svc
