#include "pages.h"

#include "captions.h"
#include "editorbinder.h"
#include "pagebuilder.h"
#include "pagecommandbuttons.h"
#include "picturebox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>

namespace vns::gui {

namespace {

void buildFrame(QTabWidget *tabs, EditorBinder &binder, int n, PageCommandButtons &buttons)
{
    static const char *const titles[] = {
        QT_TRANSLATE_NOOP("FramePage", "主边框"), QT_TRANSLATE_NOOP("FramePage", "副边框1"),
        QT_TRANSLATE_NOOP("FramePage", "副边框2"), QT_TRANSLATE_NOOP("FramePage", "副边框3")};
    static const char *const colourButtons[] = {"BitBtn17", "BitBtn18", "BitBtn19", "BitBtn2"};
    const QString s = QString::number(n);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_frame") + s);
    tabs->addTab(page, QCoreApplication::translate("FramePage", titles[n - 1]));

    PageBuilder b(page, binder);
    b.number(n == 1 ? QStringLiteral("e_width") : QStringLiteral("e_width") + s);
    b.number(n == 1 ? QStringLiteral("e_height") : QStringLiteral("e_height") + s);
    b.number(n == 1 ? QStringLiteral("e_line") : QStringLiteral("e_line") + QString::number(n - 1));
    b.combo(QStringLiteral("cb_frame") + s);
    b.number(QStringLiteral("e_bk%1_x").arg(n));
    b.number(QStringLiteral("e_bk%1_y").arg(n));
    b.check(QStringLiteral("chk_frame_ph") + s);
    buttons.frameColour[size_t(n - 1)] =
        b.command(QString::fromLatin1(colourButtons[n - 1]), QCoreApplication::translate("FramePage", "边框颜色"));
    if (n == 1) {
        b.combo(QStringLiteral("cb_bktc"), frameFillItems());
        auto *image = new PictureBox(editorCaption(QStringLiteral("Image9")), page);
        image->setObjectName(QStringLiteral("Image9"));
        b.half(image);
        binder.bindCustom(QStringLiteral("Image9"), [image](const FieldValue &v) {
            const QString *path = std::get_if<QString>(&v);
            image->showFile(path ? *path : QString());
        });
        QObject::connect(image, &PictureBox::doubleClicked, page, [page, &binder] {
            const QString path = choosePictureFile(page);
            if (!path.isEmpty())
                binder.write(QStringLiteral("Image9"), path);
        });
    }
    b.finish();
}

} // namespace

QWidget *buildFramePage(EditorBinder &binder, PageCommandButtons &buttons)
{
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("pgc_frames"));
    for (int n = 1; n <= 4; ++n)
        buildFrame(tabs, binder, n, buttons);
    return tabs;
}

} // namespace vns::gui
