#include "ui/features/about_box.h"

#include <QMessageBox>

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

void AddAboutBox(PictureController& picture) {
    picture.Commands().Add({.text = QStringLiteral("Om Pelk"),
                            .section = MenuSection::Help,
                            .run = [&picture] {
                                QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Om Pelk"), AboutText(picture),
                                                QMessageBox::Ok, &picture.Window());
                                box.setTextFormat(Qt::RichText);
                                box.exec();
                            }});
}
