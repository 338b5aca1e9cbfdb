#pragma once
// The shared web page: one HTML file holding its script, the 3D library and the solutions, so
// that it shows them from a mail attachment or a disk with no network.
#include <string>
#include <string_view>

#include "cli/io/shared_figure.h"

namespace pelk {

// The whole page. The picture's numbers (piece colours, light, frame, legend) are the viewer's,
// taken from the same tables.
std::string EncodeSharePage(const SharedFigure& figure);

// Standard base64 with padding, as the page's script reads it back.
std::string Base64(std::string_view bytes);

}  // namespace pelk
