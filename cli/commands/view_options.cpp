#include "cli/commands/view_options.h"

#include <string>

#include "model/tables.h"
#include "render/view_options_table.h"
#include "render/view_settings.h"

namespace pelk {

std::vector<OptionEntry> FrameOptions() {
    // Help rows are views: their texts live as long as the program.
    static const std::string size = "the picture in pixels, each side 1.." + std::to_string(MaxPictureSide) +
                                    " (default: " + std::to_string(DefaultViewWidth) + "x" +
                                    std::to_string(DefaultViewHeight) + ", the window's)";
    static const std::string angles = "the three angle sliders in whole degrees, each 0..360 (default: " +
                                      std::to_string(DefaultAngleX) + "," + std::to_string(DefaultAngleY) + "," +
                                      std::to_string(DefaultAngleZ) + ")";
    return {
        {"size", 0, "WxH", size},
        {"angles", 0, "X,Y,Z", angles},
    };
}

std::vector<OptionEntry> FrameOptions(std::string_view sizeHelp, std::string_view anglesHelp) {
    return {
        {"size", 0, "WxH", sizeHelp},
        {"angles", 0, "X,Y,Z", anglesHelp},
    };
}

std::vector<OptionEntry> ViewToggleOptions(unsigned command) {
    std::vector<OptionEntry> rows;
    for (const ViewToggle& toggle : ViewToggles)
        if (toggle.commands & command) rows.push_back({toggle.option, 0, "", toggle.optionHelp});
    return rows;
}

std::vector<OptionEntry> PieceOptions() {
    static const std::string step = "draw only the first K pieces in the build order, 1.." + std::to_string(PieceCount) +
                                    " (default: " + std::to_string(PieceCount) + ", all)";
    return {
        {"step", 0, "K", step},
        {"explode", 0, "F", "move each piece away from the cube's centre by F times its own\ncentre's offset, 0..3 (default: 0)"},
        {"hide", 0, "K[,K...]", "leave out pieces K, numbered 0..6 in legend order; may be given\nagain (default: none hidden)"},
    };
}

}  // namespace pelk
