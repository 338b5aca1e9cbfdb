#pragma once
// Shared by the window tests: a fresh main window per test, solution lists written on the spot,
// a reader that closes the modal boxes the program opens, and colour checks on presented frames.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <string>
#include <vector>

#include "model/solution_list.h"
#include "render/widget_window.h"
#include "ui/Pelk_alle.h"

namespace viewer_test {

// Three different solutions of the puzzle, as the seven rows in placement order.
inline const char* const SolutionRows[] = {
    "0 2 38 34 56 82 68",
    "0 2 38 35 71 54 77",
    "0 2 38 81 56 28 68",
};

// Line i of a list: the label i and one of the solutions in turn, each field followed by a space.
inline std::string SolutionLine(int i) { return std::to_string(i + 1) + " " + SolutionRows[i % 3] + " "; }

inline std::vector<std::string> SolutionLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) lines.push_back(SolutionLine(i));
    return lines;
}

// What a test saw of one modal box before it pressed OK.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QPoint centre;
    QPoint screenCentre;
};

// Polls for visible message boxes while the code under test runs its modal loop, records each one
// and presses its OK button (or rejects it when there is none), so that the test never blocks.
class BoxReader : public QObject {
public:
    BoxReader() {
        connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
        timer_.start(10);
    }
    const QList<SeenBox>& Seen() const { return seen_; }

private:
    void Poll() {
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

    QTimer timer_;
    QList<SeenBox> seen_;
};

// A shown main window as the program entry makes it, and a folder for the lists a test writes.
class ViewerFixture {
protected:
    QTemporaryDir folder_;

    void MakeWindow() {
        Form1 = new TForm1;
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QApplication::setActiveWindow(Form1);
    }

    void DestroyWindow() {
        if (Form1 != nullptr) {
            Form1->close();
            delete Form1;
            Form1 = nullptr;
        }
        pelk::SolutionList.reset();
        GLContext = {};
    }

    QString WriteFile(const QString& name, const QByteArray& content) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(content);
        return path;
    }

    QString WriteList(const QString& name, const std::vector<std::string>& lines) {
        QByteArray content;
        for (const std::string& line : lines) content += QByteArray::fromStdString(line) + "\n";
        return WriteFile(name, content);
    }

    // Types the name and presses the start button, reading every box the start shows.
    QList<SeenBox> Start(const QString& fileName) {
        Form1->Edit8->setText(fileName);
        BoxReader reader;
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        return reader.Seen();
    }

    // Runs action and returns the boxes it showed.
    template <class Action>
    QList<SeenBox> Boxes(Action&& action) {
        BoxReader reader;
        action();
        return reader.Seen();
    }
};

inline bool Near(QRgb pixel, int r, int g, int b, int tolerance = 3) {
    return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
           std::abs(qBlue(pixel) - b) <= tolerance;
}

inline int CountNear(const QImage& image, QRect area, int r, int g, int b) {
    int count = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Near(image.pixel(x, y), r, g, b)) ++count;
    return count;
}

inline int CountNotBlack(const QImage& image, QRect area) {
    int count = 0;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0) ++count;
    return count;
}

// The seven piece colours as their front faces (normal +z, towards the viewer) are lit:
// c * (0.45 + 1/sqrt(5)).
struct Shade {
    int r, g, b;
};
inline std::vector<Shade> LegendFrontShades() {
    const double lit = 0.45 + 1.0 / std::sqrt(5.0);
    const double colours[7][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0.5, 1}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}, {0.5, 0, 0.5}};
    std::vector<Shade> shades;
    for (const auto& c : colours) {
        auto channel = [lit](double v) { return static_cast<int>(std::lround(std::min(1.0, v * lit) * 255.0)); };
        shades.push_back({channel(c[0]), channel(c[1]), channel(c[2])});
    }
    return shades;
}

}  // namespace viewer_test
