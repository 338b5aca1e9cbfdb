#pragma once
// Where a command's result goes (-o NAME, "-" for standard output), written so that a failure
// loses nothing:
// - a new file, or an existing regular file with one link, is written beside its place and
//   renamed over it when complete, keeping the old file's permissions and, where the process
//   may, its owner;
// - a regular file with several hard links is written in place, so its links stay;
// - a symbolic link is followed: its target is written as above and the link stays a link;
// - a device or FIFO is opened and written in place, never replaced.
// Every write, the flush and the close are checked. A failure throws FileError
// "cannot write NAME: reason", and an unfinished output leaves no half-written file: the file
// beside is removed, a file written in place is emptied.
#include <memory>
#include <string>
#include <string_view>

#include "cli/io/buffered_writer.h"

namespace pelk {

class Console;

class OutputFile {
public:
    // Throws FileError when NAME cannot be opened for writing, UsageError for an empty NAME.
    OutputFile(const std::string& name, Console& console);
    // Without Commit, whatever was written is taken back as described above.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void Write(std::string_view bytes);
    // Makes the output complete: flushed, closed, and where written beside, renamed into place.
    void Commit();

    // "standard output" for "-", else the name as given.
    const std::string& Name() const { return shownName_; }

private:
    enum class Kind { StandardOutput, Beside, InPlaceFile, InPlaceOther };

    [[noreturn]] void Fail(int error);
    void Discard();

    Kind kind_ = Kind::StandardOutput;
    std::string shownName_;
    std::string target_;   // the path renamed onto, links followed
    std::string partial_;  // the file beside it
    int fd_ = -1;
    std::unique_ptr<BufferedWriter> own_;
    BufferedWriter* writer_ = nullptr;
    bool opened_ = false;
    bool done_ = false;
};

}  // namespace pelk
