#include "ui/features/distinct_solutions.h"

#include <cstdint>

#include <QEvent>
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
#include "ui/picture/picture_controller.h"

namespace {

// Keeps the classes of the list shown and answers the picture's tooltip.
class DistinctSolutions : public QObject {
public:
    explicit DistinctSolutions(PictureController& picture) : QObject(&picture), picture_(picture) {
        connect(&picture, &PictureController::listShown, this, [this] { FindClasses(); });
        picture.Picture().installEventFilter(this);
    }

    // The line to go to from the one shown; the line shown itself at either end.
    std::int32_t Next() const { return classes_.NextFirstLine(Shown()); }
    std::int32_t Previous() const { return classes_.PreviousFirstLine(Shown()); }

    void GoTo(std::int32_t line) {
        if (line != Shown()) picture_.GoToLine(line);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !picture_.Active()) return QObject::eventFilter(watched, event);
        auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), SolutionClassText(classes_, Shown()), &picture_.Picture());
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
};

}  // namespace

void AddDistinctSolutions(PictureController& picture) {
    auto* distinct = new DistinctSolutions(picture);
    picture.Commands().Add({.text = QStringLiteral("Næste forskellige løsning"),
                            .section = MenuSection::Lines,
                            .keys = {Qt::Key_N},
                            .run = [distinct] { distinct->GoTo(distinct->Next()); },
                            .help = QStringLiteral("Næste løsning, der ikke blot er en tidligere drejet eller spejlet")});
    picture.Commands().Add({.text = QStringLiteral("Forrige forskellige løsning"),
                            .section = MenuSection::Lines,
                            .keys = {Qt::Key_P},
                            .run = [distinct] { distinct->GoTo(distinct->Previous()); },
                            .help = QStringLiteral("Forrige løsning, der ikke blot er en tidligere drejet eller spejlet")});
    picture.Commands().AddMouseHelp(
        QStringLiteral("Hold musen over billedet"),
        QStringLiteral("Hvilken af listens forskellige løsninger linjen er, og hvilke linjer er den samme"));
}
