#pragma once
// LINE-SEQUENTIAL-FILE: a text file of records in the current directory.
// Opening creates the file or replaces one of the same name, its case
// ignored as on DOS; each record is written with its trailing blanks removed
// and followed by CR LF; nothing follows the last CR LF.  Once a write has
// failed, or the file is closed, nothing more is written: the file's
// descriptor is never used again.

#include <string>
#include <string_view>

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
    // Puts every record on disk and closes the file; true when every record
    // since the open was written.
    bool close();

    bool is_open() const { return descriptor_ >= 0; }
    bool failed() const { return failed_; }
    const std::string& name() const { return name_; }

private:
    bool flush();

    int descriptor_ = -1;
    bool failed_ = false;
    std::string name_;
    std::string pending_;  // records not yet handed to the system
};

}  // namespace gen
