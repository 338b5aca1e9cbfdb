#include "ui/features/view_preferences.h"

#include <QSettings>

#include "render/assembly_playback.h"
#include "ui/picture/view_state.h"

namespace {

constexpr auto TurnAboutCentreKey = "view/turnAboutCentre";
constexpr auto LightFromViewerKey = "view/lightFromViewer";
constexpr auto EdgesKey = "view/edges";
constexpr auto SecondsPerPieceKey = "view/secondsPerPiece";
constexpr auto StatusLineKey = "view/statusLine";

// The user's own settings file (under XDG_CONFIG_HOME on Linux), named for the program.
QSettings Store() { return QSettings(QSettings::NativeFormat, QSettings::UserScope, "pelk", "Pelk_dovur"); }

}  // namespace

double RememberedSecondsPerPiece() {
    return Store().value(SecondsPerPieceKey, pelk::ArrivalSeconds).toDouble();
}

void RememberSecondsPerPiece(double seconds) { Store().setValue(SecondsPerPieceKey, seconds); }

std::optional<bool> RememberedStatusLine() {
    const QVariant stored = Store().value(StatusLineKey);
    if (!stored.isValid()) return std::nullopt;
    return stored.toBool();
}

void RememberStatusLine(bool shown) { Store().setValue(StatusLineKey, shown); }

void RememberViewPreferences(ViewState& view) {
    bool centre = false, light = false, edges = false;
    {
        const QSettings store = Store();
        centre = store.value(TurnAboutCentreKey, false).toBool();
        light = store.value(LightFromViewerKey, false).toBool();
        edges = store.value(EdgesKey, false).toBool();
    }
    view.Change([&](pelk::ViewSettings& settings) {
        settings.turnAboutCentre = centre;
        settings.lightFromViewer = light;
        settings.edges = edges;
    });
    // The store is touched only when one of the two changes, so a playing assembly's frames cost
    // no settings work.
    QObject::connect(&view, &ViewState::Changed, &view, [&view, centre, light, edges]() mutable {
        const pelk::ViewSettings& settings = view.Settings();
        if (settings.turnAboutCentre == centre && settings.lightFromViewer == light && settings.edges == edges) return;
        centre = settings.turnAboutCentre;
        light = settings.lightFromViewer;
        edges = settings.edges;
        QSettings store = Store();
        store.setValue(TurnAboutCentreKey, centre);
        store.setValue(LightFromViewerKey, light);
        store.setValue(EdgesKey, edges);
    });
}
