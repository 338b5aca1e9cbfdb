#include "tests/support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace pelk::test {

namespace {

class Pipe {
public:
    Pipe() {
        if (::pipe2(ends_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseRead() { Close(ends_[0]); }
    void CloseWrite() { Close(ends_[1]); }

private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int ends_[2] = {-1, -1};
};

// Only async-signal-safe calls between fork and exec: the parent may have threads.
[[noreturn]] void BecomeProgram(const std::string& program, std::vector<char*>& argv, std::vector<char*>& envp,
                                const ProgramRun& run,
                                const Pipe& in, const Pipe& out, const Pipe& err) {
    if (::dup2(in.Read(), STDIN_FILENO) < 0 || ::dup2(out.Write(), STDOUT_FILENO) < 0 ||
        ::dup2(err.Write(), STDERR_FILENO) < 0)
        ::_exit(127);
    // An ignored SIGPIPE would stay ignored across exec; the program gets the default.
    ::signal(SIGPIPE, SIG_DFL);
    if (!run.folder.empty() && ::chdir(run.folder.c_str()) != 0) ::_exit(127);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
}

}  // namespace

ProgramOutcome RunProgram(const std::string& program, const std::vector<std::string>& args, const ProgramRun& run) {
    // Everything the child needs is made before fork: after it, allocating is not safe.
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const std::string& gone : run.unset) replaced = replaced || name == gone;
        for (const auto& [given, value] : run.set) replaced = replaced || name == given;
        if (!replaced) environment.emplace_back(text);
    }
    for (const auto& [name, value] : run.set) environment.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    Pipe in, out, err;
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) BecomeProgram(program, argv, envp, run, in, out, err);

    in.CloseRead();
    out.CloseWrite();
    err.CloseWrite();
    ::fcntl(in.Write(), F_SETFL, O_NONBLOCK);
    if (run.input.empty()) in.CloseWrite();

    // A program that stops reading its input must not end the test with SIGPIPE.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);

    ProgramOutcome outcome;
    std::size_t written = 0;
    const auto deadline = std::chrono::steady_clock::now() + run.time;
    while (out.Read() >= 0 || err.Read() >= 0) {
        pollfd watched[3] = {{out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}, {in.Write(), POLLOUT, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timedOut = true;
            ::kill(child, SIGKILL);
            break;
        }
        if (::poll(watched, 3, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (watched[i].fd < 0 || watched[i].revents == 0) continue;
            char buffer[65536];
            const ssize_t got = ::read(watched[i].fd, buffer, sizeof buffer);
            if (got > 0)
                (i == 0 ? outcome.out : outcome.err).append(buffer, static_cast<std::size_t>(got));
            else if (got == 0 || errno != EINTR)
                i == 0 ? out.CloseRead() : err.CloseRead();
        }
        if (watched[2].fd >= 0 && watched[2].revents != 0) {
            const ssize_t put = ::write(in.Write(), run.input.data() + written, run.input.size() - written);
            if (put > 0) written += static_cast<std::size_t>(put);
            if (put < 0 && errno != EAGAIN && errno != EINTR) in.CloseWrite();
            if (written == run.input.size()) in.CloseWrite();
        }
    }
    in.CloseWrite();
    ::sigaction(SIGPIPE, &previous, nullptr);

    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return outcome;
}

}  // namespace pelk::test
