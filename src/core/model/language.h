#pragma once

// The interface language: Chinese (the source texts) or a translation, chosen once at start.
//   TLanguage ChooseLanguage();    // VNSTAMPARY_LANG=zh|en, else the desktop's locale
//   void InstallTranslations(l);   // the program's and Qt's texts in that language
//   TLanguage InstalledLanguage(); // the one installed last (Chinese before any)

#include <QString>
#include <QStringList>

namespace vns {

enum class TLanguage { Chinese, English };

// VNSTAMPARY_LANG ("zh" or "en") wins; otherwise a Chinese first UI language gives Chinese and
// every other gives English, the one translation there is.
TLanguage ChooseLanguage();
TLanguage ChooseLanguage(const QString &forced, const QStringList &uiLanguages);

// Puts the program's translation (compiled in) and Qt's own for the language on the running
// application; Chinese needs no program translation. Call once, after the application exists.
void InstallTranslations(TLanguage language);

// The language InstallTranslations last put on the application; Chinese before any call, as the
// source texts are Chinese. Files that come in both languages (the sample page) follow it.
TLanguage InstalledLanguage();

} // namespace vns
