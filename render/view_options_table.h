#pragma once
// Every on/off choice about the picture, one row each: pelk's option that turns it, whether the
// viewer remembers it, and its item in the viewer's menu. pelk's drawing commands, the viewer's
// remembered settings and its menu are all made from these rows, so a new choice is one row here
// plus its drawing. Plain data, so that pelk reads it without Qt.
#include <array>
#include <cstddef>
#include <string_view>

#include "render/view_settings.h"

namespace pelk {

// pelk's drawing commands, as bits: which of them take a row's option.
inline constexpr unsigned RenderCommandBit = 1u << 0;
inline constexpr unsigned AnimateCommandBit = 1u << 1;

struct ViewToggle {
    bool ViewSettings::*member;
    // pelk's option, without its dashes: given, it sets the member to the opposite of its default.
    std::string_view option;
    std::string_view optionHelp;  // says the default, as every option's help does
    unsigned commands;            // RenderCommandBit, AnimateCommandBit
    // The viewer's settings key; empty: every run starts from the default.
    std::string_view settingKey;
    // The context menu's checkable item (UTF-8) and its key on the focused picture (an upper-case
    // letter); empty and 0: not in the menu. The menu lists these items in the order of their keys.
    std::string_view menuText;
    char menuKey;
    std::string_view menuHelp;  // the about box's text; empty: the menu text
};

// The order of the rows is the order of pelk's help.
inline constexpr std::array ViewToggles{
    ViewToggle{
        .member = &ViewSettings::turnAboutCentre,
        .option = "centre",
        .optionHelp = "turn the cube about its centre (default: about the corner cube)",
        .commands = RenderCommandBit | AnimateCommandBit,
        .settingKey = "view/turnAboutCentre",
        .menuText = "Drej om midten",
        .menuKey = 'C',
        .menuHelp = "",
    },
    ViewToggle{
        .member = &ViewSettings::lightFromViewer,
        .option = "view-light",
        .optionHelp = "light from the viewer (default: the light fixed in the cube's axes)",
        .commands = RenderCommandBit | AnimateCommandBit,
        .settingKey = "view/lightFromViewer",
        .menuText = "Lys fra synsretningen",
        .menuKey = 'L',
        .menuHelp = "",
    },
    ViewToggle{
        .member = &ViewSettings::edges,
        .option = "edges",
        .optionHelp = "draw the edges of every unit cube in a darker shade (default: not drawn)",
        .commands = RenderCommandBit | AnimateCommandBit,
        .settingKey = "view/edges",
        .menuText = "Kanter",
        .menuKey = 'K',
        .menuHelp = "Tegner kanten af hver terning i en mørkere nuance, så brikkens terninger kan tælles",
    },
    ViewToggle{
        .member = &ViewSettings::legend,
        .option = "no-legend",
        .optionHelp = "leave out the column of the seven pieces (default: shown)",
        .commands = RenderCommandBit,
        .settingKey = "",
        .menuText = "",
        .menuKey = 0,
        .menuHelp = "",
    },
};

// A row's value in a ViewSettings nobody has changed.
inline bool DefaultOf(const ViewToggle& toggle) { return ViewSettings{}.*toggle.member; }

// Two rows that share a member, an option, a settings key, a menu text or a key would leave one
// of them unreachable without a word.
consteval bool ViewTogglesApart() {
    for (std::size_t a = 0; a < ViewToggles.size(); ++a)
        for (std::size_t b = a + 1; b < ViewToggles.size(); ++b) {
            const ViewToggle &x = ViewToggles[a], &y = ViewToggles[b];
            auto same = [](std::string_view p, std::string_view q) { return !p.empty() && p == q; };
            if (x.member == y.member || x.option == y.option || same(x.settingKey, y.settingKey) ||
                same(x.menuText, y.menuText) || (x.menuKey != 0 && x.menuKey == y.menuKey))
                return false;
        }
    return true;
}
static_assert(ViewTogglesApart(), "two view toggles share a member, option, settings key, menu text or key");

}  // namespace pelk
