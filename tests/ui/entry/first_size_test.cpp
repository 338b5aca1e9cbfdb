// The window as the program entry opens it, on a screen of twice the density that has fewer points
// than the first frame: the first size and place lie within the screen's available area, the start
// screen scrolls to its field and button, and the window tells the desktop its entry and icon.
// Run with QT_SCALE_FACTOR=2 on a 1600 x 1000 screen.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

#include "tests/support/viewer_fixture.h"
#include "ui/entry/viewer_window.h"
#include "ui/form/Pelk_alle.h"

using namespace pelk::test;

namespace {

// Where the widget lies in the scroll area's visible part.
QRect InViewport(QWidget& widget, QScrollArea& scroller) {
    return QRect(widget.mapTo(scroller.viewport(), QPoint(0, 0)), widget.size());
}

}  // namespace

class FirstSizeTest : public QObject, protected ViewerFixture {
    Q_OBJECT
private slots:
    void initTestCase() {
        // An icon theme of the test's own, holding the program's icon as installed.
        QVERIFY(QDir(folder_.path()).mkpath(QStringLiteral("icons/hicolor/48x48/apps")));
        QImage icon(48, 48, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        QVERIFY(icon.save(folder_.filePath(QStringLiteral("icons/hicolor/48x48/apps/dk.pelk.Pelk_dovur.png"))));
        QVERIFY(QFile::copy(QStringLiteral("/usr/share/icons/hicolor/index.theme"),
                            folder_.filePath(QStringLiteral("icons/hicolor/index.theme"))));
        QIcon::setThemeSearchPaths({folder_.filePath(QStringLiteral("icons"))});
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }

    void cleanup() { window_.reset(); }

    void theFirstSizeFitsTheScreen() {
        Open();
        const QRect available = Form1->screen()->availableGeometry();
        QVERIFY2(available.height() < pelk::DefaultViewHeight, "a screen lower than the first frame");
        QVERIFY(available.contains(Form1->frameGeometry()));
    }

    void theStartScreenScrollsToItsControls() {
        Open();
        auto* scroller = Form1->findChild<QScrollArea*>();
        QVERIFY(scroller != nullptr);
        QVERIFY(scroller->verticalScrollBar()->isVisible());
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        const QRect visible = scroller->viewport()->rect();
        QVERIFY(visible.contains(InViewport(*Form1->Button1, *scroller)));
        QVERIFY(visible.contains(InViewport(*Form1->Edit8, *scroller)));
    }

    void theWindowNamesItsDesktopEntryAndShowsItsIcon() {
        Open();
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("dk.pelk.Pelk_dovur"));
        QVERIFY(!Form1->windowIcon().isNull());
        QCOMPARE(Form1->windowIcon().pixmap(48).toImage().pixelColor(24, 24), QColor(Qt::red));
        // The caption stays the described one.
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Form1"));
    }

private:
    void Open() {
        window_ = std::make_unique<ViewerWindow>();
        window_->Open(QString());
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    std::unique_ptr<ViewerWindow> window_;
};

QTEST_MAIN(FirstSizeTest)
#include "first_size_test.moc"
