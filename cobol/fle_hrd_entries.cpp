// The file and environment entries; they need no terminal.

#include <algorithm>

#include "arguments.hpp"
#include "entries.hpp"
#include "lib/files.hpp"

using cobol::area;
using cobol::check;
using cobol::check_size;
using svc::FileName;
using svc::Word;

int fle_find_file(Byte* status, Byte* flag, Byte* attribute, Byte* spec, Byte* record) {
    if (const auto rc = check({{status, 1},
                               {flag, 1},
                               {attribute, 1},
                               {spec, sizeof(FileName)},
                               {record, sizeof(svc::FindFileRecord)}}))
        return rc;
    return svc::FLE_FIND_FILE(*status, *flag, *attribute, area<FileName>(spec), area<svc::FindFileRecord>(record));
}

int fle_delete_file(Byte* name) {
    if (const auto rc = check({{name, sizeof(FileName)}})) return rc;
    return svc::FLE_DELETE_FILE(area<FileName>(name));
}

int fle_create_file(Byte* name, Byte* attribute, Byte* status) {
    if (const auto rc = check({{name, sizeof(FileName)}, {attribute, 1}, {status, 1}})) return rc;
    return svc::FLE_CREATE_FILE(area<FileName>(name), *attribute, *status);
}

int fle_open_file(Byte* name, Byte* mode, Byte* handle, Byte* status) {
    if (const auto rc = check({{name, sizeof(FileName)}, {mode, 1}, {handle, sizeof(Word)}, {status, 1}})) return rc;
    return svc::FLE_OPEN_FILE(area<FileName>(name), *mode, area<Word>(handle), *status);
}

int fle_close_file(Byte* handle, Byte* status) {
    if (const auto rc = check({{handle, sizeof(Word)}, {status, 1}})) return rc;
    return svc::FLE_CLOSE_FILE(area<Word>(handle), *status);
}

namespace {
// The bytes of DATA a block write or read of COUNT moves at most.
std::size_t block_bytes(Byte* count) {
    return std::min<std::size_t>(svc::read_be(area<Word>(count)), svc::transfer_buffer_bytes);
}
}  // namespace

int fle_write_file2(Byte* handle, Byte* count, Byte* done, Byte* status, Byte* data) {
    if (const auto rc = check({{handle, sizeof(Word)}, {count, sizeof(Word)}, {done, sizeof(Word)}, {status, 1},
                               {data, 0}}))
        return rc;
    const std::size_t bytes = block_bytes(count);
    if (const auto rc = check_size(5, data, bytes)) return rc;
    return svc::FLE_WRITE_FILE2(area<Word>(handle), area<Word>(count), area<Word>(done), *status, {data, bytes});
}

int fle_read_file2(Byte* handle, Byte* count, Byte* done, Byte* status, Byte* data) {
    if (const auto rc = check({{handle, sizeof(Word)}, {count, sizeof(Word)}, {done, sizeof(Word)}, {status, 1},
                               {data, 0}}))
        return rc;
    const std::size_t bytes = block_bytes(count);
    if (const auto rc = check_size(5, data, bytes)) return rc;
    return svc::FLE_READ_FILE2(area<Word>(handle), area<Word>(count), area<Word>(done), *status, {data, bytes});
}

int hrd_get_environment(Byte* count, Byte* data) {
    if (const auto rc = check({{count, sizeof(Word)}, {data, 0}})) return rc;
    const std::size_t bytes = svc::read_be(area<Word>(count));
    if (const auto rc = check_size(2, data, bytes)) return rc;
    return svc::HRD_GET_ENVIRONMENT(area<Word>(count), {data, bytes});
}
