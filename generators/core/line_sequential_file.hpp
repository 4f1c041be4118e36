#pragma once
// LINE-SEQUENTIAL-FILE: a text file of records in the current directory.
// Opening starts a file that replaces one of the same name, its case ignored
// as on DOS; each record is written with its trailing blanks removed and
// followed by CR LF; nothing follows the last CR LF.  The records go to a
// temporary file of the file's own, which takes the name only when the file
// is closed with every record on disk: a file that could not be written
// whole (a full disk), or that was never closed, leaves the file that was
// there before as it was, and no partial one.  Once a write has failed, or
// the file is closed, nothing more is written.

#include <string>
#include <string_view>

#include "pc/file_replacement.hpp"

namespace gen {

class LineSequentialFile {
public:
    LineSequentialFile() = default;
    ~LineSequentialFile();
    LineSequentialFile(const LineSequentialFile&) = delete;
    LineSequentialFile& operator=(const LineSequentialFile&) = delete;

    // Creates or replaces the file; false when it cannot be.  A name holding
    // '/' or a control character is refused.
    bool open(std::string_view name);
    // Appends one record; false when the file is not open or the write failed.
    bool write(std::string_view record);
    // Puts every record on disk and the file in its place; true when every
    // record since the open was written.
    bool close();

    bool is_open() const { return file_.active(); }
    bool failed() const { return failed_; }
    const std::string& name() const { return name_; }

private:
    bool flush();

    pc::dos::FileReplacement file_;
    bool failed_ = false;
    std::string name_;
    std::string pending_;  // records not yet handed to the system
};

}  // namespace gen
