#include "tests/support/shell_test.h"

#include <fstream>
#include <stdexcept>

namespace pelk::test {

ShellTest::ShellTest(Variables variables, std::chrono::seconds time) : variables_(std::move(variables)), time_(time) {
    variables_.emplace_back("D", dir_.string());
}

ProgramOutcome ShellTest::Run(const std::string& script) const {
    ProgramRun run;
    run.set = variables_;
    run.unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    run.folder = dir_.string();
    run.time = time_;
    return RunProgram("/bin/sh", {"-c", script}, run);
}

std::string ShellTest::Write(const std::filesystem::path& name, std::string_view text) const {
    const std::filesystem::path path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
    return path.string();
}

std::string ShellTest::Read(const std::filesystem::path& name) const { return ReadFileBytes((dir_ / name).string()); }

}  // namespace pelk::test
