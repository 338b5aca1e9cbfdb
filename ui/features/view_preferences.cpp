/*
 * Keeps view choices in the user's settings between runs. RememberViewPreferences loads the stored
 * toggles into the view once, then listens to its Changed signal and writes when one of them
 * differs. The speed and the status line are read and written directly, each call opening the
 * store for itself.
 */
#include "ui/features/view_preferences.h"

#include <array>
#include <cstddef>

#include <QSettings>

#include "render/assembly_playback.h"
#include "render/view_options_table.h"
#include "ui/picture/view_state.h"

namespace {

constexpr auto SecondsPerPieceKey = "view/secondsPerPiece";
constexpr auto StatusLineKey = "view/statusLine";

// The user's own settings file (under XDG_CONFIG_HOME on Linux), named for the program.
QSettings Store() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "pelk", "Pelk_dovur"); }

// A toggle without a settings key is never read from the store or written to it.
bool Remembered(const pelk::ViewToggle& toggle) { return !toggle.settingKey.empty(); }
QString SettingKey(const pelk::ViewToggle& toggle) {
    // The length is passed along because a string view need not end in a zero byte.
    return QString::fromUtf8(toggle.settingKey.data(), static_cast<qsizetype>(toggle.settingKey.size()));
}

}  // namespace

double RememberedSecondsPerPiece() {
    return Store().value(SecondsPerPieceKey, pelk::ArrivalSeconds).toDouble();
}

void RememberSecondsPerPiece(double seconds) { Store().setValue(SecondsPerPieceKey, seconds); }

std::optional<bool> RememberedStatusLine() {
    const QVariant stored = Store().value(StatusLineKey);
    // An invalid value means the key is absent. Returning nothing lets the caller tell "never
    // chosen" from a stored "off".
    if (!stored.isValid()) return std::nullopt;
    return stored.toBool();
}

void RememberStatusLine(bool shown) { Store().setValue(StatusLineKey, shown); }

void RememberViewPreferences(ViewState& view) {
    // What is stored of each toggle the viewer remembers; the others keep their defaults here.
    std::array<bool, pelk::ViewToggles.size()> stored{};
    {
        const QSettings store = Store();
        for (std::size_t k = 0; k < stored.size(); ++k) {
            const pelk::ViewToggle& toggle = pelk::ViewToggles[k];
            stored[k] = pelk::DefaultOf(toggle);
            // The toggle's default is the fallback, so a key not yet stored leaves it as it was.
            if (Remembered(toggle)) stored[k] = store.value(SettingKey(toggle), stored[k]).toBool();
        }
    }
    // Applied in one change, and before the handler below is connected, so loading the values does
    // not write them back.
    view.Change([&](pelk::ViewSettings& settings) {
        for (std::size_t k = 0; k < stored.size(); ++k)
            if (Remembered(pelk::ViewToggles[k])) settings.*pelk::ViewToggles[k].member = stored[k];
    });
    // The store is touched only when one of them changes, so a playing assembly's frames cost no
    // settings work.
    QObject::connect(&view, &ViewState::Changed, &view, [&view, stored]() mutable {
        const pelk::ViewSettings& settings = view.Settings();
        bool changed = false;
        for (std::size_t k = 0; k < stored.size(); ++k) {
            const pelk::ViewToggle& toggle = pelk::ViewToggles[k];
            if (!Remembered(toggle) || settings.*toggle.member == stored[k]) continue;
            // The handler owns its copy of stored, which holds what the store was last given.
            // Updating it here keeps the next Changed from writing the same choice again.
            stored[k] = settings.*toggle.member;
            changed = true;
        }
        if (!changed) return;
        QSettings store = Store();
        // One changed toggle writes all the remembered ones, so their keys in the store agree with
        // the view afterwards.
        for (std::size_t k = 0; k < stored.size(); ++k)
            if (Remembered(pelk::ViewToggles[k])) store.setValue(SettingKey(pelk::ViewToggles[k]), stored[k]);
    });
}
