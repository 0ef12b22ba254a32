#include "captions.h"

#include <QFileDialog>

#include "model/coredata.h"

namespace vns::gui {

QStringList frameShapeItems()
{
    return {QStringLiteral("圆形(椭圆)"), QStringLiteral("矩形"),     QStringLiteral("圆角矩形"),
            QStringLiteral("上三角形"),   QStringLiteral("下三角形"), QStringLiteral("左三角形"),
            QStringLiteral("右三角形"),   QStringLiteral("菱形")};
}

QStringList lineKindItems()
{
    return {QStringLiteral("横线"), QStringLiteral("竖线"), QStringLiteral("斜线1"), QStringLiteral("斜线2")};
}

QStringList frameFillItems()
{
    QStringList items{QStringLiteral("不填充")};
    const QList<QByteArray> lines = vns::coreDataFile(QStringLiteral("hatch-styles.tsv")).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> cols = line.split('\t');
        bool ok = false;
        const int style = cols.value(0).toInt(&ok);
        if (!ok || cols.size() < 2)
            continue;
        items << QStringLiteral("格式%1:%2").arg(style + 1).arg(QString::fromLatin1(cols[1].trimmed()));
    }
    items << QStringLiteral("自定义填充图片");
    return items;
}

QString pictureFileFilter()
{
    return QStringLiteral("*.bmp (*.bmp);;*.jpg (*.jpg);;*.png (*.png);;*.gif (*.gif);;*.ico (*.ico)");
}

PictureFileChooser &pictureFileChooser()
{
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
