/*
 * Picks the interface language from a forced setting or the desktop's UI languages, and swaps the
 * Qt translators on the application to match. The choice is remembered in an atomic global for
 * InstalledLanguage. Each InstallTranslations call first removes the translators of an earlier
 * call, so calls replace rather than stack them.
 */
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <atomic>
#include <memory>

// The compiled .qm files live in the core library.
static void initTranslationResources()
{
    // Called from a function outside namespace vns because Q_INIT_RESOURCE cannot be used inside a
    // namespace.
    Q_INIT_RESOURCE(vns_i18n);
}

namespace vns {

namespace {
std::atomic<TLanguage> g_installed{TLanguage::Chinese};
}

TLanguage ChooseLanguage(const QString &forced, const QStringList &uiLanguages)
{
    // "ZH-tw", "zh_CN" and "zh" all give Chinese. Anything else, including empty, falls to the
    // first UI language, so "fr" with ["zh-CN"] gives Chinese.
    const QString f = forced.trimmed().toLower();
    if (f == QLatin1String("zh") || f.startsWith(QLatin1String("zh_")) || f.startsWith(QLatin1String("zh-")))
        return TLanguage::Chinese;
    if (f == QLatin1String("en") || f.startsWith(QLatin1String("en_")) || f.startsWith(QLatin1String("en-")))
        return TLanguage::English;
    if (!uiLanguages.isEmpty() && uiLanguages.first().startsWith(QLatin1String("zh"), Qt::CaseInsensitive))
        return TLanguage::Chinese;
    return TLanguage::English;
}

TLanguage ChooseLanguage()
{
    return ChooseLanguage(qEnvironmentVariable("VNSTAMPARY_LANG"), QLocale::system().uiLanguages());
}

void InstallTranslations(TLanguage language)
{
    initTranslationResources();
    // Recorded before loading, so InstalledLanguage reports the requested language even when a .qm
    // file fails to load.
    g_installed = language;
    // The translators live as long as the process.
    static std::unique_ptr<QTranslator> program;
    static std::unique_ptr<QTranslator> qt;
    if (program) {
        QCoreApplication::removeTranslator(program.get());
        program.reset();
    }
    if (qt) {
        QCoreApplication::removeTranslator(qt.get());
        qt.reset();
    }
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (language == TLanguage::English) {
        program = std::make_unique<QTranslator>();
        if (program->load(QStringLiteral(":/vns/i18n/vnstampary_en.qm")))
            QCoreApplication::installTranslator(program.get());
        return; // Qt's own texts are English already
    }
    qt = std::make_unique<QTranslator>();
    // A missing qtbase file leaves Qt's own texts untranslated without any error.
    if (qt->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"), qtFolder))
        QCoreApplication::installTranslator(qt.get());
}

TLanguage InstalledLanguage()
{
    return g_installed;
}

} // namespace vns
