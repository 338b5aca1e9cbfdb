// The shared test helpers themselves: a helper that passes everything would let faults through
// every test that leans on it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/expect_error.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace pelk::test {
namespace {

const std::string Shell = "/bin/sh";

TEST(RunProgram, HandsBackBothStreamsAndTheExitStatus) {
    const ProgramOutcome outcome = RunProgram(Shell, {"-c", "printf 'out\\n'; printf 'err' >&2; exit 3"});
    EXPECT_EQ(outcome.status, 3);
    EXPECT_EQ(outcome.out, "out\n");
    EXPECT_EQ(outcome.err, "err");
    EXPECT_FALSE(outcome.timedOut);
}

TEST(RunProgram, FeedsItsInputAndThenEndOfFile) {
    // More than a pipe holds, both ways at once: the run must not wait on itself.
    std::string input(3 << 20, 'x');
    for (std::size_t i = 0; i < input.size(); i += 97) input[i] = '\n';
    ProgramRun run;
    run.input = input;
    const ProgramOutcome outcome = RunProgram(Shell, {"-c", "cat; cat >&2 </dev/null; echo done >&2"}, run);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out.size(), input.size());
    EXPECT_TRUE(outcome.out == input);
    EXPECT_EQ(outcome.err, "done\n");
    // Without input the program reads end of file at once, not the test's own input.
    EXPECT_EQ(RunProgram(Shell, {"-c", "wc -c | tr -d ' '"}).out, "0\n");
}

TEST(RunProgram, SurvivesAProgramThatStopsReading) {
    ProgramRun run;
    run.input = std::string(1 << 20, 'y');
    const ProgramOutcome outcome = RunProgram(Shell, {"-c", "head -c 1"}, run);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "y");
}

TEST(RunProgram, ChangesOnlyTheChildsEnvironmentAndFolder) {
    ::setenv("PELK_SUPPORT_GONE", "here", 1);
    TempDir folder;
    ProgramRun run;
    run.unset = {"PELK_SUPPORT_GONE"};
    run.set = {{"PELK_SUPPORT_GIVEN", "given value"}};
    run.folder = folder.Path();
    const ProgramOutcome outcome =
        RunProgram(Shell, {"-c", "echo \"${PELK_SUPPORT_GONE-unset}|$PELK_SUPPORT_GIVEN|$(pwd)\""}, run);
    EXPECT_EQ(outcome.out, "unset|given value|" + folder.Path() + "\n");
    EXPECT_STREQ(std::getenv("PELK_SUPPORT_GONE"), "here");
    EXPECT_EQ(std::getenv("PELK_SUPPORT_GIVEN"), nullptr);
    ::unsetenv("PELK_SUPPORT_GONE");
}

TEST(RunProgram, KillsAProgramThatRunsTooLongAndReportsSignals) {
    ProgramRun run;
    run.time = std::chrono::milliseconds(200);
    const auto started = std::chrono::steady_clock::now();
    const ProgramOutcome slow = RunProgram(Shell, {"-c", "exec sleep 30"}, run);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_TRUE(slow.timedOut);
    EXPECT_EQ(slow.status, -1);

    const ProgramOutcome killed = RunProgram(Shell, {"-c", "kill -TERM $$"});
    EXPECT_EQ(killed.status, -1);
    EXPECT_EQ(killed.signal, SIGTERM);

    EXPECT_EQ(RunProgram("/no/such/program", {}).status, 127);
}

TEST(TempDir, IsRemovedWithWhatItHoldsEvenWhenLocked) {
    std::string path;
    {
        TempDir folder;
        path = folder.Path();
        EXPECT_TRUE(std::filesystem::is_directory(path));
        EXPECT_EQ(std::filesystem::canonical(path).string(), path);
        const std::string file = folder.Write("a.txt", std::string("1\0\r\n2", 5));
        EXPECT_EQ(ReadFileBytes(file), std::string("1\0\r\n2", 5));
        std::filesystem::create_directory(folder.PathOf("sub"));
        folder.Write("sub/b.txt", "b");
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
struct OtherFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

TEST(ThrowsError, PassesOnlyTheRightTypeWithTheRightText) {
    EXPECT_TRUE(ThrowsError<Failure>([] { throw Failure("the text"); }, "the text"));
    EXPECT_FALSE(ThrowsError<Failure>([] { throw Failure("the text"); }, "other text"));
    EXPECT_FALSE(ThrowsError<Failure>([] { throw Failure("the text"); }, "the tex"));
    EXPECT_FALSE(ThrowsError<Failure>([] { throw OtherFailure("the text"); }, "the text"));
    EXPECT_FALSE(ThrowsError<Failure>([] {}, "the text"));
}

TEST(CaughtError, HandsOverTheErrorOrNothing) {
    const auto caught = CaughtError<Failure>([] { throw Failure("kept"); });
    ASSERT_TRUE(caught);
    EXPECT_STREQ(caught->what(), "kept");
    EXPECT_FALSE(CaughtError<Failure>([] {}));
}

}  // namespace
}  // namespace pelk::test
