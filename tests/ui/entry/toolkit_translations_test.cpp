// The toolkit's standard dialogs and buttons speak Danish once the program has loaded Qt's own
// Danish texts, whatever the locale the test runs in.
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <QTest>

#include "ui/entry/toolkit_translations.h"

// Installs the Danish catalogue once for the whole process, then reads labels off freshly built
// widgets that are never shown. The two tests share nothing but the application's translators, so
// the installation has to come before any widget is built.
class ToolkitTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // An English default locale first, so that a Danish text below can't come from the
        // machine's own locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // A failure here makes Qt Test skip the tests that follow.
        QVERIFY2(InstallToolkitTranslations(*QApplication::instance()), "qtbase_da from qt6-translations-l10n");
    }

    void standardButtonsAreDanish_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        // The enum travels as an int, which needs no metatype declaration, and is cast back in the
        // test.
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Annuller");
        QTest::newRow("Open") << int(QDialogButtonBox::Open) << QStringLiteral("Åbn");
        QTest::newRow("Save") << int(QDialogButtonBox::Save) << QStringLiteral("Gem");
        QTest::newRow("Close") << int(QDialogButtonBox::Close) << QStringLiteral("Luk");
        // The described messages' one button keeps its text.
        QTest::newRow("Ok") << int(QDialogButtonBox::Ok) << QStringLiteral("OK");
    }
    void standardButtonsAreDanish() {
        QFETCH(int, button);
        QFETCH(QString, text);
        QDialogButtonBox box{QDialogButtonBox::StandardButtons(QDialogButtonBox::StandardButton(button))};
        // Strips the mnemonic marker, so "&Annuller" compares equal to "Annuller".
        QCOMPARE(box.button(QDialogButtonBox::StandardButton(button))->text().remove(QLatin1Char('&')), text);
    }

    void theFileDialogIsDanish() {
        QFileDialog dialog(nullptr, QStringLiteral("Åbn liste"));
        // Only Qt's own dialog has the child labels looked up next; they are found by Qt's
        // internal object names.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        const auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        QVERIFY(lookIn != nullptr && fileName != nullptr);
        QCOMPARE(lookIn->text(), QStringLiteral("Kig i:"));
        QCOMPARE(fileName->text().remove(QLatin1Char('&')), QStringLiteral("Filnavn:"));
    }
};

QTEST_MAIN(ToolkitTranslationsTest)
#include "toolkit_translations_test.moc"
