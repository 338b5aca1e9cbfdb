#pragma once
// "Importér figurer…": figure files of the formats the viewer reads, each figure written into the
// user's figures folder as a .soma file of its own, and one box that says what came of it.
#include <QString>
#include <QStringList>

struct ImportSummary {
    int read = 0;            // figures written into the folder
    QStringList written;     // their files
    QStringList skipped;     // "FILE: id: why", one per figure or file not taken
    QStringList wrong;       // "FILE:LINE: id: what", one per wrong given solution
};

// Reads every file and writes each figure of 27 cubes into folder (made when missing) as
// ID.soma, its first line a comment with its name; a name already taken gets "-2", "-3"… and
// no file is written over.
ImportSummary ImportFigures(const QStringList& files, const QString& folder);

// What the box says.
QString ImportSummaryText(const ImportSummary& summary, const QString& folder);
