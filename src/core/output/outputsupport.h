#pragma once

// Helpers shared by the picture writers of this module; not part of its public interface.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

namespace vns::output_detail {

// The bitmap as Format_RGB32 or Format_ARGB32, sharing pixels when it already is one.
QImage as32Bit(const QImage &bitmap);

// dpi as pixels per metre, halves to even (96 -> 3780, 300 -> 11811).
quint32 dpiToPixelsPerMetre(double dpi);

// Throws VnsError unless 1 <= dpi <= 65535, the range every supported format can record.
void checkDpi(double dpi);

// Throws VnsError with the encoder failure message and the library's detail.
[[noreturn]] void throwEncodeError(const QString &detail);

// Throws VnsError unless the bitmap has pixels.
void checkBitmap(const QImage &bitmap);

// Writes data under a temporary name in the target's folder and renames it into place, so
// an existing file survives any failure and no partial file remains. Throws VnsError.
void writeFileAtomically(const QString &fileName, const QByteArray &data);

// Runs encode and writes its result atomically; every VnsError leaving here names the file.
void saveEncoded(const QString &fileName, const std::function<QByteArray()> &encode);

// Lower-case extension of the name part with its dot (".png"); empty without a dot.
QString fileExtensionOf(const QString &fileName);

} // namespace vns::output_detail
