/*
 * Collects the phrases that apply in a fixed order, stance before held before blocked, and leaves
 * the separators to the join, so no phrase gives an empty string.
 */
#include "ui/features/build_step_note.h"

#include <QStringList>

#include "model/build_order.h"

QString BuildStepNote(const pelk::StepDemand& demand) {
    QStringList parts;
    const std::string_view advice = pelk::StanceAdvice(demand.stance);
    if (!advice.empty()) parts << QString::fromUtf8(advice.data(), static_cast<qsizetype>(advice.size()));
    if (demand.held) parts << QStringLiteral("trin %1: hold brikken oppe").arg(demand.step);
    if (demand.blocked) parts << QStringLiteral("trin %1: brikken kan ikke sænkes ned ovenfra").arg(demand.step);
    return parts.join(QStringLiteral(" · "));
}
