/*
 * Turns an exception that leaves an event handler into a message box, after which the program goes
 * on. RunReported catches it, ErrorText decodes its bytes, and ReportError ends mouse tracking
 * before it opens the box.
 */
#include "ui/form/error_report.h"

#include <string>

#include <QAbstractSlider>
#include <QApplication>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QWidget>

#include "model/errors.h"
#include "ui/form/message_boxes.h"

namespace {

QString FromUtf8OrLatin1(const std::string& bytes) {
    // Stateless makes a sequence cut off at the end count as an error at once, instead of waiting
    // for more bytes. One bad sequence sends the whole text to Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (utf8.hasError()) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return text;
}

}  // namespace

QString ErrorText(const std::exception& error) {
    const std::string message = error.what();
    if (const auto* conversion = dynamic_cast<const pelk::ConversionError*>(&error)) {
        // The field sits inside the quotes that open the message.
        const std::string& field = conversion->Field();
        // Starting at 1 skips the opening quote, so a field that itself begins with a quote is not
        // matched there.
        const std::size_t at = message.find(field, 1);
        if (at != std::string::npos) {
            return FromUtf8OrLatin1(message.substr(0, at)) +
                   QString::fromLatin1(field.data(), static_cast<qsizetype>(field.size())) +
                   FromUtf8OrLatin1(message.substr(at + field.size()));
        }
    }
    return FromUtf8OrLatin1(message);
}

QString WithFullStop(QString message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.')) message += QLatin1Char('.');
    return message;
}

void CancelMouseCapture() {
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    // A pressed slider keeps tracking (or repeating its arrow) until it sees the button go up;
    // the box would swallow that release, so the slider gets one now.
    const QList<QWidget*> widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        auto* slider = qobject_cast<QAbstractSlider*>(widget);
        if (slider == nullptr || !slider->isVisible()) continue;
        const QPointF inside(slider->width() / 2.0, slider->height() / 2.0);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, slider->mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers before it returns, so the event may live on the stack and the drag
        // has ended when the box opens.
        QCoreApplication::sendEvent(slider, &release);
    }
}

void ReportError(const QString& message) {
    CancelMouseCapture();
    ShowErrorBox(WithFullStop(message));
}

void RunReported(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ReportError(ErrorText(error));
    } catch (...) {
        // What is not a std::exception has no what() to read, hence fixed words.
        ReportError(QStringLiteral("Unknown exception"));
    }
}
