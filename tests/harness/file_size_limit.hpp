#pragma once
// A full disk, for tests: while it lives, files of the process may grow to
// `bytes` and no further, and growing past raises no signal (the write
// fails instead).

#include <signal.h>
#include <sys/resource.h>

namespace harness {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_limit_);
        previous_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, previous_limit_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_limit_);
        ::signal(SIGXFSZ, previous_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_limit_{};
    sighandler_t previous_handler_{};
};

}  // namespace harness
