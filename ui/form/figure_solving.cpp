#include "ui/form/figure_solving.h"

#include <future>
#include <stop_token>

#include <QCoreApplication>
#include <QProgressDialog>

#include "model/figure_solution_list.h"
#include "model/figure_solver.h"

std::optional<std::string> SolveFigureShowingProgress(const pelk::Figure& figure, const std::string& name, QWidget* parent,
                                                      std::chrono::milliseconds showAfter) {
    std::stop_source stop;
    // The figure is copied: the search may outlive this call's caller only until get() below.
    std::future<std::string> solving =
        std::async(std::launch::async, [figure, name, token = stop.get_token()] {
            return pelk::FormatFigureSolutionList(figure, pelk::SolveFigure(figure, token), name);
        });
    if (solving.wait_for(showAfter) != std::future_status::ready) {
        // Modal, so that nothing else in the program can be done while it waits; a busy bar, as
        // the search cannot say how far it has come.
        QProgressDialog progress(QStringLiteral("Løser figuren…"), QStringLiteral("Annuller"), 0, 0, parent);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        QObject::connect(&progress, &QProgressDialog::canceled, [&stop] { stop.request_stop(); });
        progress.show();
        while (solving.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    try {
        return solving.get();
    } catch (const pelk::FigureSolveStopped&) {
        return std::nullopt;
    }
}
