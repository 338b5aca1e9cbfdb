/*
 * Makes option rows for a command out of the tables ViewValues and ViewToggles, and reads the
 * given options back into a ViewSettings through the member pointers in the same tables, so one
 * table row drives both help and parsing. ReadViewChoices writes only the members whose option was
 * given, so the caller's view must already hold the defaults.
 */
#include "cli/commands/view_options.h"

#include <string>

#include "render/view_settings.h"

namespace pelk {

std::vector<OptionEntry> AngleOptions() {
    // Help rows are views: their texts live as long as the program.
    static const std::string angles = "the three angle sliders in whole degrees, each 0..360 (default: " +
                                      std::to_string(DefaultAngleX) + "," + std::to_string(DefaultAngleY) + "," +
                                      std::to_string(DefaultAngleZ) + ")";
    return {{"angles", 0, "X,Y,Z", angles}};
}

// The rows keep both texts as views, so the caller's strings must outlive them.
std::vector<OptionEntry> FrameOptions(std::string_view sizeHelp, std::string_view anglesHelp) {
    return {
        {"size", 0, "WxH", sizeHelp},
        {"angles", 0, "X,Y,Z", anglesHelp},
    };
}

std::vector<OptionEntry> ViewOptions(unsigned command) {
    std::vector<OptionEntry> rows;
    for (const ViewValue& value : ViewValues)
        if (value.commands & command) rows.push_back({value.option, 0, value.valueName, value.optionHelp});
    // Toggles take no value, hence the empty value name.
    for (const ViewToggle& toggle : ViewToggles)
        if (toggle.commands & command) rows.push_back({toggle.option, 0, "", toggle.optionHelp});
    return rows;
}

void ReadViewChoices(const Invocation& invocation, ViewSettings& view) {
    for (const ViewValue& value : ViewValues) {
        const std::string what = "--" + std::string(value.option);
        const auto least = static_cast<long>(value.least), most = static_cast<long>(value.most);
        // This option may be repeated, so it is read apart from the single values: each occurrence
        // adds its bits, and "0,2" followed by "2,5" sets bits 0, 2 and 5 (0x25). The mask has
        // eight bits, so a piece number above 7 would be lost.
        if (value.kind == ViewValueKind::PieceSet) {
            for (const std::string& given : invocation.Values(value.option))
                for (long piece : WholeNumbers(given, ',', 0, what, least, most, value.form))
                    view.*value.bits |= static_cast<std::uint8_t>(1u << piece);
            continue;
        }
        const auto given = invocation.Value(value.option);
        if (!given) continue;
        switch (value.kind) {
            case ViewValueKind::Sides: {
                // Both sides are read below without a size check, so this relies on the count of 2
                // passed here.
                const auto sides = WholeNumbers(*given, 'x', 2, what, least, most, value.form);
                view.*value.whole = static_cast<int>(sides[0]);
                view.*value.secondWhole = static_cast<int>(sides[1]);
                break;
            }
            case ViewValueKind::Whole:
                view.*value.whole = static_cast<int>(WholeNumber(*given, what, least, most));
                break;
            case ViewValueKind::Decimal:
                view.*value.decimal =
                    DecimalNumber(*given, what, static_cast<float>(value.least), static_cast<float>(value.most));
                break;
            // Not reached: these rows have already left by the continue above.
            case ViewValueKind::PieceSet:
                break;
        }
    }
    for (const ViewToggle& toggle : ViewToggles)
        if (invocation.Has(toggle.option)) view.*toggle.member = !DefaultOf(toggle);
}

}  // namespace pelk
