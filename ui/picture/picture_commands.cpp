/*
 * Keeps one list of registered commands and serves menu, shortcuts and keys from it. Add stores
 * each command, with a QAction where it has a text or shortcut; triggered actions and matched keys
 * both end in Run, which checks MayRun, emits commandStarting and then calls the handler. Key
 * lookups go through the entries in the order they were added, so that order decides between
 * commands sharing a key. The menu is built once, on the first call of Menu, and later calls only
 * refresh its items, so commands must be added before then.
 */
#include "ui/picture/picture_commands.h"

#include <algorithm>
#include <map>
#include <utility>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include "ui/form/error_report.h"

QString KeyText(const QKeySequence& keys) { return keys.toString(QKeySequence::NativeText); }

namespace {

// The keypad's keys act as the main keyboard's; Shift is part of the key on symbols such as '+'.
bool SameKey(QKeyCombination pressed, QKeyCombination registered) {
    if (pressed.key() != registered.key()) return false;
    Qt::KeyboardModifiers modifiers = pressed.keyboardModifiers() & ~Qt::KeypadModifier;
    // Keys below A (digits, space, punctuation) or between Z and Escape count as symbols.
    // Ctrl+Shift+'+' thus matches a registered Ctrl+'+', while Shift+A does not match A. A
    // registered Shift is still required.
    const bool symbol = pressed.key() < Qt::Key_A || (pressed.key() > Qt::Key_Z && pressed.key() < Qt::Key_Escape);
    if (symbol && !(registered.keyboardModifiers() & Qt::ShiftModifier)) modifiers &= ~Qt::ShiftModifier;
    return modifiers == registered.keyboardModifiers();
}

QString KeysText(const PictureCommand& command) {
    QStringList names;
    if (!command.shortcut.isEmpty()) names << KeyText(command.shortcut);
    for (QKeyCombination key : command.keys + command.windowKeys) names << KeyText(QKeySequence(key));
    return names.join(QStringLiteral(", "));
}

// The item's text, and beside it the key of a command that has no shortcut: the key belongs to
// the focused picture or the window.
QString MenuText(const PictureCommand& command, const QString& text) {
    if (!command.shortcut.isEmpty()) return text;
    const QList<QKeyCombination> keys = command.keys + command.windowKeys;
    // QMenu sets what follows a tab in its shortcut column, so the key is shown there without
    // becoming a shortcut.
    return keys.isEmpty() ? text : text + QLatin1Char('\t') + KeyText(QKeySequence(keys.first()));
}

}  // namespace

PictureCommands::PictureCommands(QWidget& window, std::function<bool()> active)
    : QObject(&window), window_(window), active_(std::move(active)) {
    window_.installEventFilter(this);
}

// The menu's parent is the window, not this object, so it is deleted here; null if it was never
// built.
PictureCommands::~PictureCommands() { delete menu_; }

void PictureCommands::Add(PictureCommand command) {
    const std::size_t index = entries_.size();
    QAction* action = nullptr;
    if (!command.text.isEmpty() || !command.shortcut.isEmpty()) {
        action = new QAction(command.text, this);
        if (!command.shortcut.isEmpty()) {
            action->setShortcut(command.shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
            // The shortcut works only because the action belongs to a widget of the window; the
            // menu may not exist yet.
            window_.addAction(action);
        } else {
            action->setText(MenuText(command, command.text));
        }
        action->setCheckable(static_cast<bool>(command.isChecked));
        // The index is captured, not a reference to the entry, since entries_ may move its
        // elements when a later Add makes it grow.
        connect(action, &QAction::triggered, this, [this, index] { Run(entries_[index]); });
    }
    entries_.push_back({std::move(command), action});
}

void PictureCommands::AddMouseHelp(const QString& input, const QString& effect) { mouseHelp_ << HelpRow{input, effect}; }

bool PictureCommands::MayRun(const Entry& entry) const {
    return active_() && (!entry.command.isEnabled || entry.command.isEnabled());
}

void PictureCommands::Run(const Entry& entry) {
    // Asked again although the menu greys its items, because BuildMenu enables every action once
    // the menu hides and a shortcut then comes straight here.
    if (!MayRun(entry) || !entry.command.run) return;
    emit commandStarting();
    RunReported(entry.command.run);
}

bool PictureCommands::RunKey(const QKeyEvent& event, QList<QKeyCombination> PictureCommand::*keys) {
    for (const Entry& entry : entries_) {
        for (QKeyCombination key : entry.command.*keys) {
            // A command that may not run does not end the search, so a later one with the same key
            // gets its turn.
            if (!SameKey(event.keyCombination(), key) || !MayRun(entry)) continue;
            Run(entry);
            return true;
        }
    }
    return false;
}

bool PictureCommands::HandleKey(const QKeyEvent& event) { return RunKey(event, &PictureCommand::keys); }

bool PictureCommands::eventFilter(QObject* watched, QEvent* event) {
    // The window sees a key press of a child only when that child left it unaccepted, which is
    // what lets controls go first.
    if (watched != &window_) return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken as a key instead of a shortcut, so that it comes back here as a key press.
        const auto& key = static_cast<const QKeyEvent&>(*event);
        for (const Entry& entry : entries_)
            for (QKeyCombination windowKey : entry.command.windowKeys)
                if (windowKey.keyboardModifiers() != Qt::NoModifier && SameKey(key.keyCombination(), windowKey) &&
                    MayRun(entry)) {
                    event->accept();
                    return true;
                }
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    return RunKey(static_cast<const QKeyEvent&>(*event), &PictureCommand::windowKeys);
}

QMenu& PictureCommands::Menu() {
    if (menu_ == nullptr) BuildMenu();
    for (const Entry& entry : entries_) {
        if (entry.action == nullptr || entry.command.text.isEmpty()) continue;
        entry.action->setEnabled(MayRun(entry));
        if (entry.command.isShown) entry.action->setVisible(entry.command.isShown());
        if (entry.command.currentText) entry.action->setText(MenuText(entry.command, entry.command.currentText()));
        if (entry.command.isChecked) entry.action->setChecked(entry.command.isChecked());
    }
    // A submenu, and the line before a section, only where an item of theirs is shown.
    bool sectionShown = false;
    for (QAction* action : menu_->actions()) {
        // A submenu's visibility is settled before it is counted as an item of its section. A
        // separator shows only if the section above it had a visible item: with the middle one of
        // three sections hidden, the first separator shows and the second does not, leaving one
        // line.
        if (const QMenu* submenu = action->menu()) {
            const QList<QAction*> items = submenu->actions();
            action->setVisible(std::any_of(items.begin(), items.end(), [](const QAction* item) { return item->isVisible(); }));
        }
        if (action->isSeparator()) {
            action->setVisible(sectionShown);
            sectionShown = false;
        } else if (action->isVisible()) {
            sectionShown = true;
        }
    }
    return *menu_;
}

void PictureCommands::BuildMenu() {
    menu_ = new QMenu(&window_);
    // A greyed item's shortcut would otherwise stay dead after the menu has closed.
    connect(menu_, &QMenu::aboutToHide, this, [this] {
        for (const Entry& entry : entries_)
            if (entry.action != nullptr) entry.action->setEnabled(true);
    });
    // The map sorts by the enum's value, which gives the section order; within a section, items
    // keep the order they were added.
    std::map<MenuSection, std::vector<const Entry*>> sections;
    for (const Entry& entry : entries_)
        if (!entry.command.text.isEmpty()) sections[entry.command.section].push_back(&entry);
    for (const auto& [section, items] : sections) {
        if (!menu_->isEmpty()) menu_->addSeparator();
        std::map<QString, QMenu*> submenus;
        for (const Entry* entry : items) {
            const QString& name = entry->command.submenu;
            if (name.isEmpty()) {
                menu_->addAction(entry->action);
                continue;
            }
            // A new name yields a null pointer here, so the submenu is created at its first item's
            // place and reused after that. The map is made anew for each section, so the same name
            // in two sections gives two submenus.
            QMenu*& submenu = submenus[name];
            if (submenu == nullptr) submenu = menu_->addMenu(name);
            submenu->addAction(entry->action);
        }
    }
}

QList<HelpRow> PictureCommands::HelpRows() const {
    QList<HelpRow> rows = mouseHelp_;
    for (const Entry& entry : entries_) {
        const QString keys = KeysText(entry.command);
        // A command reachable only through the menu gets no row.
        if (keys.isEmpty()) continue;
        QString effect = entry.command.help.isEmpty() ? entry.command.text : entry.command.help;
        effect.remove(QChar(0x2026));  // the ellipsis of a menu item that opens a dialog
        if (!entry.command.submenu.isEmpty()) effect = entry.command.submenu + QStringLiteral(": ") + effect;
        rows << HelpRow{keys, effect};
    }
    return rows;
}
