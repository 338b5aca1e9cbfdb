#pragma once
// One in-memory file for a whole fuzz run, rewritten for every input, so that the loader reads
// the bytes through a real descriptor without touching the disk.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace pelk::fuzzing {

// A descriptor of the run's in-memory file, holding exactly data; -1 when it cannot be written.
inline int MemoryFileWith(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("pelk-fuzz", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0) return -1;
    std::size_t written = 0;
    while (written < size) {
        const ssize_t got = pwrite(fd, data + written, size - written, static_cast<off_t>(written));
        if (got <= 0) return -1;
        written += static_cast<std::size_t>(got);
    }
    return fd;
}

}  // namespace pelk::fuzzing
