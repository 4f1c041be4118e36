#include "convert/form_directory.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <variant>

#include "convert/old_form_file.hpp"
#include "painter/form_file.hpp"
#include "lib/files.hpp"
#include "pc/cp437.hpp"
#include "pc/file_replacement.hpp"

namespace convert {
namespace {

constexpr Byte search_attribute = 0xFF;  // every entry: files, directories, hidden ones
constexpr Byte open_for_reading = 0;
constexpr std::size_t shown_name_width = 13;

std::string entry_name(const svc::FindFileRecord& record) {
    const auto end = std::ranges::find(record.name, Byte{0});
    return std::string(record.name.begin(), end);
}

// COLLECT-SCREEN-FILES: every match is kept, however many there are.
std::vector<svc::FindFileRecord> collect_form_files() {
    std::vector<svc::FindFileRecord> found;
    const svc::FileName spec = svc::file_name("*.SCR");
    Byte status = 0;
    for (Byte flag = 'F';; flag = 'N') {
        svc::FindFileRecord record{};
        svc::FLE_FIND_FILE(status, flag, search_attribute, spec, record);
        if (status != 0) break;
        found.push_back(record);
    }
    return found;
}

// The file's first bytes, up to one more than an old form can hold, or the
// DOS error that stopped the reading.
struct FileBytes {
    std::vector<Byte> bytes;
    Byte status = 0;
};

FileBytes read_head(const std::string& name) {
    FileBytes result;
    const svc::FileName path = svc::file_name(name);
    svc::Word handle{};
    svc::FLE_OPEN_FILE(path, open_for_reading, handle, result.status);
    if (result.status != 0) return result;
    const std::size_t wanted = max_old_form_bytes + 1;
    result.bytes.resize(wanted);
    std::size_t have = 0;
    while (have < wanted) {
        const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(wanted - have, svc::transfer_buffer_bytes));
        svc::Word done{};
        svc::FLE_READ_FILE2(handle, svc::word(count), done, result.status,
                            std::span<Byte>(result.bytes).subspan(have, count));
        if (result.status != 0) break;
        const std::size_t got = svc::read_be(done);
        if (got == 0) break;
        have += got;
    }
    Byte close_status = 0;
    svc::FLE_CLOSE_FILE(handle, close_status);
    result.bytes.resize(have);
    return result;
}

std::vector<Byte> form_file_bytes(const FormImage& form) {
    std::vector<Byte> bytes;
    for (const painter::Layer* layer :
         {&form.screen_text, &form.screen_attributes, &form.screen_pictures, &form.screen_field_names})
        bytes.insert(bytes.end(), layer->begin(), layer->end());
    return bytes;
}

std::string because(const char* what, Byte dos_error) {
    return std::string(what) + " (DOS error " + std::to_string(dos_error) + ")";
}

// The file replaced by a complete new one, or why not (and then it is as it
// was).  A directory without its write bit is read-only for every user, as
// DOS has it.
std::string replace_file(const std::string& name, std::span<const Byte> bytes) {
    struct stat directory {};
    if (::stat(".", &directory) == 0 && (directory.st_mode & S_IWUSR) == 0) return "the directory is read-only";
    pc::dos::FileReplacement replacement;
    if (const Byte error = replacement.begin(name)) return because("no new file can be made beside it", error);
    if (const Byte error = replacement.write(bytes)) return because("the new file cannot be written", error);
    if (const Byte error = replacement.commit()) return because("the old file cannot be replaced", error);
    return "";
}

FileOutcome left_alone(std::string name, std::string reason) {
    return {std::move(name), Outcome::left_alone, std::move(reason)};
}

FileOutcome failed(std::string name, std::string reason) { return {std::move(name), Outcome::failed, std::move(reason)}; }

FileOutcome convert_form_file(const svc::FindFileRecord& record) {
    std::string name = entry_name(record);
    struct stat st {};
    // Not followed: a link, a directory, a FIFO or a device is not rewritten.
    // The entry's name on the file system is its DOS name in UTF-8.
    if (::lstat(pc::cp437_to_utf8(name).c_str(), &st) != 0)
        return failed(name, std::string("it cannot be found (") + std::strerror(errno) + ")");
    if (!S_ISREG(st.st_mode)) return left_alone(name, "it is not a regular file");
    if (st.st_size == painter::form_file_bytes) return left_alone(name, "it is a form file already");

    const FileBytes head = read_head(name);
    if (head.status != 0) return failed(name, because("it cannot be read", head.status));
    if (head.bytes.size() > max_old_form_bytes)
        return left_alone(name, "it is not an old form file: it is longer than one can be");
    auto read = read_old_form(head.bytes);
    if (const auto* refused = std::get_if<NotAnOldForm>(&read))
        return left_alone(name, "it is not an old form file: " + refused->reason);
    // Read-only as the file search reports it, for every user.
    if (record.read_only == 'Y') return failed(name, "it is read-only");

    const std::string error = replace_file(name, form_file_bytes(std::get<FormImage>(read)));
    if (!error.empty()) return failed(name, error);
    return {name, Outcome::converted, ""};
}

}  // namespace

std::vector<FileOutcome> convert_form_files() {
    std::vector<FileOutcome> outcomes;
    for (const svc::FindFileRecord& record : collect_form_files()) outcomes.push_back(convert_form_file(record));
    return outcomes;
}

std::string console_line(const FileOutcome& outcome) {
    std::string name = outcome.name;
    if (name.size() < shown_name_width) name.resize(shown_name_width, ' ');
    std::string line = "Converting " + name + "...";
    switch (outcome.outcome) {
        case Outcome::converted: return line + " converted";
        case Outcome::left_alone: return line + " left alone: " + outcome.reason;
        case Outcome::failed: return line + " failed: " + outcome.reason;
    }
    return line;
}

}  // namespace convert
