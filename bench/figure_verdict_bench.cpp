// The designer's verdict after one change: for every single-cube change of every figure of the
// collection and of generated figures (each cube removed; a cube added against each free face),
// the time from the changed cells to the verdict and the look-up among the known figures, as the
// median, the 95th percentile and the worst, with the share within 100 ms.
//
// The collection's figures have 27 cubes, so a change leaves 26 or 28 and the verdict needs no
// search; the generated figures have 26 and 28 cubes (random ones, and each figure of the
// collection a cube short and a cube over), so that a change makes 27 and the search counts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/figure_shapes.h"
#include "model/figure_file.h"
#include "model/figure_key.h"
#include "model/figure_verdict.h"
#include "model/known_figures.h"

namespace {

using namespace pelk;

std::vector<std::vector<FigureCell>> CollectionShapes() {
    std::vector<std::vector<FigureCell>> shapes;
    for (const auto& entry : std::filesystem::directory_iterator(PELK_FIGURES_DIR)) {
        if (entry.path().extension() != ".soma") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        shapes.push_back(ParseFigureCells(text.str()).cells);
    }
    return shapes;
}

// Every figure one change away: each cube taken away, and a cube put against each face that has
// no cube beside it (a cell beside two such faces is met twice, as two clicks would reach it).
std::vector<std::vector<FigureCell>> SingleChanges(const std::vector<FigureCell>& cells) {
    std::vector<std::vector<FigureCell>> changed;
    const std::set<FigureCell> present(cells.begin(), cells.end());
    constexpr int Steps[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        std::vector<FigureCell> less = cells;
        less.erase(less.begin() + static_cast<std::ptrdiff_t>(i));
        changed.push_back(std::move(less));
        for (const auto& step : Steps) {
            const FigureCell next{cells[i].x + step[0], cells[i].y + step[1], cells[i].z + step[2]};
            // Nothing goes below the floor.
            if (next.z < 0 || present.count(next) != 0) continue;
            std::vector<FigureCell> more = cells;
            more.push_back(next);
            changed.push_back(std::move(more));
        }
    }
    return changed;
}

double ThreadMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_VerdictAfterEachSingleCubeChange(benchmark::State& state) {
    const int generated = static_cast<int>(state.range(0));
    std::vector<std::vector<FigureCell>> figures = CollectionShapes();
    KnownFigures known;
    for (std::size_t i = 0; i < figures.size(); ++i) known.Add(figures[i], "figure " + std::to_string(i));
    std::mt19937 random(28);
    for (int n = 0; n < generated; ++n) figures.push_back(bench::GrownShape(random, n % 2 == 0 ? 26 : 28));
    if (generated > 0) {
        // Each figure of the collection one cube short (its highest) and one cube over (on top of
        // it): what a person building it passes through, the cube itself among them.
        const std::size_t collection = figures.size() - static_cast<std::size_t>(generated);
        for (std::size_t i = 0; i < collection; ++i) {
            std::vector<FigureCell> shorter = figures[i];
            const auto top = std::max_element(shorter.begin(), shorter.end(),
                                              [](const FigureCell& a, const FigureCell& b) { return a.z < b.z; });
            std::vector<FigureCell> over = figures[i];
            over.push_back({top->x, top->y, top->z + 1});
            shorter.erase(top);
            figures.push_back(std::move(shorter));
            figures.push_back(std::move(over));
        }
    }

    // On the clock, and in the processor's time of this thread: on a busy machine the first also
    // holds the time other programs had the processor.
    std::vector<double> milliseconds, cpuMilliseconds;
    int counted = 0, fillable = 0;
    for (auto _ : state) {
        milliseconds.clear();
        cpuMilliseconds.clear();
        counted = fillable = 0;
        for (const auto& figure : figures)
            for (const auto& cells : SingleChanges(figure)) {
                const double cpuStart = ThreadMilliseconds();
                const auto start = std::chrono::steady_clock::now();
                const FigureVerdict verdict = JudgeFigure(cells);
                const FigureKey key = CanonicalKey(cells);
                const std::size_t names = known.Same(key).size() + known.Mirror(key, MirrorKey(cells)).size();
                const auto end = std::chrono::steady_clock::now();
                cpuMilliseconds.push_back(ThreadMilliseconds() - cpuStart);
                benchmark::DoNotOptimize(names);
                milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
                counted += verdict.all.has_value();
                fillable += verdict.all.value_or(0) > 0;
            }
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    std::sort(cpuMilliseconds.begin(), cpuMilliseconds.end());
    const auto at = [&](double share) { return milliseconds[static_cast<std::size_t>(share * static_cast<double>(milliseconds.size() - 1))]; };
    const auto cpuAt = [&](double share) {
        return cpuMilliseconds[static_cast<std::size_t>(share * static_cast<double>(cpuMilliseconds.size() - 1))];
    };
    const auto within = std::upper_bound(milliseconds.begin(), milliseconds.end(), 100.0) - milliseconds.begin();
    state.counters["changes"] = static_cast<double>(milliseconds.size());
    state.counters["counted"] = counted;
    state.counters["fillable"] = fillable;
    state.counters["median_ms"] = at(0.5);
    state.counters["p95_ms"] = at(0.95);
    state.counters["worst_ms"] = milliseconds.back();
    state.counters["cpu_median_ms"] = cpuAt(0.5);
    state.counters["cpu_p95_ms"] = cpuAt(0.95);
    state.counters["cpu_worst_ms"] = cpuMilliseconds.back();
    state.counters["within_100ms_pct"] = 100.0 * static_cast<double>(within) / static_cast<double>(milliseconds.size());
}
// Once: every change is a measurement of its own.
BENCHMARK(BM_VerdictAfterEachSingleCubeChange)->Arg(0)->Arg(60)->Iterations(1)->Unit(benchmark::kSecond);

// The largest figure the designer keeps: every cell of its box of 16 by 16 by 16, and the same
// with one corner taken away.
void BM_VerdictOfTheFullBox(benchmark::State& state) {
    std::vector<FigureCell> cells;
    for (int z = 0; z < 16; ++z)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) cells.push_back({x, y, z});
    if (state.range(0) != 0) cells.pop_back();
    for (auto _ : state) {
        const FigureVerdict verdict = JudgeFigure(cells);
        const FigureKey key = CanonicalKey(cells);
        benchmark::DoNotOptimize(verdict);
        benchmark::DoNotOptimize(MirrorKey(cells) == key);
    }
}
BENCHMARK(BM_VerdictOfTheFullBox)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
