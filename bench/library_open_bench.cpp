// The figure library opened on 5,000 grown figures (bench/grow_figures.sh) with an empty cache and
// again with the cache filled: the time from asking for the dialog to its first frame painted, and
// how long the counts of every figure take to arrive. Runs under xvfb-run or with
// QT_QPA_PLATFORM=offscreen.
//   usage: library_open_bench [FIGURES]        default 5000
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ui/features/library_dialog.h"
#include "ui/features/library_folders.h"
#include "ui/features/library_model.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 5000;
    QTemporaryDir work;
    const std::string grow = "bash " PELK_BENCH_DIR "/grow_figures.sh '" + work.filePath("figures").toStdString() + "' " +
                             std::to_string(count);
    if (std::system(grow.c_str()) != 0) return 2;
    for (const char* round : {"empty cache", "cache filled"}) {
        QElapsedTimer clock;
        clock.start();
        LibraryDialog dialog(FigureFilesInFolders({work.filePath("figures")}), work.filePath("cache"));
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog)) return 2;
        QApplication::processEvents();
        const qint64 shown = clock.elapsed();
        // Scrolling: a page down at a time through the whole grid, each step painted.
        QElapsedTimer scroll;
        scroll.start();
        int steps = 0;
        for (int page = 0; page < 40; ++page, ++steps) {
            QTest::keyClick(&dialog.View(), Qt::Key_PageDown);
            dialog.View().viewport()->repaint();
        }
        const double perStep = static_cast<double>(scroll.elapsed()) / steps;
        while (!dialog.Figures().AllCounted()) QTest::qWait(20);
        std::printf("%s: %d figures shown in %lld ms, a page scrolled and painted in %.1f ms, all counted after %lld ms\n",
                    round, count, static_cast<long long>(shown), perStep, static_cast<long long>(clock.elapsed()));
    }
    return 0;
}
