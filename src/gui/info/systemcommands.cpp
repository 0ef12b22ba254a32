/*
 * Desktop actions behind the info controls: the program folder with a trailing slash, opening a
 * path field's folder after copying its text to the clipboard, and opening the sample page through
 * the desktop.
 */
#include "systemcommands.h"

#include "samplepage.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLineEdit>
#include <QUrl>

namespace vns::gui {

QString ProgramFolder()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool OpenProgramFolder(QLineEdit *pathEdit)
{
    if (!pathEdit)
        return false;
    pathEdit->selectAll();
    const QString folder = pathEdit->text();
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(folder);
        // Where the platform has a mouse selection, it gets the path too, so a middle click pastes
        // it.
        if (clipboard->supportsSelection())
            clipboard->setText(folder, QClipboard::Selection);
    }
    if (folder.isEmpty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool OpenSamplePage()
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(SamplePagePath()));
}

} // namespace vns::gui
