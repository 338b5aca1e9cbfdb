#include "ui/features/about_box.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QRect>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "pelk_version.h"
#include "ui/form/list_file.h"
#include "ui/picture/picture_controller.h"

QString AboutText(PictureController& picture) {
    const QString figures = InstalledFigures();
    const QString folder = figures.isEmpty()
                               ? QStringLiteral("installeres i mappen share/pelk/figures, men blev ikke fundet her")
                               : QStringLiteral("ligger i mappen %1, hvor »Åbn liste…« begynder, så længe den "
                                                "medfølgende liste vises")
                                     .arg(QDir::toNativeSeparators(figures).toHtmlEscaped());
    QString text = QStringLiteral("<p><b>Pelk</b> version %1</p>"
                                  "<p>Løsningerne til et terningpuslespil med syv brikker.</p>"
                                  "<p>Brikkerne bygger også andre figurer af 27 terninger. En figurfil (*.soma) "
                                  "åbnes som en løsningsliste, med »Åbn liste…«, på kommandolinjen eller "
                                  "ved at trække den ind i vinduet; figuren løses, når den åbnes, og dens "
                                  "løsninger vises som listens linjer. Figurerne, der følger med, %2.</p>"
                                  "<table cellspacing=\"0\" cellpadding=\"3\">")
                       .arg(QStringLiteral(PELK_VERSION).toHtmlEscaped(), folder);
    for (const HelpRow& row : picture.Commands().HelpRows()) {
        text += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                    .arg(row.input.toHtmlEscaped(), row.effect.toHtmlEscaped());
    }
    return text + QStringLiteral("</table><p>Enkelte taster virker, når billedet har fokus (klik på det, eller "
                                 "tryk Tab forbi skyderne og felterne), og når intet i vinduet har fokus, som lige "
                                 "efter starten; Ctrl-tasterne og F11 virker overalt i vinduet.</p>");
}

namespace {

// The widest a message box makes itself on a screen this wide: it fixes its own size when it is
// shown, narrower than its layout asks for if need be, and what does not fit is cut off.
int MessageBoxWidthLimit(int screenWidth) {
    return screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
}

// The box grows with the rows its features register, past the size of a small screen: the text
// goes into a scroll area that keeps the whole box, its OK button too, within the screen's
// available height, and scrolls only when it must. The text is wrapped to the width the box can
// have, by a label of its own: the box decides anew how its own label wraps each time it shows.
void FitToScreen(QMessageBox& box) {
    auto* original = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (original == nullptr || grid == nullptr) return;
    const int index = grid->indexOf(original);
    if (index < 0) return;
    int row = 0, column = 0, rows = 1, columns = 1;
    grid->getItemPosition(index, &row, &column, &rows, &columns);
    grid->removeWidget(original);
    original->hide();

    auto* label = new QLabel(box.text());
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(original->textInteractionFlags());
    label->setContentsMargins(original->contentsMargins());
    label->setAlignment(original->alignment());
    const int naturalWidth = label->sizeHint().width();
    label->setWordWrap(true);

    auto* scroll = new QScrollArea(&box);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    grid->addWidget(scroll, row, column, rows, columns);

    // What the box's layout adds to the text's width: margins, the indent, spacing.
    constexpr int Probe = 100;
    scroll->setMinimumWidth(Probe);
    grid->invalidate();
    const int besides = std::max(0, grid->minimumSize().width() - Probe);

    const QScreen* screen = box.parentWidget() ? box.parentWidget()->screen() : box.screen();
    const QRect available = screen->availableGeometry();
    const int scrollBarWidth = scroll->verticalScrollBar()->sizeHint().width();
    const int width =
        std::max(1, std::min(naturalWidth, MessageBoxWidthLimit(available.width()) - besides - scrollBarWidth));
    const int textHeight = label->heightForWidth(width);
    // What the box needs besides the text: its margins, the buttons, and the frame the window
    // manager puts round it, which is not known before the box is shown.
    constexpr int WindowFrame = 48;
    const QMargins margins = grid->contentsMargins();
    int buttons = 0;
    if (auto* buttonBox = box.findChild<QDialogButtonBox*>()) buttons = buttonBox->sizeHint().height();
    const int room = available.height() - WindowFrame - margins.top() - margins.bottom() - buttons -
                     2 * grid->verticalSpacing();
    const int height = std::max(1, std::min(textHeight, room));
    const int scrollBar = height < textHeight ? scrollBarWidth : 0;
    // The box takes its size from its layout's least size: this one.
    scroll->setMinimumSize(width + scrollBar, height);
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
