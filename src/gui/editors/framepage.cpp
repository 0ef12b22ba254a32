/*
 * Builds the frame tab set: four pages, one for the main frame and three for the secondary frames.
 * Each page lays out that frame's size, line width, shape, position and smoothing editors, plus a
 * colour command button. Only the main frame's page adds the fill list and the fill picture box.
 * The picture box shows the bound path, and on double-click it writes a newly chosen file through
 * the binder.
 */
#include "pages.h"

#include "captions.h"
#include "editorbinder.h"
#include "pagebuilder.h"
#include "pagecommandbuttons.h"
#include "picturebox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QTabWidget>

namespace vns::gui {

namespace {

void buildFrame(QTabWidget *tabs, EditorBinder &binder, int n, PageCommandButtons &buttons)
{
    // titles and colourButtons are indexed by n-1, so n must be 1 to 4.
    static const char *const titles[] = {
        QT_TRANSLATE_NOOP("FramePage", "主边框"), QT_TRANSLATE_NOOP("FramePage", "副边框1"),
        QT_TRANSLATE_NOOP("FramePage", "副边框2"), QT_TRANSLATE_NOOP("FramePage", "副边框3")};
    static const char *const colourButtons[] = {"BitBtn17", "BitBtn18", "BitBtn19", "BitBtn2"};
    const QString s = QString::number(n);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("ts_frame") + s);
    // The titles are only marked for translation, so they are translated here, in the same
    // context, when the tab is added.
    tabs->addTab(page, QCoreApplication::translate("FramePage", titles[n - 1]));

    PageBuilder b(page, binder);
    // Shape and fill names are long ("图案N: …"): these boxes take the page's column width and
    // their lists open as wide as the longest name, so the page never scrolls sideways.
    auto narrow = [](QComboBox *box) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(4);
        // The opened list gets the width of its widest item plus both frame borders and 16 pixels
        // of room, while the closed box asks for only four characters.
        box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 2 * box->view()->frameWidth() + 16);
    };
    auto frame = [n](auto member) -> const FieldDescriptor & {
        return FieldTable::instance().field(&TSealParams::frames, n - 1, member);
    };
    b.number(frame(&TFrameParams::width));
    b.number(frame(&TFrameParams::height));
    b.number(frame(&TFrameParams::lineWidth));
    narrow(b.combo(frame(&TFrameParams::shape)));
    b.number(frame(&TFrameParams::x));
    b.number(frame(&TFrameParams::y));
    b.check(frame(&TFrameParams::smooth));
    buttons.frameColour[size_t(n - 1)] =
        b.command(QString::fromLatin1(colourButtons[n - 1]), QCoreApplication::translate("FramePage", "边框颜色"));
    if (n == 1) {
        narrow(b.combo(frame(&TFrameParams::fillIndex), frameFillItems()));
        const FieldDescriptor &fill = frame(&TFrameParams::fillPicturePath);
        auto *image = new PictureBox(fieldCaption(fill), page);
        image->setObjectName(fill.editor);
        b.half(image);
        binder.bindCustom(fill, [image](const FieldValue &v) {
            const QString *path = std::get_if<QString>(&v);
            // A missing or non-string value clears the picture.
            image->showFile(path ? *path : QString());
        });
        // Like the picture page's button, a cancelled choice writes nothing, and a write reloads
        // the box through fieldChanged.
        QObject::connect(image, &PictureBox::doubleClicked, page, [page, &binder, field = &fill] {
            const QString path = choosePictureFile(page);
            if (!path.isEmpty())
                binder.write(*field, path);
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
