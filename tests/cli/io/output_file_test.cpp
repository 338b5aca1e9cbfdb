// What -o does to files that are not the user's to replace, to the file beside it when pelk is
// ended part-way, and to a terminal asked to take a picture.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "cli/io/console.h"
#include "cli/programs.h"
#include "tests/cli/io/pseudo_terminal.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace pelk {
namespace {

namespace fs = std::filesystem;

const std::string Solution = "1 0 2 38 34 56 82 68 \n";

std::vector<std::string> Entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// --- a file the user may not write ----------------------------------------------------------

// As the user nobody (uid 65534), whom root's files in a folder of nobody's own are not to
// write, as they are not with the shell's '>'.
class OutputAsNobody : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "only root can run pelk as another user";
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv here";
        fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        fs::create_directory(folder_);
        ASSERT_EQ(::chown(folder_.c_str(), Nobody, Nobody), 0);
    }

    test::ProgramOutcome SolveAsNobody(const std::string& output) const {
        return test::RunProgram("/usr/bin/setpriv", {"--reuid", "65534", "--regid", "65534", "--clear-groups",
                                                     PELK_BINARY, "solve", "-o", output});
    }

    static constexpr uid_t Nobody = 65534;
    test::TempDir dir_;
    std::string folder_ = dir_.PathOf("nobodys");
};

TEST_F(OutputAsNobody, RootsFileInAFolderOfNobodysIsNotReplaced) {
    const std::string file = folder_ + "/f";
    ASSERT_TRUE(fs::copy_file(dir_.Write("old", "old\n"), file));
    const test::ProgramOutcome run = SolveAsNobody(file);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "pelk solve: cannot write " + file + ": Permission denied\n");
    EXPECT_EQ(test::ReadFileBytes(file), "old\n");
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u) << "still root's";
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"f"}) << "nothing left beside it";
}

TEST_F(OutputAsNobody, AReadOnlyFileOfTheUsersOwnIsNotReplaced) {
    const std::string file = folder_ + "/f";
    ASSERT_TRUE(fs::copy_file(dir_.Write("old", "old\n"), file));
    ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const test::ProgramOutcome run = SolveAsNobody(file);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "pelk solve: cannot write " + file + ": Permission denied\n");
    EXPECT_EQ(test::ReadFileBytes(file), "old\n");
    EXPECT_EQ(Entries(folder_), std::vector<std::string>{"f"});
}

TEST_F(OutputAsNobody, AWritableFileOfTheUsersOwnIsReplacedAndANewOneMade) {
    const std::string file = folder_ + "/f";
    ASSERT_TRUE(fs::copy_file(dir_.Write("old", "old\n"), file));
    ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
    EXPECT_EQ(SolveAsNobody(file).status, 0);
    EXPECT_EQ(SolveAsNobody(folder_ + "/new").status, 0);
    EXPECT_EQ(test::ReadFileBytes(file), test::ReadFileBytes(folder_ + "/new"));
    EXPECT_NE(test::ReadFileBytes(file), "old\n");
}

// --- ended by a signal part-way -------------------------------------------------------------

class InterruptedOutput : public ::testing::TestWithParam<int> {
protected:
    test::TempDir dir_;
};

// pelk animate writing a large GIF into a folder of its own is sent the signal once its file
// beside the output's place is there: it dies of that signal, as without pelk's help, and the
// folder is left empty.
TEST_P(InterruptedOutput, RemovesTheFileBesideAndDiesOfTheSignal) {
    const int signal = GetParam();
    const std::string list = dir_.Write("list.txt", Solution);
    const std::string folder = dir_.PathOf("out");
    fs::create_directory(folder);
    const std::string err = dir_.PathOf("err.txt");

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Whatever the test was started with, pelk gets the signal's default and nothing blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, signal);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<std::string> words{"pelk", "animate", list, "0", "-o", folder + "/assembly.gif", "--size", "2000x2000"};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, PELK_BINARY, &files, &attributes, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);

    // Until the file beside is there, or pelk ended on its own (no OpenGL here, say); a bound
    // of its own, so that a pelk that never makes the file fails the test instead of hanging it.
    int status = 0;
    bool ended = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Entries(folder).empty() && std::chrono::steady_clock::now() < giveUp) {
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ended = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (ended) {
        const std::string said = test::ReadFileBytes(err);
        if (said.find("no OpenGL") != std::string::npos) GTEST_SKIP() << said;
        FAIL() << "pelk ended before its file beside was there: " << said;
    }
    ASSERT_FALSE(Entries(folder).empty()) << "no file beside the output's place";
    ASSERT_TRUE(Entries(folder).front().starts_with(".assembly.gif.")) << Entries(folder).front();
    ASSERT_EQ(::kill(pid, signal), 0);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(Entries(folder), std::vector<std::string>{});
    EXPECT_EQ(test::ReadFileBytes(err), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedOutput, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// --- a picture to a terminal ----------------------------------------------------------------

struct TerminalCase {
    const char* command;
    const char* what;
};

class PictureToATerminal : public ::testing::TestWithParam<TerminalCase> {};

TEST_P(PictureToATerminal, IsRefusedSayingWhy) {
    const TerminalCase& c = GetParam();
    test::TempDir dir;
    const std::string list = dir.Write("list.txt", Solution);
    test::PseudoTerminal terminal;
    const int err = ::memfd_create("err", MFD_CLOEXEC);
    int status = 0;
    {
        Console console(terminal.Terminal(), err);
        status = RunPelk({c.command, list, "0", "-o", "-", "--size", "8x8"}, console, PelkDrawProgram());
    }
    std::string said(static_cast<std::size_t>(::lseek(err, 0, SEEK_END)), '\0');
    ASSERT_EQ(::pread(err, said.data(), said.size(), 0), static_cast<ssize_t>(said.size()));
    ::close(err);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(said, "pelk " + std::string(c.command) + ": standard output is a terminal; " + c.what +
                        " is not written to one (redirect it, or give -o FILE)\n");
    EXPECT_EQ(terminal.Take(), "");
}

INSTANTIATE_TEST_SUITE_P(Commands, PictureToATerminal,
                         ::testing::Values(TerminalCase{"render", "a PNG picture"}, TerminalCase{"animate", "an animated GIF"}),
                         [](const auto& info) { return std::string(info.param.command); });

}  // namespace
}  // namespace pelk
