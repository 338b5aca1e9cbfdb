#include "cli/io/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

#include "cli/io/console.h"
#include "cli/io/interrupt_cleanup.h"
#include "cli/failures.h"

namespace pelk {

bool HasEnding(std::string_view name, std::string_view ending) {
    if (name.size() <= ending.size()) return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != ending[i]) return false;
    return true;
}

namespace {

std::string DirectoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Follows symbolic links to the path that is to be written, which may not exist yet (a link to a
// file still to be made). errno-style failure: returns false with error set.
bool FollowLinks(std::string path, std::string& resolved, int& error) {
    // The same bound the system puts on one lookup.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                error = errno;
                return false;
            }
            resolved = path;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            resolved = path;
            return true;
        }
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size() - 1);
        if (length < 0) {
            error = errno;
            return false;
        }
        const std::string next(target.data(), static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : DirectoryOf(path) + "/" + next;
    }
    error = ELOOP;
    return false;
}

mode_t CreationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

OutputFile::OutputFile(const std::string& name, Console& console, std::string_view binary) {
    if (name.empty()) throw UsageError("the output needs a file name (or - for standard output)");
    if (name == "-" && !binary.empty() && console.OutIsTerminal())
        throw CommandFailure(ExitTrouble, "standard output is a terminal; " + std::string(binary) +
                                              " is not written to one (redirect it, or give -o FILE)");
    if (name == "-") {
        shownName_ = "standard output";
        writer_ = &console.Out();
        return;
    }
    shownName_ = name;
    int error = 0;
    if (!FollowLinks(name, target_, error)) Fail(error);

    struct stat info {};
    const bool exists = ::stat(target_.c_str(), &info) == 0;
    if (!exists && errno != ENOENT) Fail(errno);
    if (exists && S_ISDIR(info.st_mode)) Fail(EISDIR);

    if (exists && !S_ISREG(info.st_mode)) {
        kind_ = Kind::InPlaceOther;
        fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    } else if (exists && info.st_nlink > 1) {
        kind_ = Kind::InPlaceFile;
        fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    } else {
        // The file is replaced only where the user may write it, as the shell's redirection
        // would: a rename in a folder of the user's own would otherwise take the place of a
        // read-only file or of another user's. Opening it says so with every rule the system has
        // (mode, owner, access lists, a read-only mount), and changes nothing.
        if (exists) {
            const int probe = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (probe < 0) Fail(errno);
            ::close(probe);
        }
        kind_ = Kind::Beside;
        const std::string directory = DirectoryOf(target_);
        const std::size_t slash = target_.rfind('/');
        const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
        std::string pattern = directory + "/." + base + ".XXXXXX";
        {
            SignalsHeld held;
            fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
            if (fd_ >= 0) cleanup_ = RemoveOnInterrupt(pattern.c_str());
        }
        if (fd_ >= 0) {
            partial_ = pattern;
            // Only a privileged process may give the file away; the group alone, a member may.
            if (exists && ::fchown(fd_, info.st_uid, info.st_gid) != 0) {
                [[maybe_unused]] const int groupOnly = ::fchown(fd_, static_cast<uid_t>(-1), info.st_gid);
            }
            if (::fchmod(fd_, exists ? (info.st_mode & 07777) : CreationMode()) != 0) {
                const int chmodError = errno;
                Discard();
                Fail(chmodError);
            }
        } else if (exists && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            // A writable file in a folder where nothing new may be made: written in place as a
            // shell's redirection would.
            kind_ = Kind::InPlaceFile;
            fd_ = ::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
        }
    }
    if (fd_ < 0) Fail(errno);
    opened_ = true;
    if (kind_ == Kind::InPlaceFile) cleanup_ = EmptyOnInterrupt(fd_);
    own_ = std::make_unique<BufferedWriter>(fd_);
    writer_ = own_.get();
}

OutputFile::~OutputFile() {
    if (!done_) Discard();
}

// Standard output's failures are the console's to report, once, when the command ends.
void OutputFile::Write(std::string_view bytes) {
    writer_->Write(bytes);
    if (kind_ != Kind::StandardOutput && writer_->Error() != 0) Fail(writer_->Error());
}

void OutputFile::Commit() {
    if (kind_ == Kind::StandardOutput) {
        writer_->Flush();
        done_ = true;
        return;
    }
    if (!writer_->Flush()) Fail(writer_->Error());
    // On disk before it takes the old file's place, so that a crash leaves one or the other.
    if (kind_ == Kind::Beside && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS) Fail(errno);
    // Written whole: from here an interrupt leaves the file in place as it is.
    if (kind_ != Kind::Beside) StopCleanup();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        const int error = errno;
        Discard();
        Fail(error);
    }
    if (kind_ == Kind::Beside && ::rename(partial_.c_str(), target_.c_str()) != 0) {
        const int error = errno;
        Discard();
        Fail(error);
    }
    StopCleanup();
    done_ = true;
}

void OutputFile::Fail(int error) {
    Discard();
    throw FileError("cannot write " + shownName_ + ": " + SystemReason(error));
}

void OutputFile::Discard() {
    done_ = true;
    if (kind_ == Kind::InPlaceFile && opened_) {
        [[maybe_unused]] const int emptied = fd_ >= 0 ? ::ftruncate(fd_, 0) : ::truncate(target_.c_str(), 0);
    }
    // The signal handler must not touch a descriptor once it is closed and may be reused; the
    // file beside, it removes until it is gone.
    if (kind_ != Kind::Beside) StopCleanup();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!partial_.empty()) ::unlink(partial_.c_str());
    partial_.clear();
    StopCleanup();
}

void OutputFile::StopCleanup() {
    ForgetOnInterrupt(cleanup_);
    cleanup_ = -1;
}

}  // namespace pelk
