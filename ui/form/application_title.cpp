/*
 * Reduces a program path to a short caption; the version without arguments feeds the running
 * program's own path through the same steps.
 */
#include "ui/form/application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

QString ApplicationTitleOf(const QString& programFileName) {
    QString title = QFileInfo(programFileName).fileName();
    const qsizetype point = title.indexOf(QLatin1Char('.'));
    // ".viewer" becomes an empty title.
    if (point >= 0) title.truncate(point);
    // The first letter keeps its case.
    if (title.size() > 1) title = title.left(1) + title.mid(1).toLower();
    return title;
}

QString ApplicationTitle() { return ApplicationTitleOf(QCoreApplication::applicationFilePath()); }
