#include "cli/commands/collection_stats.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "model/figure_verdict.h"

namespace pelk {

namespace {

// The reasons a figure is or is not buildable, as the verdict words them, first reason first.
const std::vector<std::string> ReasonWords = {"fillable", "too-few", "too-many", "part", "colours", "none"};

std::vector<HistogramBar> HistogramOf(const std::vector<FigureFacts>& facts) {
    std::int64_t largest = 0;
    for (const FigureFacts& f : facts)
        if (f.distinct && *f.distinct > 0) largest = std::max(largest, *f.distinct);
    std::vector<HistogramBar> bars;
    // 1, 2-3, 4-7, ...: counts run from one to thousands, so each bar is twice as wide as the last.
    for (std::int64_t least = 1; least <= largest; least *= 2) bars.push_back({least, least * 2 - 1, 0});
    for (const FigureFacts& f : facts) {
        if (!f.distinct || *f.distinct <= 0) continue;
        for (HistogramBar& bar : bars)
            if (*f.distinct >= bar.least && *f.distinct <= bar.most) ++bar.figures;
    }
    return bars;
}

std::vector<DuplicateGroup> DuplicatesOf(const std::vector<FigureFacts>& facts) {
    std::map<FigureKey, std::vector<std::size_t>> byKey;
    for (std::size_t n = 0; n < facts.size(); ++n) byKey[facts[n].key].push_back(n);
    std::vector<DuplicateGroup> groups;
    for (const auto& [key, members] : byKey)
        if (members.size() > 1) groups.push_back({false, members, {}});
    // A figure and its mirror image, each group once: from the key that sorts first. A figure that
    // is its own mirror image has nothing to pair with.
    for (const auto& [key, members] : byKey) {
        const FigureKey& mirror = facts[members.front()].mirrorKey;
        if (!(key < mirror)) continue;
        const auto other = byKey.find(mirror);
        if (other != byKey.end()) groups.push_back({true, members, other->second});
    }
    std::sort(groups.begin(), groups.end(), [](const DuplicateGroup& a, const DuplicateGroup& b) {
        return a.first.front() < b.first.front();
    });
    return groups;
}

}  // namespace

FigureFacts FactsOfFigure(const CollectedFigure& collected) {
    const FigureVerdict verdict = JudgeFigure(collected.cells, collected.preplaced);
    FigureFacts facts;
    facts.reason = ReasonWord(verdict);
    if (verdict.all) facts.all = *verdict.all;
    if (verdict.distinct) facts.distinct = *verdict.distinct;
    facts.key = CanonicalKey(collected.cells);
    facts.mirrorKey = MirrorKey(collected.cells);
    return facts;
}

CollectionStats GatherStats(const std::vector<CollectedFigure>& figures, unsigned threads,
                            const std::function<void(long)>& done) {
    CollectionStats stats;
    stats.facts.resize(figures.size());
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(1, figures.size())));

    // Each worker takes the next figure not yet taken: figures differ a thousandfold in how long
    // they take, so fixed shares would leave cores idle.
    std::atomic<std::size_t> next{0};
    std::atomic<long> judged{0};
    {
        std::vector<std::jthread> workers;
        for (unsigned t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (std::size_t n; (n = next.fetch_add(1)) < figures.size();) {
                    stats.facts[n] = FactsOfFigure(figures[n]);
                    judged.fetch_add(1);
                }
            });
        if (done)
            while (judged.load() < static_cast<long>(figures.size())) {
                done(judged.load());
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
    }
    if (done) done(static_cast<long>(figures.size()));

    for (const std::string& word : ReasonWords) {
        long count = 0;
        for (const FigureFacts& f : stats.facts) count += f.reason == word;
        if (word == "fillable") stats.fillable = count;
        else stats.reasons.emplace_back(word, count);
    }
    stats.histogram = HistogramOf(stats.facts);
    for (std::size_t n = 0; n < stats.facts.size(); ++n)
        if (stats.facts[n].distinct == 1) stats.single.push_back(n);
    std::vector<std::size_t> order;
    for (std::size_t n = 0; n < stats.facts.size(); ++n)
        if (stats.facts[n].distinct.value_or(0) > 0) order.push_back(n);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return *stats.facts[a].distinct > *stats.facts[b].distinct;
    });
    order.resize(std::min<std::size_t>(order.size(), 10));
    stats.most = order;
    stats.duplicates = DuplicatesOf(stats.facts);
    return stats;
}

}  // namespace pelk
