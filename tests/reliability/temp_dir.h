#pragma once
// A fresh directory under the system's temporary directory, removed with everything in it.
#include <filesystem>
#include <string>
#include <string_view>

namespace pelk::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }
    // Writes content byte for byte and returns the file's full path.
    std::string Write(std::string_view name, std::string_view content) const;

private:
    std::string path_;
};

}  // namespace pelk::testing
