#include "ui/features/distinct_solutions.h"

#include <cstdint>
#include <functional>

#include <QEvent>
#include <QFileInfo>
#include <QHelpEvent>
#include <QObject>
#include <QStringDecoder>
#include <QToolTip>

#include "model/errors.h"
#include "model/figure_classes.h"
#include "model/figure_obstacle.h"
#include "model/figure_solution_list.h"
#include "model/solution_classes.h"
#include "model/solution_list.h"
#include "render/widget_window.h"
#include "ui/features/solution_class_text.h"
#include "ui/features/view_preferences.h"
#include "ui/form/readable_figures.h"
#include "ui/picture/picture_controller.h"

namespace {

// Keeps the classes of the list shown and answers the picture's tooltip.
class DistinctSolutions : public QObject {
public:
    explicit DistinctSolutions(PictureController& picture) : QObject(&picture), picture_(picture) {
        // The status line is the user's choice between runs, off at first so the picture is as
        // it was. A list's first frame is drawn before its classes are found: drawn again then.
        // Unless the user has chosen, a figure's list shows it: which figure, and where in it.
        connect(&picture, &PictureController::listShown, this, [this] {
            FindClasses();
            const bool figure = pelk::SolutionList && ReadableFigures(*pelk::SolutionList) != nullptr;
            ShowStatusLine(RememberedStatusLine().value_or(figure), false);
            if (figure && ReadableFigures(*pelk::SolutionList)->Count() == 0) picture_.ShowNotice(NoFillingText(check_));
        });
        if (RememberedStatusLine().value_or(false)) ShowStatusLine(true, false);
        picture.Picture().installEventFilter(this);
    }

    // The line to go to from the one shown; the line shown itself at either end.
    std::int32_t Next() const { return classes_.NextFirstLine(Shown()); }
    std::int32_t Previous() const { return classes_.PreviousFirstLine(Shown()); }

    // The list, the line's place in it and its solution, as the tooltip and the status line say.
    QString Text(std::int32_t line) const {
        if (!picture_.Active() || !pelk::SolutionList) return {};
        const pelk::FigureSolutionList* figures = ReadableFigures(*pelk::SolutionList);
        const QString name = ListName(figures);
        if (figures != nullptr && figures->Count() == 0) return name + QStringLiteral(" · ") + NoFillingText(check_);
        return SolutionClassText(name, pelk::SolutionList->SolutionCount(), classes_, line);
    }

    bool StatusLineShown() const { return statusLine_; }
    // remember: the user's own choice, kept between runs.
    void ShowStatusLine(bool on, bool remember) {
        if (remember) RememberStatusLine(on);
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
        check_ = {};
        if (!pelk::SolutionList) return;
        if (const pelk::FigureSolutionList* figures = ReadableFigures(*pelk::SolutionList)) {
            classes_ = pelk::ClassifyFigureSolutions(*figures);
            const auto& cells = figures->GetFigure().cells;
            if (figures->Count() == 0) check_ = pelk::CheckFillable({cells.begin(), cells.end()});
        } else
            classes_ = pelk::ClassifySolutions(pelk::SolutionList->Lines());
    }

    // A figure goes by its name, which its list carries; a list by its file's name.
    QString ListName(const pelk::FigureSolutionList* figures) const {
        if (figures != nullptr && !figures->Name().empty()) return TextOfBytes(figures->Name());
        return QFileInfo(picture_.ListFileName()).fileName();
    }

    // A name written in a file: UTF-8 where it is valid, else Latin-1 byte for byte.
    static QString TextOfBytes(const std::string& bytes) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        if (utf8.hasError()) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
        return text;
    }

    PictureController& picture_;
    pelk::SolutionClasses classes_;
    pelk::FillCheck check_;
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
                            .run = [distinct] { distinct->ShowStatusLine(!distinct->StatusLineShown(), true); },
                            .isChecked = [distinct] { return distinct->StatusLineShown(); },
                            .help = QStringLiteral("Viser listen, linjen og løsningen nederst i billedet")});
    picture.Commands().AddMouseHelp(
        QStringLiteral("Hold musen over billedet"),
        QStringLiteral("Hvilken af listens forskellige løsninger linjen er, og hvilke linjer er den samme"));
}
