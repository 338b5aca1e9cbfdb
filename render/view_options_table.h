#pragma once
// Every choice about the picture besides the four sliders, one row each: pelk's option that makes
// it, whether the viewer remembers it, and its item in the viewer's menu. pelk's drawing commands,
// the viewer's remembered settings and its menu are all made from these rows, so a new choice is
// one row here plus its drawing. Plain data, so that pelk reads it without Qt. The on/off choices
// are ViewToggles, the ones that take a value ViewValues.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "render/view_settings.h"

namespace pelk {

// pelk's drawing commands, as bits: which of them take a row's option.
inline constexpr unsigned RenderCommandBit = 1u << 0;
inline constexpr unsigned AnimateCommandBit = 1u << 1;
inline constexpr unsigned InstructionsCommandBit = 1u << 2;

struct ViewToggle {
    bool ViewSettings::*member;
    // pelk's option, without its dashes: given, it sets the member to the opposite of its default.
    std::string_view option;
    std::string_view optionHelp;  // says the default, as every option's help does
    unsigned commands;            // RenderCommandBit, AnimateCommandBit, InstructionsCommandBit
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
        .commands = RenderCommandBit | AnimateCommandBit | InstructionsCommandBit,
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

// The largest picture side pelk draws.
inline constexpr int MaxPictureSide = 8192;

enum class ViewValueKind {
    Sides,     // WxH: two whole numbers, into whole and secondWhole
    Whole,     // one whole number, into whole
    Decimal,   // one decimal number, into decimal
    PieceSet,  // piece numbers parted by commas, as bits into bits; the option may be given again
};

struct ViewValue {
    // pelk's option without its dashes, the form of its value in the help, and its help, which
    // says the range and the default.
    std::string_view option = {};
    std::string_view valueName = {};
    std::string_view optionHelp = {};
    unsigned commands = 0;  // RenderCommandBit, AnimateCommandBit
    ViewValueKind kind = ViewValueKind::Whole;
    int ViewSettings::*whole = nullptr;
    int ViewSettings::*secondWhole = nullptr;
    float ViewSettings::*decimal = nullptr;
    std::uint8_t ViewSettings::*bits = nullptr;
    // Each number's range, both ends allowed.
    double least = 0, most = 0;
    // How a value looks, for the message about a bad one (Sides and PieceSet).
    std::string_view form = {};
    // The context menu's checkable item (UTF-8) and its key on the focused picture (an upper-case
    // letter): it sets the decimal to menuValue, or back to its default when it is not there.
    // Empty and 0: not in the menu.
    std::string_view menuText = {};
    char menuKey = 0;
    float menuValue = 0;
    std::string_view menuHelp = {};  // the about box's text; empty: the menu text
};

// The order of the rows is the order of pelk's help.
inline constexpr std::array ViewValues{
    ViewValue{
        .option = "size",
        .valueName = "WxH",
        .optionHelp = "the picture in pixels, each side 1..8192 (default: 801x570, the window's)",
        .commands = RenderCommandBit | AnimateCommandBit,
        .kind = ViewValueKind::Sides,
        .whole = &ViewSettings::width,
        .secondWhole = &ViewSettings::height,
        .least = 1,
        .most = MaxPictureSide,
        .form = "WIDTHxHEIGHT in pixels, each 1..8192",
    },
    ViewValue{
        .option = "zoom",
        .valueName = "F",
        .optionHelp = "the cube's size against its default size, 0.5..3, as the viewer's wheel\nzooms it (default: 1)",
        .commands = RenderCommandBit | AnimateCommandBit,
        .kind = ViewValueKind::Decimal,
        .decimal = &ViewSettings::zoom,
        .least = LeastZoom,
        .most = MostZoom,
    },
    ViewValue{
        .option = "step",
        .valueName = "K",
        .optionHelp = "draw only the first K pieces in the build order, 1..7 (default: 7, all)",
        .commands = RenderCommandBit,
        .kind = ViewValueKind::Whole,
        .whole = &ViewSettings::step,
        .least = 1,
        .most = PieceCount,
    },
    ViewValue{
        .option = "explode",
        .valueName = "F",
        .optionHelp = "move each piece away from the cube's centre by F times its own\ncentre's offset, 0..3 (default: 0)",
        .commands = RenderCommandBit,
        .kind = ViewValueKind::Decimal,
        .decimal = &ViewSettings::explode,
        .least = 0,
        .most = 3,
        // Each piece moved by its centre's own offset from the cube's centre opens a cube width
        // between neighbouring layers.
        .menuText = "Adskil brikkerne",
        .menuKey = 'E',
        .menuValue = 1.0f,
    },
    ViewValue{
        .option = "hide",
        .valueName = "K[,K...]",
        .optionHelp = "leave out pieces K, numbered 0..6 in legend order; may be given\nagain (default: none hidden)",
        .commands = RenderCommandBit,
        .kind = ViewValueKind::PieceSet,
        .bits = &ViewSettings::hidden,
        .least = 0,
        .most = PieceCount - 1,
        .form = "piece numbers 0..6, as 2,5",
    },
};

// Two rows that share an option, a member or a menu key, with each other or with a toggle, would
// leave one of them unreachable without a word.
consteval bool ViewValuesApart() {
    for (std::size_t a = 0; a < ViewValues.size(); ++a) {
        const ViewValue& x = ViewValues[a];
        for (const ViewToggle& toggle : ViewToggles)
            if (x.option == toggle.option || (x.menuKey != 0 && x.menuKey == toggle.menuKey)) return false;
        for (std::size_t b = a + 1; b < ViewValues.size(); ++b) {
            const ViewValue& y = ViewValues[b];
            auto same = [](auto p, auto q) { return p != nullptr && p == q; };
            if (x.option == y.option || same(x.whole, y.whole) || same(x.whole, y.secondWhole) ||
                same(x.secondWhole, y.whole) || same(x.decimal, y.decimal) || same(x.bits, y.bits) ||
                (x.menuKey != 0 && x.menuKey == y.menuKey))
                return false;
        }
    }
    return true;
}
static_assert(ViewValuesApart(), "two view values share an option, member or key");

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
