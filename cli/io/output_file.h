#pragma once
// Where a command's result goes (-o NAME, "-" for standard output), written so that a failure
// loses nothing:
// - a new file, or an existing regular file with one link, is written beside its place and
//   renamed over it when complete, keeping the old file's permissions and, where the process
//   may, its owner;
// - a regular file with several hard links is written in place, so its links stay;
// - a symbolic link is followed: its target is written as above and the link stays a link;
// - a device or FIFO is opened and written in place, never replaced.
// An existing file is written only where the user may write it, as the shell's redirection
// would; else FileError "Permission denied" (or the system's other reason).
// Every write, the flush and the close are checked. A failure throws FileError
// "cannot write NAME: reason", and an unfinished output leaves no half-written file: the file
// beside is removed, a file written in place is emptied. So too when SIGINT, SIGTERM or SIGHUP
// ends the command part-way (see interrupt_cleanup.h).
#include <memory>
#include <string>
#include <string_view>

#include "cli/io/buffered_writer.h"

namespace pelk {

class Console;

// Whether name ends in ending (given in lower case, with its dot) in any case, and has a name
// before it: how a command tells the format a user asked for.
bool HasEnding(std::string_view name, std::string_view ending);

class OutputFile {
public:
    // Throws FileError when NAME cannot be opened for writing, UsageError for an empty NAME.
    // Given binary, what is written (as "a PNG picture"), standard output that is a terminal is
    // refused with a CommandFailure: bytes like that only garble the screen.
    OutputFile(const std::string& name, Console& console, std::string_view binary = {});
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
    void StopCleanup();

    Kind kind_ = Kind::StandardOutput;
    std::string shownName_;
    std::string target_;   // the path renamed onto, links followed
    std::string partial_;  // the file beside it
    int fd_ = -1;
    std::unique_ptr<BufferedWriter> own_;
    BufferedWriter* writer_ = nullptr;
    int cleanup_ = -1;  // the file's registration for removal (or emptying) on an interrupt
    bool opened_ = false;
    bool done_ = false;
};

}  // namespace pelk
