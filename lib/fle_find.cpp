// The file search: find first and find next over the routine's own search
// record, which carries a search from one call to the next.

#include "dos_name.hpp"
#include "files.hpp"
#include "pc/dos_files.hpp"

namespace svc {

namespace {

Byte yes_no(std::uint8_t attributes, std::uint8_t bit) { return (attributes & bit) != 0 ? 'Y' : 'N'; }

}  // namespace

ReturnCode FLE_FIND_FILE(Byte& status, Byte flag, Byte attribute, const FileName& spec, FindFileRecord& record) {
    static pc::dos::SearchRecord search;

    search.name.fill(' ');
    const std::uint8_t result = flag == 'N' ? pc::dos::find_next(search)
                                            : pc::dos::find_first(search, detail::dos_name(spec), attribute);
    if (result != pc::dos::error::none) {
        status = 1;
        return 0;
    }

    namespace bit = pc::dos::attribute;
    record.name = search.name;
    write_be(record.size, search.size);
    write_be(record.year, 1980 + (search.date >> 9));
    record.month = static_cast<Byte>((search.date >> 5) & 0x0F);
    record.day = static_cast<Byte>(search.date & 0x1F);
    record.hour = static_cast<Byte>(search.time >> 11);
    record.minute = static_cast<Byte>((search.time >> 5) & 0x3F);
    record.second = static_cast<Byte>((search.time & 0x1F) * 2);
    record.read_only = yes_no(search.attributes, bit::read_only);
    record.hidden = yes_no(search.attributes, bit::hidden);
    record.system = yes_no(search.attributes, bit::system);
    record.volume_label = yes_no(search.attributes, bit::volume_label);
    record.directory = yes_no(search.attributes, bit::directory);
    record.archive = yes_no(search.attributes, bit::archive);
    status = 0;
    return 0;
}

}  // namespace svc
