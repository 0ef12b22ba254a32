/*
 * Shared checks, conversions and file writing for the picture writers. The check helpers throw
 * VnsError with a translated message. saveEncoded runs an encoder callback and gives its bytes to
 * writeFileAtomically, and any failure leaves as a VnsError that ends with the file name.
 */
#include "outputsupport.h"

#include <QCoreApplication>

#include "model/error.h"
#include "model/safefile.h"
#include "model/units.h"

namespace vns::output_detail {

QImage as32Bit(const QImage &bitmap)
{
    switch (bitmap.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        return bitmap;
    default:
        return bitmap.convertToFormat(bitmap.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
}

quint32 dpiToPixelsPerMetre(double dpi)
{
    // 39.370079 is the number of inches in a metre, so 96 dpi gives 3779.53, which rounds to 3780.
    return quint32(roundHalfEven(dpi * 39.370079));
}

void checkDpi(double dpi)
{
    // Written as a negated range test so that NaN is rejected as well.
    if (!(dpi >= 1 && dpi <= 65535))
        throw VnsError(
            QCoreApplication::translate("Output", "dpi值%1无效,应在1到65535之间!").arg(QString::number(dpi)));
}

void throwEncodeError(const QString &detail)
{
    throw VnsError(QCoreApplication::translate("Output", "图像编码失败!") + detail);
}

void checkBitmap(const QImage &bitmap)
{
    if (bitmap.isNull() || bitmap.width() < 1 || bitmap.height() < 1)
        throw VnsError(QCoreApplication::translate("Output", "没有可保存的图像!"));
}

void writeFileAtomically(const QString &fileName, const QByteArray &data)
{
    try {
        WriteFileSafely(fileName, data);
    } catch (const TFileWriteError &e) {
        throw VnsError(QCoreApplication::translate("Output", "文件保存失败!") + e.reason() + QStringLiteral("\r\n") +
                       fileName);
    }
}

void saveEncoded(const QString &fileName, const std::function<QByteArray()> &encode)
{
    QByteArray data;
    try {
        data = encode();
    } catch (const VnsError &e) {
        // Encoding finishes before anything is written, so an encoder failure leaves an existing
        // file untouched.
        throw VnsError(e.message() + QStringLiteral("\r\n") + fileName);
    } catch (const std::bad_alloc &) {
        throw VnsError(QCoreApplication::translate("Output", "图像编码失败!内存不足\r\n") + fileName);
    }
    writeFileAtomically(fileName, data);
}

QString fileExtensionOf(const QString &fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes count as separators, so a dot in a folder name is never taken as the extension.
    // For example, "C:\a.b\seal" gives an empty string and "dir/Seal.PNG " gives ".png".
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1).trimmed().toLower();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot);
}

} // namespace vns::output_detail
