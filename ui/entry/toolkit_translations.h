#pragma once
// The toolkit's own texts in Danish: the standard dialogs and buttons ("Søg i", "Filnavn",
// "Annuller") speak the language the window does, whatever the user's locale.
class QCoreApplication;

// Loads Qt's Danish translation of its own texts (qtbase_da, from Debian's qt6-translations-l10n)
// into application. Without the file the texts stay Qt's English ones; returns whether it loaded.
bool InstallToolkitTranslations(QCoreApplication& application);
