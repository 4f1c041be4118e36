// The environment copy.  Past the end of the block come zero bytes: the
// copy never reads beyond the block, nor writes beyond DATA.

#include <algorithm>
#include <vector>

#include "files.hpp"
#include "pc/dos_files.hpp"

namespace svc {

ReturnCode HRD_GET_ENVIRONMENT(const Word& count, std::span<Byte> data) {
    const std::vector<std::uint8_t> block = pc::dos::environment_block();
    const std::size_t wanted = std::min<std::size_t>(read_be(count), data.size());
    const std::size_t copied = std::min(wanted, block.size());
    std::copy_n(block.begin(), copied, data.begin());
    std::fill(data.begin() + static_cast<std::ptrdiff_t>(copied), data.begin() + static_cast<std::ptrdiff_t>(wanted),
              Byte{0});
    return 0;
}

}  // namespace svc
