/*
 * Supplies editor captions and a shared picture chooser. It builds the frame fill combo items from
 * the shipped hatch style table, gives the picture file filter, and keeps a replaceable function
 * that asks for a picture file.
 */
#include "captions.h"

#include <QCoreApplication>
#include <QFileDialog>

#include "model/coredata.h"

namespace vns::gui {

QStringList frameFillItems()
{
    QStringList items{QCoreApplication::translate("Captions", "不填充")};
    const QList<QByteArray> lines = vns::coreDataFile(QStringLiteral("hatch-styles.tsv")).split('\n');
    // Skips lines whose first column is not an integer or that lack a second column, such as a
    // header or the empty piece after a final newline. Style 0 is shown as 格式1.
    for (const QByteArray &line : lines) {
        const QList<QByteArray> cols = line.split('\t');
        bool ok = false;
        const int style = cols.value(0).toInt(&ok);
        if (!ok || cols.size() < 2)
            continue;
        items << QCoreApplication::translate("Captions", "格式%1:%2")
                     .arg(style + 1)
                     .arg(QString::fromLatin1(cols[1].trimmed()));
    }
    items << QCoreApplication::translate("Captions", "自定义填充图片");
    return items;
}

QString pictureFileFilter()
{
    return QStringLiteral("*.bmp (*.bmp);;*.jpg (*.jpg);;*.png (*.png);;*.gif (*.gif);;*.ico (*.ico)");
}

PictureFileChooser &pictureFileChooser()
{
    // Built on first use and returned by reference, so assigning a new chooser changes every later
    // choosePictureFile call.
    static PictureFileChooser chooser = [](QWidget *parent, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, {}, {}, filter);
    };
    return chooser;
}

QString choosePictureFile(QWidget *parent)
{
    return pictureFileChooser()(parent, pictureFileFilter());
}

} // namespace vns::gui
