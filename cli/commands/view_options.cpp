#include "cli/commands/view_options.h"

#include <cstdint>
#include <string>

#include "model/tables.h"

namespace pelk {

std::vector<OptionSpec> FrameOptions() {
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

std::vector<OptionSpec> ViewToggleOptions(unsigned command) {
    std::vector<OptionSpec> rows;
    for (const ViewToggle& toggle : ViewToggles)
        if (toggle.commands & command) rows.push_back({toggle.option, 0, "", toggle.optionHelp});
    return rows;
}

std::vector<OptionSpec> PieceOptions() {
    static const std::string step = "draw only the first K pieces in the build order, 1.." + std::to_string(PieceCount) +
                                    " (default: " + std::to_string(PieceCount) + ", all)";
    return {
        {"step", 0, "K", step},
        {"explode", 0, "F", "move each piece away from the cube's centre by F times its own\ncentre's offset, 0..3 (default: 0)"},
        {"hide", 0, "K[,K...]", "leave out pieces K, numbered 0..6 in legend order; may be given\nagain (default: none hidden)"},
    };
}

void ReadViewOptions(const Invocation& invocation, SliderPositions& sliders, ViewSettings& view) {
    if (const auto size = invocation.Value("size")) {
        const auto sides = WholeNumbers(*size, 'x', 2, "--size", 1, MaxPictureSide,
                                        "WIDTHxHEIGHT in pixels, each 1.." + std::to_string(MaxPictureSide));
        view.width = static_cast<int>(sides[0]);
        view.height = static_cast<int>(sides[1]);
    }
    if (const auto angles = invocation.Value("angles")) {
        const auto degrees = WholeNumbers(*angles, ',', 3, "--angles", 0, 360, "three whole degrees 0..360, as 25,25,0");
        sliders.angleX = static_cast<std::int32_t>(degrees[0]);
        sliders.angleY = static_cast<std::int32_t>(degrees[1]);
        sliders.angleZ = static_cast<std::int32_t>(degrees[2]);
    }
    if (const auto step = invocation.Value("step")) view.step = static_cast<int>(WholeNumber(*step, "--step", 1, PieceCount));
    if (const auto explode = invocation.Value("explode")) view.explode = DecimalNumber(*explode, "--explode", 0, 3);
    for (const std::string& hide : invocation.Values("hide"))
        for (long piece : WholeNumbers(hide, ',', 0, "--hide", 0, PieceCount - 1, "piece numbers 0..6, as 2,5"))
            view.hidden |= static_cast<std::uint8_t>(1u << piece);
    // A command that lacks a row's option has it absent here too.
    for (const ViewToggle& toggle : ViewToggles)
        if (invocation.Has(toggle.option)) view.*toggle.member = !DefaultOf(toggle);
}

}  // namespace pelk
