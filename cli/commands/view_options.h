#pragma once
// The options that choose a picture of the cube, shared by the commands that draw one (render,
// animate): their rows for a command's table, and reading them into the slider positions and
// view settings RedrawScene takes.
#include <vector>

#include "cli/pelk_command_line.h"
#include "render/scene.h"
#include "render/view_options_table.h"
#include "render/view_settings.h"

namespace pelk {

inline constexpr int MaxPictureSide = 8192;

// --size and --angles: the picture's size and the three angle sliders.
std::vector<OptionSpec> FrameOptions();
// The on/off choices of ViewToggles that the command (RenderCommandBit, AnimateCommandBit) takes.
std::vector<OptionSpec> ViewToggleOptions(unsigned command);
// --step, --explode and --hide: which pieces are drawn, and where.
std::vector<OptionSpec> PieceOptions();

// Sets what the invocation gives of the options above (those the command does not have are
// absent and leave their defaults). Throws UsageError for a bad value.
void ReadViewOptions(const Invocation& invocation, SliderPositions& sliders, ViewSettings& view);

}  // namespace pelk
