#pragma once
// The options that choose a picture of the cube, shared by the commands that draw one (render,
// animate): their rows for a command's table. ReadDrawingRequest reads them (drawing_request.h).
#include <string_view>
#include <vector>

#include "cli/pelk_command_line.h"
#include "render/view_options_table.h"

namespace pelk {

// --angles: the three angle sliders.
std::vector<OptionEntry> AngleOptions();
// The choices of ViewValues and then of ViewToggles that the command (RenderCommandBit,
// AnimateCommandBit) takes.
std::vector<OptionEntry> ViewOptions(unsigned command);

// Sets in view every row of ViewValues and ViewToggles that the invocation gives; a command
// without a row's option has it absent, and the row keeps its default. Throws UsageError for a
// bad value.
void ReadViewChoices(const Invocation& invocation, ViewSettings& view);
// --size and --angles with a command's own help, for a command whose pictures are not the
// viewer's frame (the sheets' steps).
std::vector<OptionEntry> FrameOptions(std::string_view sizeHelp, std::string_view anglesHelp);

}  // namespace pelk
