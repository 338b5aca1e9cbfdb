#pragma once
// Bytes to a file descriptor through a buffer of its own, so that a report of a million lines
// costs a few thousand system calls, not millions. A failed write is remembered, not thrown:
// the owner asks Error() and says what happened in its own words.
#include <cstddef>
#include <string>
#include <string_view>

namespace pelk {

class BufferedWriter {
public:
    static constexpr std::size_t Capacity = 64 * 1024;

    explicit BufferedWriter(int fd) : fd_(fd) { buffer_.reserve(Capacity); }
    BufferedWriter(const BufferedWriter&) = delete;
    BufferedWriter& operator=(const BufferedWriter&) = delete;

    // Another writer whose buffered bytes go out before any of this one's, so that standard
    // output and standard error keep their order on a shared terminal.
    void FlushFirst(BufferedWriter* peer) { peer_ = peer; }

    void Write(std::string_view bytes);
    // Sends what is buffered; false (and Error() set) when the system refused some of it.
    bool Flush();
    bool HasPending() const { return !buffer_.empty(); }

    // The errno of the first failed write, 0 while none has failed. After a failure, further
    // bytes are dropped.
    int Error() const { return error_; }

private:
    bool Send(const char* data, std::size_t size);

    int fd_;
    std::string buffer_;
    BufferedWriter* peer_ = nullptr;
    int error_ = 0;
};

}  // namespace pelk
