#pragma once
// A file replaced whole.  The new contents go to a temporary file of this
// replacement's own, in the directory of the file it replaces, and take that
// file's place by one rename of the exact names only once every byte is on
// disk.  A replacement that fails or is abandoned removes its temporary file
// and leaves the old file as it was; a file of some other name is never
// touched.
//
// The way out on an ending signal, where the terminal's handlers are
// installed (pc/terminal/signals.hpp), removes the temporary file of a
// replacement not yet committed; the rename and that file's leaving the list
// of temporaries are one step (pc/temporary_files.hpp).  So a signal leaves
// the old file or the new one, and no temporary file.  A caller whose own
// state changes with the file gives commit() that change, to be made in the
// same step as the rename.
//
// The name is a DOS name, in CP437, and follows the DOS case rule (see
// dos_files.hpp).  A symbolic link is followed: its target is replaced, the
// link stays.  The new file gets the permission bits of the old one (a new
// name those of a file the user creates).  A name that stands for something
// other than a regular file (a directory, a FIFO, a device), and a read-only
// file (one without its owner's write bit, as DOS has the read-only
// attribute), are refused: access denied.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace pc::dos {

class FileReplacement {
public:
    FileReplacement() = default;
    ~FileReplacement() { abandon(); }
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Starts replacing (or creating) the file of that name; a DOS error code.
    std::uint8_t begin(std::string_view name);
    // Appends bytes to the new contents; a DOS error code (disk full, ...).
    std::uint8_t write(std::span<const std::uint8_t> data);
    // Puts the new file in the old one's place; a DOS error code.  After an
    // error the old file is as it was and the temporary file is gone.  After
    // a rename, `after_rename` runs with the sent ending signals still held
    // (pc/ending_signals.hpp): a signal finds the old file and the caller's
    // state before it, or the new file and the state after it.  The flush
    // to disk before the rename is not held, so that a slow disk delays no
    // signal.
    std::uint8_t commit(const std::function<void()>& after_rename = {});
    // Gives up: the temporary file is removed, the old file kept.
    void abandon();

    bool active() const { return fd_ >= 0; }
    // The last begin() was refused for what the file is (read-only, not a
    // regular file), not for a failure on the way.
    bool refused() const { return refused_; }
    // The path replaced, once begun: after the case rule and the links.
    const std::string& target() const { return target_; }

private:
    int fd_ = -1;
    int slot_ = -1;  // the temporary file's, in pc/temporary_files.hpp
    bool refused_ = false;
    std::string target_;
    std::string temporary_;
};

// The path a name ends at after its symbolic links are followed (at most 40
// of them, as the system allows); the name itself when it is no link.
std::string follow_links(const std::string& path);

}  // namespace pc::dos
