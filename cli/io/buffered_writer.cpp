/*
 * Collects bytes and sends them with write when the next ones would exceed Capacity or when Flush
 * is called. The first errno stays in error_, and from then on Write drops its bytes and Flush
 * returns false.
 */
#include "cli/io/buffered_writer.h"

#include <unistd.h>

#include <cerrno>

namespace pelk {

void BufferedWriter::Write(std::string_view bytes) {
    if (error_ != 0) return;
    // Two writers can be each other's peer without looping, since Flush never calls Write.
    if (peer_ != nullptr && peer_->HasPending()) peer_->Flush();
    if (buffer_.size() + bytes.size() > Capacity) {
        if (!Flush()) return;
        // Larger than the buffer: straight through, no copy.
        if (bytes.size() > Capacity) {
            Send(bytes.data(), bytes.size());
            return;
        }
    }
    buffer_.append(bytes);
}

bool BufferedWriter::Flush() {
    if (error_ != 0) {
        buffer_.clear();
        return false;
    }
    const bool sent = Send(buffer_.data(), buffer_.size());
    buffer_.clear();
    return sent;
}

bool BufferedWriter::Send(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size);
        if (written < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        // write may take only part of the bytes; the loop goes on with the rest.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace pelk
