/*
 * Draws the program's images: the icon from an SVG resource at several sizes, and the logo from
 * the generator's default seal with its paper made transparent, falling back to the icon when
 * generation throws or yields a null image.
 */
#include "appicon.h"

#include "generation/generator.h"
#include "model/error.h"
#include "model/sealparams.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <exception>

// Q_INIT_RESOURCE has to be called outside any namespace, hence this global helper.
static void initVnsInfoResources()
{
    Q_INIT_RESOURCE(vnsinfo);
}

namespace vns::gui {

namespace {

QImage renderIcon(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the SVG is drawn.
    img.fill(Qt::transparent);
    QSvgRenderer renderer(AppIconResource());
    QPainter p(&img);
    renderer.render(&p, QRectF(0, 0, size, size));
    return img;
}

// Ink on white to ink over transparency: the lightest channel says how much paper shows.
QImage whiteToTransparent(const QImage &source)
{
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            // Example: a pixel (255, 128, 128) gives paper 128 and alpha 127, then ink (255, 0,
            // 0), a half-transparent pure red; white turns fully transparent and black stays
            // opaque black.
            const int paper = std::min({qRed(c), qGreen(c), qBlue(c)});
            const int alpha = 255 - paper;
            if (alpha == 0) {
                line[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            auto ink = [&](int v) { return std::clamp((v - paper) * 255 / alpha, 0, 255); };
            line[x] = qRgba(ink(qRed(c)), ink(qGreen(c)), ink(qBlue(c)), alpha);
        }
    }
    return img;
}

} // namespace

void InitInfoResources()
{
    // The static initialiser runs once, so repeated calls register the resources only once.
    static const bool done = [] {
        initVnsInfoResources();
        return true;
    }();
    (void)done;
}

QString AppIconResource()
{
    InitInfoResources();
    return QStringLiteral(":/vns/info/vnstampary.svg");
}

QIcon AppIcon()
{
    QIcon icon;
    // Each size is rendered separately so QIcon can pick a sharp pixmap instead of scaling one.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(renderIcon(size)));
    return icon;
}

QImage SealLogo(int size)
{
    QImage seal;
    try {
        TSealParams params;
        params.arcTexts[3].text.clear(); // the digits of the bottom arc only clutter a small logo
        seal = Generate(params).sealBitmap;
    } catch (const std::exception &) {
        seal = QImage(); // the icon stands in below
    }
    if (seal.isNull())
        return renderIcon(size);
    return whiteToTransparent(seal).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace vns::gui
