#pragma once
// A list named on the command line, opened for reading as cat would: "-" and "/dev/stdin" are
// standard input; a FIFO or a pipe is read to its end. Unlike the viewer, which loads only a
// regular file, anything the system can read will do, except a directory.
#include <cstddef>
#include <string>

namespace pelk {

class InputFile {
public:
    // Throws FileError "cannot open NAME: reason".
    explicit InputFile(const std::string& name);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Up to size bytes into buffer; 0 at the end. Throws FileError "cannot read NAME: reason".
    std::size_t Read(char* buffer, std::size_t size);

    // The name as messages show it: "(standard input)" for "-", else as given.
    const std::string& Name() const { return shownName_; }

private:
    std::string shownName_;
    int fd_ = -1;
    bool owned_ = false;
};

}  // namespace pelk
