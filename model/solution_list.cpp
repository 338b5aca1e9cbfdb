#include "model/solution_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "model/errors.h"
#include "model/figure_solution_list.h"
#include "model/system_reason.h"

namespace pelk {

std::unique_ptr<StringList> SolutionList;

namespace {

// The name as the messages show it: resolved against the current directory, . and .. folded.
std::string FullPath(const std::string& fileName) {
    std::filesystem::path path(fileName);
    if (path.is_relative()) {
        std::error_code error;
        const std::filesystem::path current = std::filesystem::current_path(error);
        if (!error) path = current / path;
    }
    return path.lexically_normal().string();
}

// Closes the descriptor on every way out of LoadFromFile.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// The whole content of an open file, read to its end in as few requests as the system allows.
std::string ReadWhole(int fd, const std::string& fullPath) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw FileReadError(fullPath, SystemReason(errno));
    const bool regular = S_ISREG(info.st_mode);
    const std::size_t sizeAtOpen = regular ? static_cast<std::size_t>(info.st_size) : 0;

    // One byte more than the file holds, so the read that meets the end needs no new buffer.
    std::string content;
    content.resize(regular ? sizeAtOpen + 1 : std::size_t{1} << 16);
    std::size_t length = 0;
    for (;;) {
        if (length == content.size()) content.resize(content.size() * 2);
        const ssize_t got = ::read(fd, content.data() + length, content.size() - length);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileReadError(fullPath, SystemReason(errno));
        }
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
    }
    if (regular && length < sizeAtOpen) throw FileReadError(fullPath, "Short read");
    content.resize(length);
    return content;
}

}  // namespace

void StringList::LoadFromFile(const std::string& fileName) {
    const std::string fullPath = FullPath(fileName);
    // Not blocking: opening a FIFO that no one writes to would wait for a writer forever.
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) throw FileOpenError(fullPath, SystemReason(errno));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) throw FileOpenError(fullPath, SystemReason(errno));
    // A device such as /dev/zero never ends, and reading it whole would take all memory.
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) throw FileOpenError(fullPath, "Is a device");
    // Back to blocking reads, so that a pipe's data is waited for rather than taken as its end.
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throw FileOpenError(fullPath, SystemReason(errno));
    const std::string content = ReadWhole(file.Get(), fullPath);
    // Only a complete read replaces the lines.
    lines_ = SplitLines(content);
    figures_.reset();
    kindKnown_ = false;
    fileName_ = fileName;
}

std::vector<std::string_view> SplitLineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    // Every line but the last ends at a CR or LF, so their number bounds the lines.
    const auto terminators = std::count_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
    lines.reserve(static_cast<std::size_t>(terminators) + 1);

    const std::size_t size = text.size();
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < size) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // CR LF is one terminator; LF CR is two.
        if (c == '\r' && i + 1 < size && text[i + 1] == '\n') ++i;
        start = ++i;
    }
    if (start < size) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> StringList::SplitLines(std::string_view text) {
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    const std::vector<std::string_view> views = SplitLineViews(text);
    return {views.begin(), views.end()};
}

const std::string& StringList::Line(std::int32_t index) const {
    if (index < 0 || index >= Count()) throw ListIndexError(index);
    return lines_[static_cast<std::size_t>(index)];
}

const FigureSolutionList* StringList::Figures() const {
    if (!kindKnown_) {
        if (IsFigureSolutionList(lines_)) figures_ = std::make_shared<const FigureSolutionList>(lines_);
        kindKnown_ = true;
    }
    return figures_.get();
}

std::int32_t StringList::SolutionCount() const {
    try {
        if (const FigureSolutionList* figures = Figures()) return figures->Count();
    } catch (const FigureError&) {
    }
    return Count();
}

const std::string& StringList::SolutionLine(std::int32_t index) const {
    try {
        if (const FigureSolutionList* figures = Figures()) return figures->Line(index);
    } catch (const FigureError&) {
    }
    return Line(index);
}

}  // namespace pelk
