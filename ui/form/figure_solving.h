#pragma once
// Solving a figure as it is opened: the viewer waits for the search, and when it takes long
// enough to notice shows a progress window whose "Annuller" (or Esc) gives up.
#include <chrono>
#include <optional>
#include <string>

#include "model/figure.h"

class QWidget;

// The figure's solutions as a figure solution list's text that carries the figure's name, or
// nothing when the user gave up.
// Until showAfter has passed the program waits as for any load; then a modal progress window over
// parent keeps the program answering until the search ends or is given up. The search's own
// errors go to the caller.
std::optional<std::string> SolveFigureShowingProgress(const pelk::Figure& figure, const std::string& name, QWidget* parent,
                                                      std::chrono::milliseconds showAfter = std::chrono::milliseconds(250));
