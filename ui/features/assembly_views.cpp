#include "ui/features/assembly_views.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>

#include "model/errors.h"
#include "model/solution_list.h"
#include "model/tables.h"
#include "render/legend_drawing.h"
#include "render/solution_drawing.h"
#include "render/widget_window.h"
#include "ui/features/assembly_player.h"
#include "ui/features/build_step_note.h"
#include "ui/features/view_preferences.h"
#include "ui/features/view_toggles.h"
#include "ui/picture/picture_controller.h"
#include "ui/picture/view_state.h"

namespace {

// Every piece hidden: the seven bits of ViewSettings::hidden.
constexpr std::uint8_t AllPiecesHidden = (1u << pelk::PieceCount) - 1;

// Stops a playing assembly at any key on the picture but the two that play and stop it, before
// the key does what it does.
class KeyStops : public QObject {
public:
    KeyStops(AssemblyPlayer& player, QObject* parent) : QObject(parent), player_(player) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && player_.Playing()) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                                      key == Qt::Key_Meta || key == Qt::Key_AltGr;
            if (key != Qt::Key_Space && key != Qt::Key_Escape && !modifierOnly) player_.Stop();
        }
        return false;
    }

private:
    AssemblyPlayer& player_;
};

}  // namespace

void AddAssemblyViews(PictureController& picture) {
    ViewState& view = picture.View();
    RememberViewPreferences(view);

    auto* player = new AssemblyPlayer(view, &picture);
    picture.Picture().installEventFilter(new KeyStops(*player, player));
    // Turning the cube or going to another line stops it too.
    for (auto changed : {&PictureController::angleXChanged, &PictureController::angleYChanged,
                         &PictureController::angleZChanged, &PictureController::lineChanged})
        QObject::connect(&picture, changed, player, &AssemblyPlayer::Stop);
    QObject::connect(&view, &ViewState::Resetting, player, &AssemblyPlayer::Stop);

    // Every change here starts by stopping a playing assembly, so it acts on a whole step.
    auto change = [player, &view](std::function<void(pelk::ViewSettings&)> edit) {
        return [player, &view, edit] {
            player->Stop();
            view.Change(edit);
        };
    };
    auto setting = [&view] { return view.Settings(); };

    PictureCommands& commands = picture.Commands();
    for (int k = 1; k <= pelk::PieceCount; ++k)
        commands.Add({
            .text = k == 1 ? QStringLiteral("1 brik") : QStringLiteral("%1 brikker").arg(k),
            .section = MenuSection::Assembly,
            .submenu = QStringLiteral("Samling"),
            .keys = {QKeyCombination(static_cast<Qt::Key>(Qt::Key_0 + k))},
            .run = change([k](pelk::ViewSettings& v) {
                v.step = k;
                v.arriving = 1.0f;
            }),
            .isChecked = [player, setting, k] { return !player->Playing() && setting().step == k; },
            .help = k == 1 ? QStringLiteral("Viser kun den første brik i samlingen")
                           : QStringLiteral("Viser de første %1 brikker i samlingen").arg(k),
        });

    commands.Add({
        .text = QStringLiteral("Afspil samling"),
        .section = MenuSection::Assembly,
        .keys = {QKeyCombination(Qt::Key_Space)},
        .run =
            [&picture, player] {
                // Opening the menu stops the playing too; hooked here, once every item is in it.
                QObject::connect(&picture.Commands().Menu(), &QMenu::aboutToShow, player, &AssemblyPlayer::Stop,
                                 Qt::UniqueConnection);
                if (player->Playing()) return player->Pause();
                if (player->Paused()) return player->Resume();
                const QScreen* screen = picture.Picture().screen();
                player->Start(screen ? screen->refreshRate() : 0.0);
            },
        .help = QStringLiteral("Afspiller samlingen fra en tom terning, brik for brik; under afspilningen holder "
                               "mellemrum pause og fortsætter"),
    });
    commands.Add({
        .keys = {QKeyCombination(Qt::Key_Escape)},
        .run = [player] { player->Stop(); },
        .isEnabled = [player] { return player->Playing() || player->Paused(); },
        .help = QStringLiteral("Stopper afspilningen af samlingen"),
    });
    // One piece more or less by hand, without playing; on the keys beside M on Danish and US
    // keyboards alike.
    commands.Add({
        .text = QStringLiteral("Næste brik"),
        .section = MenuSection::Assembly,
        .keys = {QKeyCombination(Qt::Key_Period)},
        .run = change([](pelk::ViewSettings& v) {
            v.step = std::min(v.step + 1, pelk::PieceCount);
            v.arriving = 1.0f;
        }),
        .isEnabled = [player, setting] { return player->Playing() || player->Paused() || setting().step < pelk::PieceCount; },
        .help = QStringLiteral("Sætter den næste brik i samlingen"),
    });
    commands.Add({
        .text = QStringLiteral("Forrige brik"),
        .section = MenuSection::Assembly,
        .keys = {QKeyCombination(Qt::Key_Comma)},
        .run = change([](pelk::ViewSettings& v) {
            v.step = std::max(v.step - 1, 0);
            v.arriving = 1.0f;
        }),
        .isEnabled = [player, setting] { return player->Playing() || player->Paused() || setting().step > 0; },
        .help = QStringLiteral("Tager den sidst satte brik ud af samlingen igen"),
    });
    player->SetSecondsPerPiece(RememberedSecondsPerPiece());
    auto speed = [player](double factor) {
        return [player, factor] {
            player->SetSecondsPerPiece(player->SecondsPerPiece() * factor);
            RememberSecondsPerPiece(player->SecondsPerPiece());
        };
    };
    commands.Add({
        .text = QStringLiteral("Langsommere afspilning"),
        .section = MenuSection::Assembly,
        .submenu = QStringLiteral("Afspilningens fart"),
        .run = speed(2.0),
        .isEnabled = [player] { return player->SecondsPerPiece() < AssemblyPlayer::SlowestSecondsPerPiece; },
        .help = QStringLiteral("Hver brik bruger dobbelt så lang tid (højst 1,6 sekund)"),
    });
    commands.Add({
        .text = QStringLiteral("Hurtigere afspilning"),
        .section = MenuSection::Assembly,
        .submenu = QStringLiteral("Afspilningens fart"),
        .run = speed(0.5),
        .isEnabled = [player] { return player->SecondsPerPiece() > AssemblyPlayer::FastestSecondsPerPiece; },
        .help = QStringLiteral("Hver brik bruger halvt så lang tid (mindst 0,2 sekund)"),
    });
    // Every speed the two items above can reach, the one in use checked.
    for (double seconds = AssemblyPlayer::SlowestSecondsPerPiece; seconds >= AssemblyPlayer::FastestSecondsPerPiece;
         seconds /= 2.0) {
        commands.Add({
            .text = QStringLiteral("%1 sekund pr. brik").arg(QString::number(seconds, 'f', 1).replace('.', ',')),
            .section = MenuSection::Assembly,
            .submenu = QStringLiteral("Afspilningens fart"),
            .run =
                [player, seconds] {
                    player->SetSecondsPerPiece(seconds);
                    RememberSecondsPerPiece(player->SecondsPerPiece());
                },
            .isChecked = [player, seconds] { return std::abs(player->SecondsPerPiece() - seconds) < 1e-9; },
        });
    }
    AddViewValueItems(commands, view, MenuSection::Assembly, [player] { player->Stop(); });
    commands.Add({
        .text = QStringLiteral("Vis alle brikker"),
        .section = MenuSection::Assembly,
        .run = change([](pelk::ViewSettings& v) {
            v.hidden = 0;
            v.step = pelk::PieceCount;
            v.arriving = 1.0f;
        }),
        .isEnabled = [player, setting] {
            return player->Playing() || setting().hidden != 0 || setting().step != pelk::PieceCount;
        },
        .help = QStringLiteral("Viser alle syv brikker igen"),
    });
    AddViewToggles(commands, view, [player] { player->Stop(); });

    // A press anywhere in the legend column is the legend's: on a piece it hides or shows it,
    // elsewhere it does nothing, and it never starts a turn or a reset.
    // A double-click's first press has already hidden or shown the piece; the second makes the
    // piece the only one shown, or, when it was so before the double-click, shows all again.
    picture.AddPressHandler([&picture, player, &view](QPointF position, bool doubleClick) {
        if (!picture.InLegendColumn(position)) return false;
        const QWidget& surface = picture.Picture();
        if (const auto piece = pelk::LegendPieceAtRow(position.y(), surface.width(), surface.height())) {
            player->Stop();
            const auto bit = static_cast<std::uint8_t>(1u << *piece);
            view.Change([bit, doubleClick](pelk::ViewSettings& v) {
                if (!doubleClick) {
                    v.hidden ^= bit;
                    return;
                }
                const auto alone = static_cast<std::uint8_t>(AllPiecesHidden & ~bit);
                v.hidden = static_cast<std::uint8_t>(v.hidden ^ bit) == alone ? 0 : alone;
            });
        }
        return true;
    });
    // While the steps are shown, a figure built lying down or upside down says so, and a step
    // whose piece must be held up says which. Nothing is said of the whole figure on its bottom.
    picture.SetStepNote([&picture](int line) -> QString {
        const pelk::ViewSettings& settings = picture.View().Settings();
        if (!picture.Active() || !pelk::SolutionList || !pelk::StandsAsBuilt(settings)) return {};
        try {
            return BuildStepNote(pelk::StepDemandOf(pelk::BuildOfSolution(*pelk::SolutionList, line), settings));
        } catch (const pelk::PelkError&) {
            // The line's drawing has failed and said why; its step has nothing more to say.
            return {};
        }
    });

    commands.AddMouseHelp(QStringLiteral("Klik på en brik i søjlen til højre"),
                          QStringLiteral("Skjuler brikken i terningen, eller viser den igen"));
    commands.AddMouseHelp(QStringLiteral("Dobbeltklik på en brik i søjlen til højre"),
                          QStringLiteral("Viser kun den brik; et dobbeltklik mere viser alle igen"));
}
