// How long the viewer takes from main to its window being mapped on the X server, against a bare
// window of the same size: a top-level QOpenGLWidget (compatibility profile, 801x570) and nothing
// else, started by this same program with --bare. Both are started by turns, so that the load of
// the machine falls on both alike. The map is the MapNotify of the process's window, which this
// program watches for on the root window; main's start is told by a small library preloaded into
// both (main_clock.cpp), after the dynamic loader's work, which is the same libraries for both.
// The whole process, from the fork, is shown too. Run under xvfb-run (no window manager, so the
// map is the program's own).
// More than one viewer may be named (a change against the program before it): each is timed by
// turns with the others.
//   usage: window_startup_bench [--runs N] VIEWER...      default 30 runs of each
#include <xcb/xcb.h>

#include <signal.h>
#include <time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QOpenGLWidget>
#include <QSurfaceFormat>

#include <GL/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The anchor's window: what any OpenGL window of this size costs to start.
class BareWindow : public QOpenGLWidget {
public:
    BareWindow() {
        QSurfaceFormat surface = format();
        surface.setProfile(QSurfaceFormat::CompatibilityProfile);
        setFormat(surface);
        resize(801, 570);
    }

protected:
    void paintGL() override {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

int RunBare(int argc, char* argv[]) {
    QApplication application(argc, argv);
    BareWindow window;
    window.show();
    return application.exec();
}

struct Times {
    double fromStart, fromMain;  // milliseconds to the map
};

struct Connection {
    xcb_connection_t* x;
    xcb_window_t root;
};

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// From the fork of program and from its main to the first top-level window mapped; nothing when
// it ended or mapped nothing within ten seconds.
std::optional<Times> TimeToMap(const Connection& connection, const std::vector<std::string>& program) {
    int clockPipe[2];
    if (pipe(clockPipe) != 0) return std::nullopt;
    const double start = NowMs();
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(clockPipe[0]);
        setenv("PELK_MAIN_CLOCK_FD", std::to_string(clockPipe[1]).c_str(), 1);
        setenv("LD_PRELOAD", PELK_MAIN_CLOCK_LIBRARY, 1);
        std::vector<char*> arguments;
        for (const std::string& argument : program) arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    close(clockPipe[1]);
    std::optional<double> mapped;
    const int descriptor = xcb_get_file_descriptor(connection.x);
    while (!mapped) {
        if (NowMs() - start > 10000.0) break;
        xcb_generic_event_t* event = xcb_poll_for_event(connection.x);
        if (event == nullptr) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                close(clockPipe[0]);
                return std::nullopt;
            }
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(descriptor, &readable);
            timeval wait{0, 1000};
            select(descriptor + 1, &readable, nullptr, nullptr, &wait);
            continue;
        }
        if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            mapped = NowMs();
        }
        std::free(event);
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    // Maps and unmaps of the process that ended are no business of the next run.
    xcb_flush(connection.x);
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection.x)) std::free(event);
    std::int64_t mainStarted = 0;
    const bool told = read(clockPipe[0], &mainStarted, sizeof mainStarted) == sizeof mainStarted;
    close(clockPipe[0]);
    if (!mapped || !told) return std::nullopt;
    return Times{*mapped - start, *mapped - double(mainStarted) / 1e6};
}

struct Summary {
    double median, p95, wholeMedian;
};

Summary Summarise(const std::vector<Times>& times) {
    std::vector<double> fromMain, fromStart;
    for (const Times& time : times) {
        fromMain.push_back(time.fromMain);
        fromStart.push_back(time.fromStart);
    }
    std::sort(fromMain.begin(), fromMain.end());
    std::sort(fromStart.begin(), fromStart.end());
    return {fromMain[fromMain.size() / 2],
            fromMain[static_cast<std::size_t>(0.95 * double(fromMain.size() - 1) + 0.5)],
            fromStart[fromStart.size() / 2]};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc >= 2 && std::strcmp(argv[1], "--bare") == 0) return RunBare(argc, argv);
    int runs = 30;
    std::vector<std::string> viewers;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else
            viewers.emplace_back(argv[i]);
    }
    if (viewers.empty()) {
        std::fprintf(stderr, "usage: window_startup_bench [--runs N] VIEWER...\n");
        return 2;
    }
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return 2;
    self[length] = '\0';

    int screenNumber = 0;
    xcb_connection_t* x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "window_startup_bench: no X display (run under xvfb-run)\n");
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x));
    for (int i = 0; i < screenNumber; ++i) xcb_screen_next(&screens);
    const Connection connection{x, screens.data->root};
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, connection.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    // The programs keep their settings apart from the user's.
    char settings[] = "/tmp/window_startup_bench.XXXXXX";
    if (mkdtemp(settings) == nullptr) return 2;
    setenv("XDG_CONFIG_HOME", settings, 1);

    const std::vector<std::string> bareWindow{self, "--bare"};
    std::vector<Times> bareTimes;
    std::vector<std::vector<Times>> viewerTimes(viewers.size());
    // One of each first, not counted: the files they read come from the page cache from then on.
    TimeToMap(connection, bareWindow);
    for (const std::string& viewer : viewers) TimeToMap(connection, {viewer});
    for (int i = 0; i < runs; ++i) {
        if (const auto time = TimeToMap(connection, bareWindow)) bareTimes.push_back(*time);
        for (std::size_t v = 0; v < viewers.size(); ++v) {
            if (const auto time = TimeToMap(connection, {viewers[v]})) viewerTimes[v].push_back(*time);
        }
    }
    xcb_disconnect(x);
    std::filesystem::remove_all(settings);
    if (bareTimes.empty()) {
        std::fprintf(stderr, "window_startup_bench: the bare window was never mapped (or never told main)\n");
        return 1;
    }
    std::printf("to the window mapped, %d runs each, by turns: from main, and from the fork\n", runs);
    const Summary bare = Summarise(bareTimes);
    std::printf("bare OpenGL window %3zu runs   from main: median %7.2f ms, p95 %7.2f ms   "
                "from the fork: median %7.2f ms\n",
                bareTimes.size(), bare.median, bare.p95, bare.wholeMedian);
    int status = 0;
    for (std::size_t v = 0; v < viewers.size(); ++v) {
        if (viewerTimes[v].empty()) {
            std::fprintf(stderr, "window_startup_bench: %s mapped no window\n", viewers[v].c_str());
            status = 1;
            continue;
        }
        const Summary viewer = Summarise(viewerTimes[v]);
        std::printf("viewer             %3zu runs   from main: median %7.2f ms, p95 %7.2f ms   "
                    "from the fork: median %7.2f ms   (%s)\n",
                    viewerTimes[v].size(), viewer.median, viewer.p95, viewer.wholeMedian, viewers[v].c_str());
        std::printf("viewer / bare window: from main %.2fx, from the fork %.2fx\n", viewer.median / bare.median,
                    viewer.wholeMedian / bare.wholeMedian);
    }
    return status;
}
