#pragma once

namespace svc {
// The status word every routine hands back; 0 is success.
using ReturnCode = int;
}  // namespace svc
