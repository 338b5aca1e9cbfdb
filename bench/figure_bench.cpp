// What figures cost: counting the cube's fillings, all and distinct, each figure of the collection
// on its own and the whole collection read and counted in one go, as `pelk solve --count` over
// many figures does; and listing the cube's fillings.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/figure_drawing.h"
#include "model/figure_solver.h"

namespace {

using namespace pelk;

// The cube is built before the loop, so only the counting is timed. The counts live outside the
// loop because the counters are filled from the last pass once timing has ended.
void BM_CountCube(benchmark::State& state) {
    const Figure cube = CubeFigure();
    FigureCounts counts;
    for (auto _ : state) {
        counts = CountFigureSolutions(cube);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["all"] = static_cast<double>(counts.all);
    state.counters["distinct"] = static_cast<double>(counts.distinct);
}
BENCHMARK(BM_CountCube)->Unit(benchmark::kMillisecond);

// Each pass builds the whole list and lets it go at the end of the loop body, so freeing it is
// part of the measured time.
void BM_ListCube(benchmark::State& state) {
    const Figure cube = CubeFigure();
    std::size_t fillings = 0;
    for (auto _ : state) {
        const auto all = SolveFigure(cube);
        fillings = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["fillings"] = static_cast<double>(fillings);
}
BENCHMARK(BM_ListCube)->Unit(benchmark::kMillisecond);

void BM_ListCubeDistinct(benchmark::State& state) {
    const Figure cube = CubeFigure();
    std::size_t fillings = 0;
    for (auto _ : state) {
        const auto distinct = SolveFigureDistinct(cube);
        fillings = distinct.size();
        benchmark::DoNotOptimize(distinct.data());
    }
    state.counters["fillings"] = static_cast<double>(fillings);
}
BENCHMARK(BM_ListCubeDistinct)->Unit(benchmark::kMillisecond);

// The collection's files, each as its name and its text.
std::vector<std::pair<std::string, std::string>> CollectionTexts() {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& entry : std::filesystem::directory_iterator(PELK_FIGURES_DIR)) {
        if (entry.path().extension() != ".soma") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        texts.emplace_back(entry.path().stem().string(), text.str());
    }
    std::sort(texts.begin(), texts.end());
    return texts;
}

// The files are read before the loop, so disk time stays out; parsing each text is inside it and
// is timed with the counting.
void BM_CountCollection(benchmark::State& state) {
    const auto texts = CollectionTexts();
    std::int64_t all = 0;
    for (auto _ : state) {
        // Starts again on each pass, or the reported sum would grow with the number of iterations.
        all = 0;
        for (const auto& [name, text] : texts) all += CountFigureSolutions(ParseFigureDrawing(text)).all;
        benchmark::DoNotOptimize(all);
    }
    state.counters["figures"] = static_cast<double>(texts.size());
    state.counters["fillings"] = static_cast<double>(all);
}
BENCHMARK(BM_CountCollection)->Unit(benchmark::kMillisecond);

// Parses before the loop, unlike BM_CountCollection, so the time is that of the count alone.
void CountOne(benchmark::State& state, const std::string& text) {
    const Figure figure = ParseFigureDrawing(text);
    FigureCounts counts;
    for (auto _ : state) {
        counts = CountFigureSolutions(figure);
        benchmark::DoNotOptimize(counts);
    }
    state.counters["all"] = static_cast<double>(counts.all);
}

}  // namespace

// The per-figure benchmarks are named from files found at run time, so they are registered here,
// before the run starts. The folder is read even when a filter selects none of them, and a missing
// folder ends the program with an exception.
int main(int argc, char** argv) {
    // The registered benchmark keeps its own copy of the text, since the collection is gone once
    // this loop ends.
    for (const auto& [name, text] : CollectionTexts())
        benchmark::RegisterBenchmark(("BM_Count/" + name).c_str(), CountOne, text)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    // Initialize takes the flags it knows out of argv; whatever is left over is reported and stops
    // the run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
