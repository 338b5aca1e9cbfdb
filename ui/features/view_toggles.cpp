#include "ui/features/view_toggles.h"

#include <algorithm>
#include <vector>

#include "render/view_options_table.h"
#include "ui/picture/picture_commands.h"
#include "ui/picture/view_state.h"

namespace {

QString Text(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

void AddViewToggles(PictureCommands& commands, ViewState& view, std::function<void()> beforeChange) {
    std::vector<const pelk::ViewToggle*> inMenu;
    for (const pelk::ViewToggle& toggle : pelk::ViewToggles)
        if (!toggle.menuText.empty()) inMenu.push_back(&toggle);
    std::stable_sort(inMenu.begin(), inMenu.end(),
                     [](const pelk::ViewToggle* a, const pelk::ViewToggle* b) { return a->menuKey < b->menuKey; });
    for (const pelk::ViewToggle* toggle : inMenu) {
        const auto member = toggle->member;
        QList<QKeyCombination> keys;
        // Qt's codes of the letter keys are the upper-case letters' own.
        if (toggle->menuKey != 0) keys.append(QKeyCombination(static_cast<Qt::Key>(toggle->menuKey)));
        commands.Add({
            .text = Text(toggle->menuText),
            .section = MenuSection::View,
            .keys = keys,
            .run =
                [&view, beforeChange, member] {
                    beforeChange();
                    view.Change([member](pelk::ViewSettings& v) { v.*member = !(v.*member); });
                },
            .isChecked = [&view, member] { return view.Settings().*member; },
            .help = Text(toggle->menuHelp),
        });
    }
}
