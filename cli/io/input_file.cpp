#include "cli/io/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "cli/failures.h"

namespace pelk {

InputFile::InputFile(const std::string& name) : shownName_(name == "-" ? "(standard input)" : name) {
    // Opening /dev/stdin anew would start a redirected file over from its beginning and fails
    // for a socket; the descriptor the shell gave is the standard input meant.
    if (name == "-" || name == "/dev/stdin") {
        fd_ = STDIN_FILENO;
    } else {
        fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) throw FileError("cannot open " + shownName_ + ": " + SystemReason(errno));
        owned_ = true;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        const int error = errno;
        if (owned_) ::close(fd_);
        throw FileError("cannot open " + shownName_ + ": " + SystemReason(error));
    }
    if (S_ISDIR(info.st_mode)) {
        if (owned_) ::close(fd_);
        throw FileError("cannot open " + shownName_ + ": " + SystemReason(EISDIR));
    }
}

InputFile::~InputFile() {
    if (owned_) ::close(fd_);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, size);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) throw FileError("cannot read " + shownName_ + ": " + SystemReason(errno));
    }
}

}  // namespace pelk
