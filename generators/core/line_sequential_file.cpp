#include "line_sequential_file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "pc/dos_files.hpp"

namespace gen {

namespace {
constexpr std::size_t flush_threshold = 1 << 16;
}

LineSequentialFile::~LineSequentialFile() { close(); }

bool LineSequentialFile::open(std::string_view name) {
    close();
    name_ = std::string(name);
    failed_ = false;
    pending_.clear();
    bool refused = name.empty();
    for (char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) refused = true;
    if (!refused) {
        // An existing file whose name differs only in case is the one replaced.
        const std::string path = pc::dos::resolve_name(name_);
        do {
            descriptor_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        } while (descriptor_ < 0 && errno == EINTR);
    }
    failed_ = descriptor_ < 0;
    return !failed_;
}

bool LineSequentialFile::write(std::string_view record) {
    if (!is_open() || failed_) return false;
    const auto end = record.find_last_not_of(' ');
    pending_.append(end == std::string_view::npos ? std::string_view{} : record.substr(0, end + 1));
    pending_.append("\r\n");
    if (pending_.size() >= flush_threshold) return flush();
    return true;
}

bool LineSequentialFile::flush() {
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t n = ::write(descriptor_, pending_.data() + done, pending_.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            failed_ = true;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    pending_.clear();
    return !failed_;
}

bool LineSequentialFile::close() {
    if (!is_open()) return !failed_;
    if (!failed_) flush();
    if (::close(descriptor_) != 0 && errno != EINTR) failed_ = true;
    descriptor_ = -1;
    return !failed_;
}

}  // namespace gen
