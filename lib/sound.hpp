#pragma once
// The three sounds of the system.  Each returns when its tone is over.

#include "return_code.hpp"

namespace svc {

ReturnCode SND_BEEP();            // a refused answer
ReturnCode SND_BEEP_BEEP_BEEP();  // before an error window
ReturnCode SND_THUD();            // a refused key

}  // namespace svc
