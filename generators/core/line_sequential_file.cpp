/*
 * Collects records in memory and hands them to a file replacement in large pieces; only a close
 * without any failure commits the new file. The failed flag, once set, stops further writing until
 * the next open.
 */
#include "line_sequential_file.hpp"

#include <cstdint>
#include <span>

#include "pc/dos_files.hpp"

namespace gen {

namespace {
constexpr std::size_t flush_threshold = 1 << 16;
}

// A file never closed was not finished: the old one stays.
LineSequentialFile::~LineSequentialFile() { file_.abandon(); }

bool LineSequentialFile::open(std::string_view name) {
    // A file still open under the previous name is finished first, before its name and failure
    // state are overwritten.
    close();
    name_ = std::string(name);
    failed_ = false;
    pending_.clear();
    bool refused = name.empty();
    for (char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) refused = true;
    failed_ = refused || file_.begin(name_) != pc::dos::error::none;
    return !failed_;
}

bool LineSequentialFile::write(std::string_view record) {
    if (!is_open() || failed_) return false;
    const auto end = record.find_last_not_of(' ');
    // A record of blanks only becomes an empty line, not a missing one.
    pending_.append(end == std::string_view::npos ? std::string_view{} : record.substr(0, end + 1));
    pending_.append("\r\n");
    if (pending_.size() >= flush_threshold) return flush();
    return true;
}

bool LineSequentialFile::flush() {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pending_.data());
    if (file_.write(std::span(bytes, pending_.size())) != pc::dos::error::none) failed_ = true;
    // Emptied even after a failure, so the same bytes are never handed over twice.
    pending_.clear();
    return !failed_;
}

bool LineSequentialFile::close() {
    // A repeated close gives the earlier outcome again.
    if (!is_open()) return !failed_;
    // The remaining records must be handed over before the commit, and a failed flush prevents it.
    if (!failed_) flush();
    if (!failed_ && file_.commit() != pc::dos::error::none) failed_ = true;
    file_.abandon();
    return !failed_;
}

}  // namespace gen
