#include "sealartwork.h"

#include "generation/generator.h"
#include "imaging/bitmaputils.h"
#include "imaging/effects.h"
#include "svgpaintdevice.h"

#include <QPainter>

namespace vns {

namespace {

// Where RotateBitmap with padding puts a point of a width x height picture: the picture gets a
// 5 px white border, is turned about the centre of the turned border's box and is cut back,
// centred, to the turned size of the unpadded picture.
QTransform rotationPlacement(int width, int height, double degrees, QSize &turned)
{
    turned = RotatedSize(width, height, degrees);
    const QSize padded(width + 10, height + 10);
    const QSize box = RotatedSize(padded.width(), padded.height(), degrees);
    const QPoint offset((box.width() - padded.width()) / 2, (box.height() - padded.height()) / 2);
    const QPointF centre(box.width() / 2.0, box.height() / 2.0);
    const QPoint cut((turned.width() - box.width()) / 2, (turned.height() - box.height()) / 2);
    return QTransform::fromTranslate(5 + offset.x() - centre.x(), 5 + offset.y() - centre.y()) *
           QTransform().rotate(degrees) * QTransform::fromTranslate(centre.x() + cut.x(), centre.y() + cut.y());
}

} // namespace

SealArtwork::SealArtwork(const TSealParams &params, Extent extent, const QSize &subFrameLimit, double exportScale)
    : m_params(params), m_subFrameLimit(subFrameLimit)
{
    // The capture shift: surface (x, y) is bitmap pixel (x + 1, y + 1).
    m_surfaceToPicture = QTransform::fromTranslate(1, 1);
    m_size = QSize(params.surfaceWidth(), params.surfaceHeight());
    if (params.output.rotationDeg != 0) {
        QSize turned;
        m_surfaceToPicture *=
            rotationPlacement(params.surfaceWidth(), params.surfaceHeight(), params.output.rotationDeg, turned);
        m_size = turned;
    }
    if (extent == Extent::Saved && params.output.cutWhiteBorder) {
        // The ink is where the shapes and pictures drawn in any colour but white lie; the page
        // keeps one export pixel around it, as the picture cut at that resolution does.
        const double pixelsPerMm = params.output.dpi / 25.4;
        SvgPaintDevice probe(sizeMm(), pixelsPerMm * exportScale);
        {
            QPainter painter(&probe);
            paint(painter, QRectF(QPointF(0, 0), sizeMm()), exportScale);
        }
        const QRectF ink = static_cast<const SvgPaintEngine *>(probe.paintEngine())->inkBounds();
        QRectF kept(0, 0, 1, 1);
        if (!ink.isEmpty()) {
            const double margin = 1 / exportScale;
            kept = QRectF(ink.topLeft() * pixelsPerMm, ink.size() * pixelsPerMm)
                       .adjusted(-margin, -margin, margin, margin)
                       .intersected(QRectF(QPointF(0, 0), m_size));
        }
        m_surfaceToPicture *= QTransform::fromTranslate(-kept.left(), -kept.top());
        m_size = kept.size();
    }
}

QSizeF SealArtwork::sizeMm() const
{
    const double mmPerPixel = 25.4 / m_params.output.dpi;
    return {m_size.width() * mmPerPixel, m_size.height() * mmPerPixel};
}

void SealArtwork::paint(QPainter &painter, const QRectF &target, double pixelScale) const
{
    if (m_size.isEmpty() || target.isEmpty())
        return;
    painter.save();
    // Pictures in a PDF or a print spool stay exact; JPEG would smear the ink's edges.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    if (!m_params.output.transparent)
        painter.fillRect(target, Qt::white);
    painter.translate(target.topLeft());
    painter.scale(target.width() / m_size.width(), target.height() / m_size.height());
    painter.setTransform(m_surfaceToPicture, true);
    // Only what the bitmap captured: its last row and column are the surface's, shifted.
    painter.setClipRect(QRectF(0, 0, m_params.surfaceWidth() - 1, m_params.surfaceHeight() - 1), Qt::IntersectClip);

    if (EffectsAreNeutral(m_params.effects)) {
        SealPaintOptions options;
        options.subFrameLimit = m_subFrameLimit;
        options.scale = pixelScale;
        options.rasterFallbacks = true;
        PaintSeal(painter, m_params, options);
    } else {
        // Effects work on pixels: the whole seal is one picture at the device's resolution.
        GenerateOptions options;
        options.subFrameLimit = m_subFrameLimit;
        options.scale = pixelScale;
        QImage picture = Generate(m_params, options).sealBitmap;
        if (m_params.output.transparent) {
            // As the PNG writer does: exactly white is transparent.
            picture = picture.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < picture.height(); ++y) {
                auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x)
                    if ((row[x] & 0xFFFFFFu) == 0xFFFFFFu)
                        row[x] = 0;
            }
        }
        painter.drawImage(QRectF(-1, -1, picture.width() / pixelScale, picture.height() / pixelScale), picture);
    }
    painter.restore();
}

} // namespace vns
