#pragma once
// The one place where the viewer's keys and menu items are registered. Each feature adds its
// commands here once; the picture's key handling, the window's own keys, the context menu, the
// window-wide shortcuts and the about box's table are all made from what is registered.
#include <functional>
#include <vector>

#include <QKeyCombination>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

// Where an item stands in the context menu: the sections in this order, a line between two.
enum class MenuSection {
    List,      // which list is shown
    Figure,    // a figure being made
    Lines,     // which line of it
    View,      // how the picture is looked at
    Assembly,  // steps, playback, exploded view, hidden pieces
    Picture,   // the picture as an image
    Window,
    Help,
};

struct PictureCommand {
    QString text{};                   // the menu item's text; empty: no menu item, keys only
    MenuSection section = MenuSection::View;
    QString submenu{};                // when set, the item goes into this submenu of its section
    QKeySequence shortcut{};          // anywhere in the window while a list is shown (Ctrl+O);
                                      // a text field keeps its own keys (Ctrl+C copies its text)
    QList<QKeyCombination> keys{};    // single keys, only while the picture has the focus
    // Single keys anywhere in the window that no control took, the picture included (Esc). One
    // that may run goes before a shortcut of the same key (Ctrl+S saves a figure being made).
    QList<QKeyCombination> windowKeys{};
    std::function<void()> run{};      // reported like every handler: an error shows its box
    std::function<bool()> isChecked{};// makes the item checkable; asked when the menu opens
    std::function<bool()> isEnabled{};// false: the item is greyed and its keys pass on
    QString help{};                   // what the about box says it does; the text when empty
    std::function<QString()> currentText{};  // when set, the item's text as the menu opens
    std::function<bool()> isShown{};  // false: no menu item while the menu is open
};

// A line of the about box's table: a mouse action or a key, and what it does.
struct HelpRow {
    QString input;
    QString effect;
};

class PictureCommands : public QObject {
    Q_OBJECT
public:
    // window carries the shortcuts; active says whether the viewer shows a list: before that,
    // shortcuts, keys and the menu do nothing.
    PictureCommands(QWidget& window, std::function<bool()> active);
    ~PictureCommands() override;

    void Add(PictureCommand command);
    // A mouse action for the about box (the mouse is handled where the picture is).
    void AddMouseHelp(const QString& input, const QString& effect);

    // Runs the command that a single key on the focused picture stands for: false when none
    // is registered for it or the viewer shows no list, so the key goes on as usual.
    bool HandleKey(const QKeyEvent& event);

    // The context menu, brought up to date (checks, greyed items); built on first use, so
    // every feature has registered its items by then.
    QMenu& Menu();

    // Mouse actions first, then every key and shortcut in the order they were registered.
    QList<HelpRow> HelpRows() const;

protected:
    // The window's own keys: what no control of it took.
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Before any command runs, from a key, a shortcut or the menu: what runs on its own (a playing
    // assembly, say) stops here.
    void commandStarting();

private:
    struct Entry {
        PictureCommand command;
        QAction* action = nullptr;  // the menu item, or the shortcut of a command without one
    };

    bool MayRun(const Entry& entry) const;
    void Run(const Entry& entry);
    // Runs the command registered for the key pressed among keys of that kind; false when none may.
    bool RunKey(const QKeyEvent& event, QList<QKeyCombination> PictureCommand::*keys);
    void BuildMenu();

    QWidget& window_;
    std::function<bool()> active_;
    std::vector<Entry> entries_;
    QList<HelpRow> mouseHelp_;
    QMenu* menu_ = nullptr;
};

// How a key reads in menus and in the about box ("Ctrl+O", "Page Up").
QString KeyText(const QKeySequence& keys);
