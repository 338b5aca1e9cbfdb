#include "tests/support/viewer_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include "model/solution_list.h"
#include "render/widget_window.h"
#include "ui/entry/viewer_window.h"
#include "ui/form/Pelk_alle.h"
#include "ui/picture/picture_commands.h"
#include "ui/picture/picture_controller.h"

namespace pelk::test {

namespace {

// The window the fixture of the running test made; one at a time.
ViewerWindow* shownWindow = nullptr;

}  // namespace

PictureController& ViewerPicture() { return shownWindow->Picture(); }

bool NoControlFocused() {
    const QWidget* focused = QApplication::focusWidget();
    return focused == nullptr || focused == Form1;
}

namespace {

QAction* ItemIn(const QString& text, QMenu& menu) {
    for (QAction* action : menu.actions()) {
        if (action->text().section(QLatin1Char('\t'), 0, 0) == text) return action;
        if (action->menu())
            if (QAction* inner = ItemIn(text, *action->menu())) return inner;
    }
    return nullptr;
}

}  // namespace

QAction* MenuItem(const QString& text) { return ItemIn(text, ViewerPicture().Commands().Menu()); }

std::vector<std::string> SolutionLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(SolutionLine(i));
    return lines;
}

BoxReader::BoxReader() {
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(10);
}

void BoxReader::Poll() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        auto* box = qobject_cast<QMessageBox*>(window);
        if (box == nullptr || !box->isVisible()) continue;
        SeenBox seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
        seen.centre = box->frameGeometry().center();
        seen.screenCentre = box->screen()->geometry().center();
        seen_ << seen;
        if (QAbstractButton* ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    }
}

ViewerFixture::ViewerFixture() {
    // Both ways a setting may be found: the toolkit's own files, and anything that follows the
    // desktop's configuration folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings_.path()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
}

ViewerFixture::~ViewerFixture() { DestroyWindow(); }

void ViewerFixture::MakeWindow() {
    window_ = std::make_unique<ViewerWindow>();
    shownWindow = window_.get();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QApplication::setActiveWindow(Form1);
}

void ViewerFixture::DestroyWindow() {
    if (window_ != nullptr) {
        Form1->close();
        window_.reset();
        shownWindow = nullptr;
    }
    pelk::SolutionList.reset();
    ::GLContext = {};
}

QString ViewerFixture::WriteFile(const QString& name, const QByteArray& content) {
    const QString path = folder_.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(content);
    return path;
}

QString ViewerFixture::WriteList(const QString& name, const std::vector<std::string>& lines) {
    QByteArray content;
    for (const std::string& line : lines) content += QByteArray::fromStdString(line) + "\n";
    return WriteFile(name, content);
}

QList<SeenBox> ViewerFixture::Start(const QString& fileName) {
    Form1->Edit8->setText(fileName);
    BoxReader reader;
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    return reader.Seen();
}

bool DropFileOnWindow(const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPointF at(300, 300);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Form1, &drop);
    return drop.isAccepted();
}

QString PictureTooltip() {
    const QPoint at = Form1->Surface->rect().center();
    QHelpEvent event(QEvent::ToolTip, at, Form1->Surface->mapToGlobal(at));
    QApplication::sendEvent(Form1->Surface, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

bool Near(QRgb pixel, int r, int g, int b, int tolerance) {
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

int CountNear(const QImage& image, QRect area, int r, int g, int b) {
    int count = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Near(image.pixel(x, y), r, g, b)) ++count;
    return count;
}

int CountNotBlack(const QImage& image, QRect area) {
    int count = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0) ++count;
    return count;
}

std::vector<Shade> LegendFrontShades() {
    const double lit = 0.45 + 1.0 / std::sqrt(5.0);
    const double colours[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0.5, 1}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {0.5, 0, 0.5}};
    std::vector<Shade> shades;
    for (const auto& c : colours) {
        auto channel = [lit](double v) { return static_cast<int>(std::lround(std::min(1.0, v * lit) * 255.0)); };
        shades.push_back({channel(c[0]), channel(c[1]), channel(c[2])});
    }
    return shades;
}

}  // namespace pelk::test
