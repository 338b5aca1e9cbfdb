/*
 * Turns the tables of view options into menu commands with keys, check marks and help. Each
 * command calls beforeChange, then changes one member of the view's settings; its check mark is
 * read from those settings whenever asked, so it also follows changes made elsewhere.
 */
#include "ui/features/view_toggles.h"

#include <algorithm>
#include <vector>

#include "render/view_options_table.h"
#include "ui/picture/view_state.h"

namespace {

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Qt's codes of the letter keys are the upper-case letters' own.
QList<QKeyCombination> KeysOf(char key) {
    // A zero key means the item has no shortcut.
    if (key == 0) return {};
    return {QKeyCombination(static_cast<Qt::Key>(key))};
}

}  // namespace

void AddViewToggles(PictureCommands& commands, ViewState& view, std::function<void()> beforeChange) {
    std::vector<const pelk::ViewToggle*> inMenu;
    for (const pelk::ViewToggle& toggle : pelk::ViewToggles)
        if (!toggle.menuText.empty()) inMenu.push_back(&toggle);
    // Items are ordered by key letter. Those without a key hold 0 and come first, and the stable
    // sort keeps them in the table's order: 0, K, 0, B becomes 0, 0, B, K.
    std::stable_sort(inMenu.begin(), inMenu.end(),
                     [](const pelk::ViewToggle* a, const pelk::ViewToggle* b) { return a->menuKey < b->menuKey; });
    for (const pelk::ViewToggle* toggle : inMenu) {
        const auto member = toggle->member;
        commands.Add({
            .text = Text(toggle->menuText),
            .section = MenuSection::View,
            .keys = KeysOf(toggle->menuKey),
            .run =
                [&view, beforeChange, member] {
                    // Called without a test, so beforeChange must hold a function; an empty
                    // std::function throws when called.
                    beforeChange();
                    view.Change([member](pelk::ViewSettings& v) { v.*member = !(v.*member); });
                },
            .isChecked = [&view, member] { return view.Settings().*member; },
            .help = Text(toggle->menuHelp),
        });
    }
}

void AddViewValueItems(PictureCommands& commands, ViewState& view, MenuSection section,
                       std::function<void()> beforeChange) {
    for (const pelk::ViewValue& value : pelk::ViewValues) {
        // Only a decimal value has an item so far; another kind gains one with its own way of
        // telling its default.
        if (value.menuText.empty() || value.decimal == nullptr) continue;
        const auto member = value.decimal;
        // The default is read from freshly made settings, so it follows a change of the member's
        // initial value. menuValue has to differ from it, or the item would change nothing.
        const float set = value.menuValue, unset = pelk::ViewSettings{}.*member;
        commands.Add({
            .text = Text(value.menuText),
            .section = section,
            .keys = KeysOf(value.menuKey),
            .run =
                [&view, beforeChange, member, set, unset] {
                    beforeChange();
                    // Goes back to the default from any other value, not just from the menu's.
                    // With default 0 and menu value 0.5, 0 becomes 0.5, while 0.5 and 0.3 both
                    // become 0.
                    view.Change([=](pelk::ViewSettings& v) { v.*member = v.*member != unset ? unset : set; });
                },
            .isChecked = [&view, member, unset] { return view.Settings().*member != unset; },
            .help = Text(value.menuHelp),
        });
    }
}
