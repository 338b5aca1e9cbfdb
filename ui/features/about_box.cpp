#include "ui/features/about_box.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "pelk_version.h"
#include "ui/picture/picture_controller.h"

QString AboutText(PictureController& picture) {
    QString text = QStringLiteral("<p><b>Pelk</b> version %1</p>"
                                  "<p>Løsningerne til et terningpuslespil med syv brikker.</p>"
                                  "<table cellspacing=\"0\" cellpadding=\"3\">")
                       .arg(QStringLiteral(PELK_VERSION).toHtmlEscaped());
    for (const HelpRow& row : picture.Commands().HelpRows()) {
        text += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(row.input.toHtmlEscaped(), row.effect.toHtmlEscaped());
    }
    return text + QStringLiteral("</table><p>Enkelte taster virker, når billedet har fokus (klik på det); "
                                 "Ctrl-tasterne og F11 virker overalt i vinduet.</p>");
}

namespace {

// The box grows with the rows its features register, past the height of a small screen: the text
// goes into a scroll area that keeps the whole box, its OK button too, within the screen's
// available height, and scrolls only when it must.
void FitToScreen(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (label == nullptr || grid == nullptr) return;
    const int index = grid->indexOf(label);
    if (index < 0) return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(label);
    label->setWordWrap(false);
    const QSize text = label->sizeHint();

    auto* scroll = new QScrollArea(&box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    grid->addWidget(scroll, row, column, rows, columns);

    const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : box.screen();
    const int available = screen->availableGeometry().height();
    // What the box needs besides the text: its margins, the buttons, and the frame the window
    // manager puts round it, which is not known before the box is shown.
    constexpr int WindowFrame = 48;
    const QMargins margins = grid->contentsMargins();
    int buttons = 0;
    if (auto* buttonBox = box.findChild<QDialogButtonBox*>()) buttons = buttonBox->sizeHint().height();
    const int room = available - WindowFrame - margins.top() - margins.bottom() - buttons - 2 * grid->verticalSpacing();
    const int height = std::max(1, std::min(text.height(), room));
    const int scrollBar = height < text.height() ? scroll->verticalScrollBar()->sizeHint().width() : 0;
    // The box takes its size from its layout's least size: this one, the text's own width.
    scroll->setMinimumSize(text.width() + scrollBar, height);
    scroll->setMaximumHeight(height);
}

}  // namespace

void AddAboutBox(PictureController& picture) {
    picture.Commands().Add({.text = QStringLiteral("Om Pelk"),
                            .section = MenuSection::Help,
                            .run = [&picture] {
                                QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Om Pelk"), AboutText(picture),
                                                QMessageBox::Ok, &picture.Window());
                                box.setTextFormat(Qt::RichText);
                                FitToScreen(box);
                                box.exec();
                            }});
}
