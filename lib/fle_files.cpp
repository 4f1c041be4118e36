// Delete, create, open, close and the block reads and writes.  Each routine
// is one DOS call on the machine's file table; the outputs that only a
// success fills keep their contents when the call fails.

#include <algorithm>

#include "dos_name.hpp"
#include "files.hpp"
#include "pc/machine.hpp"

namespace svc {

namespace {

pc::dos::FileTable& files() { return pc::machine().files; }

// COUNT as the routine can honour it: its buffer's size, and no more than
// the caller's DATA holds.
std::size_t transfer_count(const Word& count, std::size_t data_size) {
    return std::min({static_cast<std::size_t>(read_be(count)), static_cast<std::size_t>(transfer_buffer_bytes),
                     data_size});
}

}  // namespace

FileName file_name(std::string_view text) {
    FileName name;
    name.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), name.size()), name.begin());
    return name;
}

ReturnCode FLE_DELETE_FILE(const FileName& name) {
    files().remove(detail::dos_name(name));
    return 0;
}

ReturnCode FLE_CREATE_FILE(const FileName& name, Byte attribute, Byte& status) {
    std::uint16_t handle = 0;
    status = files().create(detail::dos_name(name), attribute, handle);
    if (status == pc::dos::error::none) files().close(handle);
    return 0;
}

ReturnCode FLE_OPEN_FILE(const FileName& name, Byte mode, Word& handle, Byte& status) {
    std::uint16_t opened = 0;
    status = files().open(detail::dos_name(name), mode, opened);
    if (status == pc::dos::error::none) write_be(handle, opened);
    return 0;
}

ReturnCode FLE_CLOSE_FILE(const Word& handle, Byte& status) {
    status = files().close(static_cast<std::uint16_t>(read_be(handle)));
    return 0;
}

ReturnCode FLE_WRITE_FILE2(const Word& handle, const Word& count, Word& done, Byte& status,
                           std::span<const Byte> data) {
    std::uint16_t written = 0;
    status = files().write(static_cast<std::uint16_t>(read_be(handle)), data.first(transfer_count(count, data.size())),
                           written);
    // A full disk stops a write part way: the caller learns how far it got.
    if (status == pc::dos::error::none || status == pc::dos::error::disk_full) write_be(done, written);
    return 0;
}

ReturnCode FLE_READ_FILE2(const Word& handle, const Word& count, Word& done, Byte& status, std::span<Byte> data) {
    // The routine's own buffer, so that a failed read leaves DATA untouched.
    static std::array<Byte, transfer_buffer_bytes> buffer;
    std::uint16_t got = 0;
    status = files().read(static_cast<std::uint16_t>(read_be(handle)),
                          std::span(buffer).first(transfer_count(count, data.size())), got);
    if (status != pc::dos::error::none) return 0;
    std::copy_n(buffer.begin(), got, data.begin());
    write_be(done, got);
    return 0;
}

}  // namespace svc
