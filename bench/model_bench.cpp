// What the complete list costs: finding every fill, loading the list, parsing and replaying every
// line of it as the viewer and `pelk check` do, and sorting its lines into solutions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "model/cube_symmetry.h"
#include "model/replay.h"
#include "model/solution_check.h"
#include "model/solution_classes.h"
#include "model/solution_list.h"
#include "model/solution_parser.h"
#include "model/solver.h"

namespace {

using namespace pelk;

void BM_SolveAll(benchmark::State& state) {
    const SolverOptions options{state.range(0) != 0};
    std::size_t fills = 0;
    for (auto _ : state) {
        auto all = SolveAll(options);
        fills = all.size();
        benchmark::DoNotOptimize(all.data());
    }
    state.counters["fills"] = static_cast<double>(fills);
}
BENCHMARK(BM_SolveAll)->ArgName("row42")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The complete list, as `pelk solve` writes it, in a file of its own for the run.
class CompleteList : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        path_ = (std::filesystem::temp_directory_path() / ("pelk-bench-" + std::to_string(::getpid()) + ".txt")).string();
        {
            std::ofstream file(path_, std::ios::binary);
            int label = 0;
            for (const Rows& rows : SolveAll()) file << FormatSolutionLine(++label, rows);
        }
        list_.LoadFromFile(path_);
        if (list_.Count() != 1440) throw std::runtime_error("the complete list is not 1440 lines");
    }
    void TearDown(const benchmark::State&) override { std::filesystem::remove(path_); }

protected:
    std::string path_;
    StringList list_;
};

BENCHMARK_DEFINE_F(CompleteList, Load)(benchmark::State& state) {
    for (auto _ : state) {
        StringList list;
        list.LoadFromFile(path_);
        benchmark::DoNotOptimize(list.Count());
    }
    state.counters["lines"] = list_.Count();
}
BENCHMARK_REGISTER_F(CompleteList, Load)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(CompleteList, ParseAndReplayEveryLine)(benchmark::State& state) {
    for (auto _ : state) {
        int filled = 0;
        for (const std::string& line : list_.Lines()) {
            const ReplayResult replay = ReplaySolution(ParseLineText(line));
            filled += replay.grid[42];
        }
        benchmark::DoNotOptimize(filled);
    }
    state.counters["lines"] = list_.Count();
}
BENCHMARK_REGISTER_F(CompleteList, ParseAndReplayEveryLine)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(CompleteList, CheckEveryLine)(benchmark::State& state) {
    for (auto _ : state) {
        int faults = 0;
        for (const std::string& line : list_.Lines()) faults += !FindSolutionFaults(line).empty();
        benchmark::DoNotOptimize(faults);
    }
    state.counters["lines"] = list_.Count();
}
BENCHMARK_REGISTER_F(CompleteList, CheckEveryLine)->Unit(benchmark::kMicrosecond);

// What loading a list costs the viewer on top of reading it, and `pelk classes` in all.
BENCHMARK_DEFINE_F(CompleteList, ClassifyEveryLine)(benchmark::State& state) {
    int classes = 0;
    for (auto _ : state) {
        const SolutionClasses found = ClassifySolutions(list_.Lines());
        classes = found.Count();
        benchmark::DoNotOptimize(found.classOfLine.data());
    }
    if (classes != 240) state.SkipWithError("the complete list is not 240 solutions");
    state.counters["lines"] = list_.Count();
    state.counters["classes"] = classes;
}
BENCHMARK_REGISTER_F(CompleteList, ClassifyEveryLine)->Unit(benchmark::kMicrosecond);

// The six images of one line's fill, placed again: what `pelk show` and each new class cost.
BENCHMARK_DEFINE_F(CompleteList, ImagesOfOneLine)(benchmark::State& state) {
    Fill fill;
    if (!FillOfReplay(ReplaySolution(ParseLineText(list_.Line(207))), fill)) state.SkipWithError("line 208 is no solution");
    for (auto _ : state) {
        const auto images = RowsOfImages(fill);
        benchmark::DoNotOptimize(images.data());
    }
}
BENCHMARK_REGISTER_F(CompleteList, ImagesOfOneLine)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
