// What the build order costs: every line of the complete list, its pieces placed beforehand, as
// the step view, playback and `pelk show` ask for it; the way each filling of a figure is laid to
// be built, which the viewer asks for at every frame of the steps; and a figure whose pieces lock
// into a ring, where no order lowers them all and every order is weighed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/build_order.h"
#include "model/figure.h"
#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "model/solver.h"

namespace {

using namespace pelk;

std::vector<PlacedPieces> CompleteListPlaced() {
    std::vector<PlacedPieces> lines;
    for (const Rows& rows : SolveAll()) lines.push_back(PlacedPiecesOfReplay(ReplaySolution(rows)));
    return lines;
}

void BM_BuildOrderOfEveryLine(benchmark::State& state) {
    const std::vector<PlacedPieces> lines = CompleteListPlaced();
    int kept = 0;
    for (auto _ : state) {
        kept = 0;
        for (const PlacedPieces& pieces : lines) {
            const BuildOrder built = BuildOrderOf(pieces);
            kept += built.pieces == pieces.order;
            benchmark::DoNotOptimize(built.pieces.data());
        }
    }
    if (lines.size() != 1440) state.SkipWithError("the complete list is not 1440 lines");
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["kept"] = kept;
}
BENCHMARK(BM_BuildOrderOfEveryLine)->Unit(benchmark::kMicrosecond);

// The checker on each line's own order: what a caller pays to say where that order goes wrong.
void BM_FaultsOfEveryLinesOwnOrder(benchmark::State& state) {
    const std::vector<PlacedPieces> lines = CompleteListPlaced();
    for (auto _ : state) {
        std::size_t faults = 0;
        for (const PlacedPieces& pieces : lines) faults += BuildOrderFaults(pieces, pieces.order).size();
        benchmark::DoNotOptimize(faults);
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_FaultsOfEveryLinesOwnOrder)->Unit(benchmark::kMicrosecond);

// Every filling of a figure, each laid the way that needs the least help: the cube's every line
// is built upright after one build order; the bench's every filling after two (upright, then upside
// down); the mushroom's after up to three.
void BM_ChooseBuildOfEveryFilling(benchmark::State& state, const char* file) {
    std::ifstream in(std::filesystem::path(PELK_FIGURES_DIR) / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const Figure figure = ParseFigureDrawing(text.str());
    std::vector<PlacedPieces> fillings;
    for (const FigureSolution& solution : SolveFigure(figure)) fillings.push_back(PlacedPiecesOf(figure, solution));
    int turned = 0;
    for (auto _ : state) {
        turned = 0;
        for (const PlacedPieces& pieces : fillings) {
            const Build build = ChooseBuild(pieces);
            turned += build.IsTurned();
            benchmark::DoNotOptimize(build.order.pieces.data());
        }
    }
    state.counters["fillings"] = static_cast<double>(fillings.size());
    state.counters["turned"] = turned;
    state.counters["per filling"] = benchmark::Counter(static_cast<double>(fillings.size()),
                                                            benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_ChooseBuildOfEveryFilling, cube, "cube.soma")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChooseBuildOfEveryFilling, bench, "bench.soma")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ChooseBuildOfEveryFilling, mushroom, "mushroom.soma")->Unit(benchmark::kMicrosecond);

// Four zigzags round a hole, each climbing onto the next, and three pieces beside them.
void BM_BuildOrderOfAWovenRing(benchmark::State& state) {
    const std::vector<std::vector<std::string>> layers = {{"bbc", "e.c", "edd", "aaaa", "ffff"},
                                                          {"ebb", "e.c", "ddc", "ggg"}};
    PlacedPieces ring;
    ring.order = {1, 2, 3, 4, 0, 5, 6};
    for (std::size_t z = 0; z < layers.size(); ++z)
        for (std::size_t y = 0; y < layers[z].size(); ++y)
            for (std::size_t x = 0; x < layers[z][y].size(); ++x)
                if (layers[z][y][x] != '.')
                    ring.cells[static_cast<std::size_t>(layers[z][y][x] - 'a')].push_back(
                        {static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)});
    for (auto _ : state) {
        const BuildOrder built = BuildOrderOf(ring);
        benchmark::DoNotOptimize(built.pieces.data());
    }
    if (BuildOrderOf(ring).blocked.size() != 1) state.SkipWithError("the ring does not block one piece");
}
BENCHMARK(BM_BuildOrderOfAWovenRing)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
