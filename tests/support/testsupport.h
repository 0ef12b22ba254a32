#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

namespace vns::test {

// Folder for pictures a test leaves behind for a person to look at.
QString outputDir();

// A fresh, empty folder that lives until the process ends.
QString freshTempDir(const QString &name);

// Number of pixels whose colour differs between two images of equal size.
int countDifferentPixels(const QImage &a, const QImage &b);

// The smallest rectangle holding every pixel that is not the background.
QRect inkBounds(const QImage &img, QRgb background = qRgb(255, 255, 255));

// An element (shape, label, arc text) painted on a fresh image of the given size.
template <typename Element> QImage paintElement(Element &element, QSize size, QRgb background = qRgb(255, 255, 255))
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    element.paint(p);
    return img;
}

} // namespace vns::test

namespace vns::test {

// A tiny tmpfs mounted on a fresh folder, to see what writers do on a full disk. Mounting
// needs root; when it fails, ok() is false and why() says so, for GTEST_SKIP.
class TinyFileSystem {
public:
    explicit TinyFileSystem(const QString &name, int kilobytes = 64);
    ~TinyFileSystem();
    TinyFileSystem(const TinyFileSystem &) = delete;
    TinyFileSystem &operator=(const TinyFileSystem &) = delete;

    bool ok() const { return m_mounted; }
    QString why() const { return m_why; }
    QString path() const { return m_path; }
    // Fills the remaining space with a file of its own.
    void fill();

private:
    QString m_path;
    QString m_why;
    bool m_mounted = false;
};

} // namespace vns::test
