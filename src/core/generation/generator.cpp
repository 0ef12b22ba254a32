#include "generator.h"

#include <QPainter>

namespace vns {

// Stand-in until the element drawing lands: the surface with the main frame's ellipse.
GenerationResult Generate(const TSealParams &params)
{
    GenerationResult r;
    QImage img(params.surfaceWidth(), params.surfaceHeight(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const auto &f = params.frames[0];
    if (f.lineWidth > 0) {
        p.setPen(QPen(toQColor(f.color), f.lineWidth));
        const double inset = f.lineWidth / 2.0;
        p.drawEllipse(QRectF(f.x + 1 + inset, f.y + 1 + inset, params.mainFrameWidthPx() - f.lineWidth,
                             params.mainFrameHeightPx() - f.lineWidth));
    }
    p.end();
    r.sealBitmap = img;
    r.preview = img;
    return r;
}

} // namespace vns
