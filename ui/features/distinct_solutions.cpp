#include "ui/features/distinct_solutions.h"

#include <cstdint>
#include <functional>

#include <QEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QObject>
#include <QToolTip>

#include "model/errors.h"
#include "model/figure_classes.h"
#include "model/figure_solution_list.h"
#include "model/solution_classes.h"
#include "model/solution_list.h"
#include "render/widget_window.h"
#include "ui/features/solution_class_text.h"
#include "ui/features/view_preferences.h"
#include "ui/picture/picture_controller.h"

namespace {

// Keeps the classes of the list shown and answers the picture's tooltip.
class DistinctSolutions : public QObject {
public:
    explicit DistinctSolutions(PictureController& picture) : QObject(&picture), picture_(picture) {
        // The status line is the user's choice between runs, off at first so the picture is as
        // it was. A list's first frame is drawn before its classes are found: drawn again then.
        connect(&picture, &PictureController::listShown, this, [this] {
            FindClasses();
            if (statusLine_) ShowStatusLine(true);
        });
        statusLine_ = RememberedStatusLine();
        if (statusLine_) ShowStatusLine(true);
        picture.Picture().installEventFilter(this);
    }

    // The line to go to from the one shown; the line shown itself at either end.
    std::int32_t Next() const { return classes_.NextFirstLine(Shown()); }
    std::int32_t Previous() const { return classes_.PreviousFirstLine(Shown()); }

    // The list, the line's place in it and its solution, as the tooltip and the status line say.
    QString Text(std::int32_t line) const {
        if (!picture_.Active()) return {};
        return SolutionClassText(QFileInfo(picture_.ListFileName()).fileName(),
                                 pelk::SolutionList ? pelk::SolutionList->SolutionCount() : 0, classes_, line);
    }

    bool StatusLineShown() const { return statusLine_; }
    void ShowStatusLine(bool on) {
        if (on != statusLine_) RememberStatusLine(on);
        statusLine_ = on;
        picture_.SetStatusLine(on ? std::function<QString(int)>([this](int line) { return Text(line); })
                                  : std::function<QString(int)>());
    }

    // At an end the picture says so instead of staying silent.
    void GoTo(std::int32_t line, const QString& atTheEnd) {
        if (line != Shown())
            picture_.GoToLine(line);
        else
            picture_.ShowNotice(atTheEnd);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !picture_.Active()) return QObject::eventFilter(watched, event);
        auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), Text(Shown()), &picture_.Picture());
        return true;
    }

private:
    std::int32_t Shown() const { return picture_.Line(); }



    // A figure list's fillings are classed by the figure's own symmetries, as pelk classes does.
    void FindClasses() {
        classes_ = {};
        if (!pelk::SolutionList) return;
        if (const pelk::FigureSolutionList* figures = FiguresOf(*pelk::SolutionList))
            classes_ = pelk::ClassifyFigureSolutions(*figures);
        else
            classes_ = pelk::ClassifySolutions(pelk::SolutionList->Lines());
    }

    // A figure list whose figure is refused has no classes: each line fails as it is shown.
    static const pelk::FigureSolutionList* FiguresOf(const pelk::StringList& list) {
        try {
            return list.Figures();
        } catch (const pelk::FigureError&) {
            return nullptr;
        }
    }

    PictureController& picture_;
    pelk::SolutionClasses classes_;
    bool statusLine_ = false;
};

}  // namespace

void AddDistinctSolutions(PictureController& picture) {
    auto* distinct = new DistinctSolutions(picture);
    picture.Commands().Add({.text = QStringLiteral("Næste forskellige løsning"),
                            .section = MenuSection::Lines,
                            .keys = {Qt::Key_N},
                            .run = [distinct] { distinct->GoTo(distinct->Next(), QStringLiteral("Sidste forskellige løsning")); },
                            .help = QStringLiteral("Næste løsning, der ikke blot er en tidligere drejet eller spejlet")});
    picture.Commands().Add({.text = QStringLiteral("Forrige forskellige løsning"),
                            .section = MenuSection::Lines,
                            .keys = {Qt::Key_P},
                            .run = [distinct] { distinct->GoTo(distinct->Previous(), QStringLiteral("Første forskellige løsning")); },
                            .help = QStringLiteral("Forrige løsning, der ikke blot er en tidligere drejet eller spejlet")});
    picture.Commands().Add({.text = QStringLiteral("Statuslinje"),
                            .section = MenuSection::View,
                            .run = [distinct] { distinct->ShowStatusLine(!distinct->StatusLineShown()); },
                            .isChecked = [distinct] { return distinct->StatusLineShown(); },
                            .help = QStringLiteral("Viser listen, linjen og løsningen nederst i billedet")});
    picture.Commands().AddMouseHelp(
        QStringLiteral("Hold musen over billedet"),
        QStringLiteral("Hvilken af listens forskellige løsninger linjen er, og hvilke linjer er den samme"));
}
