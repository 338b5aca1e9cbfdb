#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in it
// (also what the test made unreadable), and small helpers for the files a test writes and reads.
#include <string>
#include <string_view>

namespace pelk::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Absolute, with no symbolic link in it, so that it compares equal to what the program
    // under test works out from its current folder.
    const std::string& Path() const { return path_; }
    std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }
    // Writes content byte for byte and returns the file's full path.
    std::string Write(std::string_view name, std::string_view content) const;

private:
    std::string path_;
};

// The file's bytes as they stand; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace pelk::test
