#pragma once
// The figures a person already knows by name, by their keys: whether a figure is one of them,
// turned, or the mirror image of one, is a look-up.
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/figure_key.h"

namespace pelk {

class KnownFigures {
public:
    // Another name for a figure already known is kept beside the first.
    void Add(const std::vector<FigureCell>& cells, std::string name);

    // The names of the known figures that are this one, moved and turned, in the order added.
    std::vector<std::string> Same(const std::vector<FigureCell>& cells) const;
    // The names of the known figures that are its mirror image; none when a turn makes the figure
    // its own mirror image, as it is then the same figure.
    std::vector<std::string> Mirror(const std::vector<FigureCell>& cells) const;

    std::vector<std::string> Same(const FigureKey& key) const;
    std::vector<std::string> Mirror(const FigureKey& key, const FigureKey& mirrorKey) const;

    // How many figures were added, names given twice counted twice.
    std::size_t size() const { return count_; }

private:
    std::unordered_map<FigureKey, std::vector<std::string>, FigureKeyHash> names_;
    std::size_t count_ = 0;
};

}  // namespace pelk
