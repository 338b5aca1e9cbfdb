// "Is it new?": reading a folder of 5,000 figure files into the known figures, keys and all, and
// looking a figure up among them, its mirror image too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bench/figure_shapes.h"
#include "cli/io/figure_folders.h"
#include "model/figure.h"
#include "model/figure_file.h"
#include "model/figure_key.h"
#include "model/known_figures.h"

namespace {

using namespace pelk;

constexpr int FileCount = 5000;

// A folder of generated figures of 27 cubes, written once per run and removed at its end.
class GeneratedFolder {
public:
    GeneratedFolder() {
        char pattern[] = "/tmp/pelk-known-figures-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) std::abort();
        path_ = pattern;
        std::mt19937 random(5000);
        for (int n = 0; n < FileCount; ++n) {
            const std::vector<FigureCell> cells = bench::GrownShape(random, FigureCellCount);
            shapes_.push_back(cells);
            std::ofstream(path_ / ("figure-" + std::to_string(n) + ".soma"), std::ios::binary)
                << "# figure " << n << "\n" << FormatFigureFile(MakeFigure(cells));
        }
    }
    ~GeneratedFolder() { std::filesystem::remove_all(path_); }

    const std::filesystem::path& Path() const { return path_; }
    const std::vector<std::vector<FigureCell>>& Shapes() const { return shapes_; }

private:
    std::filesystem::path path_;
    std::vector<std::vector<FigureCell>> shapes_;
};

const GeneratedFolder& Folder() {
    static const GeneratedFolder folder;
    return folder;
}

void BM_ReadFolderOf5000Figures(benchmark::State& state) {
    const GeneratedFolder& folder = Folder();
    std::size_t known = 0;
    for (auto _ : state) {
        KnownFigures figures;
        const FolderReading reading = AddFigureFolder(folder.Path(), figures);
        if (!reading.refused.empty()) state.SkipWithError(reading.refused.front().c_str());
        known = figures.size();
        benchmark::DoNotOptimize(figures);
    }
    state.counters["files"] = static_cast<double>(known);
}
BENCHMARK(BM_ReadFolderOf5000Figures)->Unit(benchmark::kMillisecond);

// The keys alone, from cells already read: what reading the folder costs beyond the files.
void BM_Keys(benchmark::State& state) {
    const auto& shapes = Folder().Shapes();
    for (auto _ : state)
        for (const auto& cells : shapes) benchmark::DoNotOptimize(CanonicalKey(cells));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(shapes.size()));
}
BENCHMARK(BM_Keys)->Unit(benchmark::kMillisecond);

// One look-up as the designer makes it after a change: the figure's key and its mirror image's,
// each looked up among 5,000.
void BM_LookUpAmong5000(benchmark::State& state) {
    const GeneratedFolder& folder = Folder();
    KnownFigures figures;
    AddFigureFolder(folder.Path(), figures);
    std::mt19937 random(7);
    const std::vector<FigureCell> unknown = bench::GrownShape(random, FigureCellCount);
    std::size_t found = 0, next = 0;
    for (auto _ : state) {
        // Known and unknown figures in turn, the known ones turned as the user may have built them.
        const std::vector<FigureCell>& cells = next % 2 == 0 ? folder.Shapes()[next % folder.Shapes().size()] : unknown;
        ++next;
        const FigureKey key = CanonicalKey(cells);
        found += figures.Same(key).size() + figures.Mirror(key, MirrorKey(cells)).size();
    }
    benchmark::DoNotOptimize(found);
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(BM_LookUpAmong5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
