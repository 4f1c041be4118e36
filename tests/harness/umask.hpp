#pragma once
// The process's file creation mask, for tests: set while it lives, the
// previous one back afterwards.

#include <sys/stat.h>

namespace harness {

class Umask {
public:
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t previous_;
};

}  // namespace harness
