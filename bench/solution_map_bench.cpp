// What the map of the solutions costs: the cube's from its 240 distinct solutions, with and
// without solving the cube first, and a figure's with over a thousand distinct solutions.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "model/figure_drawing.h"
#include "model/figure_solver.h"
#include "model/solution_map.h"

namespace {

using namespace pelk;

void CountLinks(benchmark::State& state, const SolutionMap& map) {
    state.counters["points"] = static_cast<double>(map.points);
    state.counters["links"] = static_cast<double>(map.links.size());
}

void BM_CubeMap(benchmark::State& state) {
    const Figure cube = CubeFigure();
    const CubeSolutions solutions = CubeDistinctSolutions();
    SolutionMap map;
    for (auto _ : state) {
        map = BuildSolutionMap(cube, solutions.fillings);
        benchmark::DoNotOptimize(map.links.data());
    }
    CountLinks(state, map);
}
BENCHMARK(BM_CubeMap)->Unit(benchmark::kMillisecond);

// As `pelk somap` does it: the cube solved, its classes found, the map built.
void BM_CubeMapFromNothing(benchmark::State& state) {
    const Figure cube = CubeFigure();
    SolutionMap map;
    for (auto _ : state) {
        map = BuildSolutionMap(cube, CubeDistinctSolutions().fillings);
        benchmark::DoNotOptimize(map.links.data());
    }
    CountLinks(state, map);
}
BENCHMARK(BM_CubeMapFromNothing)->Unit(benchmark::kMillisecond);

// house.soma: 1060 distinct solutions under two symmetries.
void BM_ThousandSolutionMap(benchmark::State& state) {
    std::ifstream in(std::filesystem::path(PELK_FIGURES_DIR) / "house.soma", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const Figure figure = ParseFigureDrawing(text.str());
    const std::vector<FigureSolution> distinct = SolveFigureDistinct(figure);
    SolutionMap map;
    for (auto _ : state) {
        map = BuildSolutionMap(figure, distinct);
        benchmark::DoNotOptimize(map.links.data());
    }
    CountLinks(state, map);
}
BENCHMARK(BM_ThousandSolutionMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
