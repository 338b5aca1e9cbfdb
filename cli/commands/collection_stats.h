#pragma once
// The numbers of a whole collection: each figure judged (on every core), then gathered: how many
// can be filled and why the others cannot, how the distinct-solution counts spread, which have
// exactly one, which the most, and which are one figure twice.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands/collection_reader.h"
#include "model/figure_key.h"

namespace pelk {

// What one figure is found to be.
struct FigureFacts {
    std::string reason;                 // the verdict's word: fillable, too-few, ... none
    std::optional<std::int64_t> all;    // none when found unbuildable before searching
    std::optional<std::int64_t> distinct;
    FigureKey key;                      // the figure up to moving and turning
    FigureKey mirrorKey;                // its mirror image's key
};

// A bar of the histogram: the figures whose distinct count lies in [least, most].
struct HistogramBar {
    std::int64_t least = 0, most = 0;
    long figures = 0;
};

// Figures that are one figure: the same key, or one the mirror image of the others.
struct DuplicateGroup {
    bool mirrored = false;           // false: every one the same figure turned
    std::vector<std::size_t> first;  // indexes into the collection's figures
    std::vector<std::size_t> second; // the mirror images, when mirrored
};

struct CollectionStats {
    std::vector<FigureFacts> facts;                 // per figure of the collection
    std::vector<std::pair<std::string, long>> reasons;  // every reason, in the verdict's order
    long fillable = 0;
    std::vector<HistogramBar> histogram;            // the fillable figures, bars doubling in width
    std::vector<std::size_t> single;                // exactly one distinct solution, in order read
    std::vector<std::size_t> most;                  // the ten (at most) with the most distinct ones
    std::vector<DuplicateGroup> duplicates;
};

// What one figure is: the verdict, with its counts, and its keys.
FigureFacts FactsOfFigure(const CollectedFigure& figure);

// Judges every figure on threads threads (every core when 0); done is told how many are judged
// so far, from the calling thread.
CollectionStats GatherStats(const std::vector<CollectedFigure>& figures, unsigned threads = 0,
                            const std::function<void(long)>& done = {});

}  // namespace pelk
