/*
 * Groups names under the canonical key of their cells, so that asking for a figure or its mirror
 * image is a hash look-up by key.
 */
#include "model/known_figures.h"

#include <utility>

namespace pelk {

void KnownFigures::Add(const std::vector<FigureCell>& cells, std::string name) {
    // The first name under a key creates its list here.
    names_[CanonicalKey(cells)].push_back(std::move(name));
    ++count_;
}

std::vector<std::string> KnownFigures::Same(const FigureKey& key) const {
    // Unlike operator[], find works on a const map and adds no entry for an unknown key.
    const auto found = names_.find(key);
    return found == names_.end() ? std::vector<std::string>{} : found->second;
}

std::vector<std::string> KnownFigures::Mirror(const FigureKey& key, const FigureKey& mirrorKey) const {
    if (mirrorKey == key) return {};
    return Same(mirrorKey);
}

std::vector<std::string> KnownFigures::Same(const std::vector<FigureCell>& cells) const { return Same(CanonicalKey(cells)); }

std::vector<std::string> KnownFigures::Mirror(const std::vector<FigureCell>& cells) const {
    return Mirror(CanonicalKey(cells), MirrorKey(cells));
}

}  // namespace pelk
