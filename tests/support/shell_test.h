#pragma once
// Command lines run through /bin/sh as a user types them, in a fresh folder of the test's own and
// with no display: $D names that folder, and the test names what else its lines use ($P for the
// program, $F for the shipped figures, ...).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace pelk::test {

class ShellTest : public ::testing::Test {
protected:
    using Variables = std::vector<std::pair<std::string, std::string>>;

    explicit ShellTest(Variables variables, std::chrono::seconds time = std::chrono::seconds(60));

    ProgramOutcome Run(const std::string& script) const;
    // Writes text byte for byte to name, a path in the folder or an absolute one, making the
    // folders on the way; returns the file's full path.
    std::string Write(const std::filesystem::path& name, std::string_view text) const;
    // The bytes of name, a path in the folder or an absolute one; empty when it cannot be read.
    std::string Read(const std::filesystem::path& name) const;

    TempDir folder_;
    const std::filesystem::path dir_ = folder_.Path();
    // What the command lines see besides $D; a test may add names that depend on the folder.
    Variables variables_;

private:
    std::chrono::seconds time_;
};

}  // namespace pelk::test
