/*
 * Creates a uniquely named directory whose path the other methods build on, writing files under it
 * and finally deleting the tree.
 */
#include "tests/reliability/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace pelk::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelk_reliability_XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern is the real path only after this succeeds.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Without owner rights the directory could not be listed or emptied.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(std::string_view name, std::string_view content) const {
    const std::string path = PathOf(name);
    std::ofstream out(path, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Catches a failed open or write too, since the stream stays failed.
    if (!out.flush()) throw std::runtime_error("cannot write " + path);
    return path;
}

}  // namespace pelk::testing
