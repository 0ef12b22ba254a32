#include "appinfo.h"
#include "elements/fontresolver.h"
#include "info/infocommands.h"
#include "info/thememanager.h"
#include "mainwindow.h"
#include "mainwindowwiring.h"
#include "model/language.h"
#include "singleinstance.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>

int main(int argc, char **argv)
{
    using namespace vns::gui;
    // Dates and times follow the Chinese conventions whatever the desktop's language.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vnstampary"));
    QGuiApplication::setDesktopFileName(QLatin1String(kAppId));
    QApplication::setApplicationDisplayName(QCoreApplication::translate("vns::gui::Tf_main", kAppTitle));
    // Chinese on a Chinese desktop, English elsewhere (VNSTAMPARY_LANG=zh|en decides first); Qt's
    // own dialogs (font, colour, files, print) speak the same language.
    vns::InstallTranslations(vns::ChooseLanguage());

    // A second copy ends at once and without a window of its own; the running copy comes
    // to the front instead.
    SingleInstance instance;
    if (!instance.isFirst()) {
        instance.askFirstToRaise();
        return 0;
    }

    ThemeManager skin;
    Tf_main window;
    ConnectFileCommands(window);
    ConnectInfoCommands(window, skin);
    QObject::connect(&window, &Tf_main::desktopShortcutWanted, &window,
                     [&window] { CreateShortcutAtStartup(&window); });
    // The skin is on unless the options say otherwise.
    skin.setEnabled(!window.controls().noSkin->isChecked());
    window.show();
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, &Tf_main::bringToFront);
    // Without a Chinese face every seal text would be empty boxes: say so once.
    if (const QString missing = vns::MissingCjkFontMessage(); !missing.isEmpty())
        QTimer::singleShot(0, &window, [&window, missing] {
            QMessageBox::warning(&window, QCoreApplication::translate("Main", "提示"), missing);
        });
    return app.exec();
}
