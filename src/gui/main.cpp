#include "appinfo.h"
#include "mainwindow.h"
#include "singleinstance.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char **argv)
{
    using namespace vns::gui;
    // Dates and times follow the Chinese conventions whatever the desktop's language.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vnstampary"));
    QApplication::setApplicationDisplayName(QString::fromUtf8(kAppTitle));

    // A second copy ends at once, silently and without a window.
    SingleInstance instance;
    if (!instance.isFirst())
        return 0;

    Tf_main window;
    window.show();
    return app.exec();
}
