#pragma once
// The options that choose a picture of the cube, shared by the commands that draw one (render,
// animate): their rows for a command's table. ReadDrawingRequest reads them (drawing_request.h).
#include <string_view>
#include <vector>

#include "cli/pelk_command_line.h"

namespace pelk {

inline constexpr int MaxPictureSide = 8192;

// --size and --angles: the picture's size and the three angle sliders.
std::vector<OptionEntry> FrameOptions();
// The same options with a command's own help.
std::vector<OptionEntry> FrameOptions(std::string_view sizeHelp, std::string_view anglesHelp);
// The on/off choices of ViewToggles that the command (RenderCommandBit, AnimateCommandBit) takes.
std::vector<OptionEntry> ViewToggleOptions(unsigned command);
// --step, --explode and --hide: which pieces are drawn, and where.
std::vector<OptionEntry> PieceOptions();

}  // namespace pelk
