#pragma once
// The stub module as a test uses it: copied into a directory under a module
// name, and the calls it wrote down read back.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace stub_module {

// Where the build put the stub.
inline const std::filesystem::path built = STUB_MODULE_PATH;

// Copies the stub into directory under that file name.
inline void install(const std::filesystem::path& directory, const std::string& file_name) {
    std::filesystem::copy_file(built, directory / file_name, std::filesystem::copy_options::overwrite_existing);
}

struct Call {
    std::string entry;
    int call_number = 0;
    int area_count = 0;
    std::vector<std::vector<unsigned char>> areas;  // as many as area_count
};

// Sets STUB_MODULE_LOG to a file for the life of the object; calls() reads it.
class Log {
public:
    explicit Log(std::filesystem::path file) : file_(std::move(file)) {
        std::filesystem::remove(file_);
        ::setenv("STUB_MODULE_LOG", file_.c_str(), 1);
    }
    ~Log() { ::unsetenv("STUB_MODULE_LOG"); }
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    std::vector<Call> calls() const {
        static constexpr std::size_t sizes[] = {8, 2000, 2000, 2000, 2000, 4};
        std::vector<Call> calls;
        std::ifstream in(file_, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            Call call;
            std::istringstream(line) >> call.entry >> call.call_number >> call.area_count;
            for (int i = 0; i < call.area_count && i < 6; ++i) {
                std::vector<unsigned char> area(sizes[i]);
                in.read(reinterpret_cast<char*>(area.data()), static_cast<std::streamsize>(area.size()));
                call.areas.push_back(std::move(area));
            }
            calls.push_back(std::move(call));
        }
        return calls;
    }

private:
    std::filesystem::path file_;
};

}  // namespace stub_module
