// The window tests' own fixture keeps its promises: settings go to the test's folder and never to
// the user's, and a window made and destroyed leaves nothing behind for the next test.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QTest>

#include "model/solution_list.h"
#include "tests/support/viewer_fixture.h"
#include "ui/form/Pelk_alle.h"

using namespace pelk::test;

// Each private slot but cleanup() is run by Qt Test as a test of its own, on one object of this
// class, so whatever a test leaves in globals such as Form1 would be met by the next one.
class ViewerFixtureTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, also after a failed QVERIFY or QCOMPARE, which
    // returns from the test at once and would skip a call at its end.
    void cleanup() { DestroyWindow(); }

    void settingsAreKeptInTheTestsOwnFolder() {
        const QString home = QDir::homePath();
        const QString settingsFolder = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!settingsFolder.isEmpty());
        QVERIFY(!settingsFolder.startsWith(home + QStringLiteral("/.config")));
        // The two formats may resolve to different files, so each is written and checked by
        // itself.
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings settings(format, QSettings::UserScope, QStringLiteral("pelk"), QStringLiteral("Pelk_dovur"));
            settings.setValue(QStringLiteral("probe"), 1);
            // Forces the value out to disk; before that neither the status nor the file's
            // existence would tell anything.
            settings.sync();
            QCOMPARE(settings.status(), QSettings::NoError);
            QVERIFY2(QFileInfo(settings.fileName()).absoluteFilePath().startsWith(settingsFolder),
                     qPrintable(settings.fileName()));
            QVERIFY(QFileInfo::exists(settings.fileName()));
        }
    }

    void aDestroyedWindowLeavesNoListAndNoForm() {
        MakeWindow();
        QVERIFY(Form1 != nullptr);
        QCOMPARE(Start(WriteList(QStringLiteral("list.txt"), SolutionLines(2))).size(), 0);
        QVERIFY(pelk::SolutionList != nullptr);
        DestroyWindow();
        QVERIFY(Form1 == nullptr);
        QVERIFY(pelk::SolutionList == nullptr);
        QVERIFY(::GLContext.IsEmpty());
        DestroyWindow();  // twice is harmless
    }
};

// Supplies main() with an application object, which the widgets of the window need before they can
// be made.
QTEST_MAIN(ViewerFixtureTest)
#include "viewer_fixture_test.moc"
