#include "generator.h"

#include "textfit.h"

#include "elements/shapeex.h"
#include "elements/vnarclabel.h"
#include "elements/vnlabelex.h"
#include "imaging/bitmaputils.h"
#include "imaging/effects.h"
#include "imaging/imagememory.h"
#include "model/error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>

namespace vns {

namespace {

// Named case by case, so that the order of the enumerations is stated in one place only.
std::optional<TShapeType> frameShapeType(int shape)
{
    switch (FrameShape(shape)) {
    case FrameShape::Ellipse:
        return TShapeType::stEllipse;
    case FrameShape::Rectangle:
        return TShapeType::stRectangle;
    case FrameShape::RoundRect:
        return TShapeType::stRoundRect;
    case FrameShape::TriangleUp:
        return TShapeType::stTriangle1;
    case FrameShape::TriangleDown:
        return TShapeType::stTriangle2;
    case FrameShape::TriangleLeft:
        return TShapeType::stTriangle3;
    case FrameShape::TriangleRight:
        return TShapeType::stTriangle4;
    case FrameShape::Diamond:
        return TShapeType::stDiamond;
    }
    return std::nullopt;
}

std::optional<TShapeType> lineShapeType(int kind)
{
    switch (LineKind(kind)) {
    case LineKind::Horizontal:
        return TShapeType::stHLine;
    case LineKind::Vertical:
        return TShapeType::stVLine;
    case LineKind::Diagonal1:
        return TShapeType::stDiagonal1;
    case LineKind::Diagonal2:
        return TShapeType::stDiagonal2;
    }
    return std::nullopt;
}

// Positions and sizes as far as they can matter: a seal is at most some 18,000 pixels wide, so
// anything beyond these limits lies off the picture either way, and the element geometry that
// follows (right edges, letter advances) stays far inside int.
constexpr int kFarPosition = 1 << 24;
constexpr int kFarSize = 1 << 26;
constexpr int kFarSpacing = 1 << 20;

int farPosition(int v)
{
    return std::clamp(v, -kFarPosition, kFarPosition);
}

int farSize(int v)
{
    return std::clamp(v, -kFarSize, kFarSize);
}

// The texture of the main frame's stroke: none, hatch style k - 1, or the chosen picture.
QString fillingStripe(const TFrameParams &frame)
{
    if (frame.fillIndex >= 1 && frame.fillIndex <= 53)
        return QString::number(frame.fillIndex - 1);
    if (frame.fillIndex == 54)
        return frame.fillPicturePath;
    return {};
}

// A frame drawn as a picture at the given scale: the stroke textures of hatch styles and
// picture files are pixels, not shapes. Hatch tiles keep their phase: they are anchored at the
// surface's origin on every painter.
void paintFrameAsPicture(QPainter &painter, TShapeEx &shape, double scale)
{
    const QRect b = shape.bounds();
    const QSize size(std::max(1, int(std::ceil(b.width() * scale))), std::max(1, int(std::ceil(b.height() * scale))));
    QImage picture = NewImage(size.width(), size.height(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.scale(scale, scale);
        p.translate(-b.left(), -b.top());
        shape.paint(p);
    }
    painter.drawImage(QRectF(b.left(), b.top(), size.width() / scale, size.height() / scale), picture);
}

void paintFrame(QPainter &painter, const TFrameParams &frame, const QRect &box, TColor fill, bool filled,
                bool withStripe, TShapeEx &shape, const SealPaintOptions &options = SealPaintOptions())
{
    if (const std::optional<TShapeType> type = frameShapeType(frame.shape))
        shape.setShape(*type);
    shape.setBounds(box);
    shape.setPen({frame.color, farSize(frame.lineWidth), TPenStyle::psSolid});
    shape.setBrushStyle(filled ? TBrushStyle::bsSolid : TBrushStyle::bsClear);
    shape.setBrushColor(fill);
    shape.setUseGdiplus(frame.smooth);
    if (withStripe)
        shape.setFillingStripe(fillingStripe(frame));
    // Only the smooth drawing strokes with the texture.
    if (options.rasterFallbacks && frame.smooth && !shape.fillingStripe().isEmpty())
        paintFrameAsPicture(painter, shape, options.scale);
    else
        shape.paint(painter);
}

// 1. The main frame with its background, 2. the sub frames. Returns the main frame's vertices
// (empty when it has no pen).
QPolygon paintFrames(QPainter &painter, const TSealParams &params, const SealPaintOptions &options)
{
    QPolygon mainFrameVertices;
    const TFrameParams &main = params.frames[0];
    if (main.lineWidth > 0) {
        TShapeEx mainShape;
        const QRect box(farPosition(main.x), farPosition(main.y), int(params.mainFrameWidthPx()),
                        int(params.mainFrameHeightPx()));
        paintFrame(painter, main, box, params.backgroundColor, !params.output.transparent, true, mainShape, options);
        mainFrameVertices = mainShape.vertices();
    }
    for (int i = 1; i < kFrameCount; ++i) {
        const TFrameParams &frame = params.frames[size_t(i)];
        if (frame.lineWidth <= 0)
            continue;
        QSize size(farSize(frame.width), farSize(frame.height));
        if (options.subFrameLimit.isValid())
            size = size.boundedTo(options.subFrameLimit);
        TShapeEx shape;
        paintFrame(painter, frame, QRect(QPoint(farPosition(frame.x), farPosition(frame.y)), size), clWhite, false,
                   false, shape, options);
    }
    return mainFrameVertices;
}

void paintLine(QPainter &painter, const TLineParams &line)
{
    TShapeEx shape;
    shape.setShape(TShapeType::stHLine);
    if (const std::optional<TShapeType> type = lineShapeType(line.kind))
        shape.setShape(*type);
    shape.setBounds(QRect(farPosition(line.x), farPosition(line.y), farSize(line.width), farSize(line.height)));
    shape.setPen({line.color, farSize(line.lineWidth), TPenStyle::psSolid});
    shape.setBrush({line.color, TBrushStyle::bsClear});
    shape.paint(painter);
}

// A straight text that sizes itself from its font, forced look and rotation, with its
// top-left corner at (x, y). The letter spacing is limited by half the label's width at the
// moment it is set. The designer's label lives from one refresh to the next, so that width
// already holds the spacing of the refresh before; the spacing is set until the label settles,
// which gives the result those refreshes reach.
template <typename TextParams> void paintStraightText(QPainter &painter, const TextParams &text, int letterSpacing)
{
    if (text.text.isEmpty())
        return;
    TVnLabelEx label;
    label.setFont(text.font);
    label.setCaption(text.text);
    label.setTransparent(true);
    label.setUseGdiplus(text.smooth);
    label.setWordHeight(text.forcedHeight);
    label.setWordWidth(text.forcedWidth);
    label.setWordWeight(text.forcedWeight);
    label.setMandatoryWordSize(text.forceLook);
    label.setRotation(text.rotationDeg);
    label.setWordInterval(0);
    label.setAutoSize(true);
    label.moveTo(farPosition(text.x), farPosition(text.y));
    letterSpacing = std::clamp(letterSpacing, -kFarSpacing, kFarSpacing);
    for (int refresh = 0; letterSpacing != 0 && refresh < 64; ++refresh) {
        label.adjustSize();
        const int before = label.wordInterval();
        label.setWordInterval(letterSpacing);
        if (label.wordInterval() == before)
            break;
    }
    label.paint(painter); // an auto-sized label takes its size as it paints
}

void paintStar(QPainter &painter, const TStarParams &star, const QString &glyph, const QRect &surface)
{
    if (glyph.isEmpty())
        return;
    TVnLabelEx label;
    label.setFont(star.font);
    label.setCaption(glyph);
    label.setTransparent(true);
    label.setUseGdiplus(false);
    label.setAlignment(TAlignment::taCenter);
    label.setLayout(TTextLayout::tlCenter);
    label.setRotation(star.rotationDeg);
    if (star.centered) {
        label.setAutoSize(false);
        label.setBounds(surface);
        label.paint(painter);
    } else {
        label.setAutoSize(true);
        label.moveTo(farPosition(star.x), farPosition(star.y));
        label.paint(painter);
    }
}

void paintArcText(QPainter &painter, const TArcTextParams &arc, const QRect &surface)
{
    if (arc.text.isEmpty())
        return;
    TVnArcLabel label = ArcTextLabel(arc, surface);
    label.setTransparent(true);
    label.setWordTop(farPosition(arc.offsetY));
    label.setWordLeft(farPosition(arc.offsetX));
    label.paint(painter);
}

// The external picture: loaded, scaled, turned; drawn without the colour of its
// bottom-left pixel so that what lies below shows through. Magnified, it keeps its place and
// size and is resampled from the file at the device's resolution.
void paintPicture(QPainter &painter, const TPictureParams &picture, const QRect &surface, double scale = 1.0)
{
    if (!picture.enabled || picture.path.isEmpty() || picture.path == QLatin1String("..."))
        return;
    if (!QFileInfo(picture.path).isFile())
        return;
    const QImage source = LoadPictureFile(picture.path, true);
    QImage image = source;
    if (picture.scalePercent != 100)
        image = ScaleBitmap(image, clWhite, picture.scalePercent / 100.0);
    if (picture.rotationDeg != 0)
        image = RotateBitmap(image, true, picture.rotationDeg);
    if (image.isNull() || image.width() == 0 || image.height() == 0)
        return;
    const QSize designSize = image.size();
    if (scale != 1.0) {
        double factor = picture.scalePercent / 100.0 * scale;
        // A huge picture at a printer's resolution would take gigabytes; beyond this many
        // pixels it is resampled no finer.
        constexpr double kMostPicturePixels = 16.0 * 1024 * 1024;
        const double pixels = double(source.width()) * source.height() * factor * factor;
        if (pixels > kMostPicturePixels)
            factor *= std::sqrt(kMostPicturePixels / pixels);
        image = factor == 1.0 ? source : ScaleBitmap(source, clWhite, factor);
        if (picture.rotationDeg != 0)
            image = RotateBitmap(image, true, picture.rotationDeg);
        if (image.isNull() || image.width() == 0 || image.height() == 0)
            return;
    }

    QImage keyed = CheckedImage(image.convertToFormat(QImage::Format_ARGB32), image.size());
    const QRgb key = keyed.pixel(0, keyed.height() - 1) | 0xFF000000u;
    for (int y = 0; y < keyed.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(keyed.scanLine(y));
        for (int x = 0; x < keyed.width(); ++x)
            if ((row[x] | 0xFF000000u) == key)
                row[x] = 0;
    }
    QPoint at(farPosition(picture.x), farPosition(picture.y));
    if (picture.centered)
        at = QPoint(surface.left() + (surface.width() - designSize.width()) / 2,
                    surface.top() + (surface.height() - designSize.height()) / 2);
    if (scale == 1.0)
        painter.drawImage(at, keyed);
    else
        painter.drawImage(QRectF(at, designSize), keyed);
}

// The frames and lines lie under everything else and stay the same while texts are edited, so
// the surface with them drawn is kept and copied by the next render that has the same ones.
// One per thread (batch renders run side by side), only for surfaces of screen size.
struct BaseLayer {
    QSize surface;
    std::array<TFrameParams, kFrameCount> frames;
    std::array<TLineParams, kLineCount> lines;
    bool transparent = true;
    TColor background = clWhite;
    QSize subFrameLimit;
    QImage image;
    QPolygon mainFrameVertices;

    bool matches(const BaseLayer &o) const
    {
        return surface == o.surface && frames == o.frames && lines == o.lines && transparent == o.transparent &&
               background == o.background && subFrameLimit == o.subFrameLimit;
    }
};

constexpr qint64 kBaseLayerMaxBytes = qint64(16) << 20;

BaseLayer &cachedBaseLayer()
{
    thread_local BaseLayer layer;
    return layer;
}

// A picture stroke reads its file at every render: it may have changed on disk.
bool baseLayerCacheable(const TSealParams &params, qint64 width, qint64 height)
{
    return params.frames[0].fillIndex != 54 && width > 0 && height > 0 && width * height * 4 <= kBaseLayerMaxBytes;
}

QImage allocateSurface(qint64 width, qint64 height)
{
    QImage image;
    try {
        // Both sides below 2^31 before they are multiplied, so the product cannot overflow.
        if (width > 0 && height > 0 && width <= INT_MAX && height <= INT_MAX && width * height <= qint64(INT_MAX) / 4)
            image = QImage(int(width), int(height), QImage::Format_RGB32);
    } catch (const std::bad_alloc &) {
        image = QImage();
    }
    if (image.isNull())
        throw VnsError(
            QCoreApplication::translate("Generation", "内存不足,无法生成%1×%2像素的图章!").arg(width).arg(height));
    image.fill(Qt::white);
    return image;
}

// 1. The main frame with its background, 2. the sub frames, 3. the lines.
void paintBaseLayer(QImage &work, const TSealParams &params, const GenerateOptions &options, GenerationResult &result)
{
    QPainter painter(&work);
    // The surface is captured one pixel right and down: the first row and column stay
    // white and the surface's last row and column fall outside.
    painter.translate(1, 1);
    painter.setClipRect(QRect(0, 0, work.width(), work.height()));
    SealPaintOptions paint;
    paint.subFrameLimit = options.subFrameLimit;
    result.mainFrameVertices = paintFrames(painter, params, paint).translated(1, 1);
    for (const TLineParams &line : params.lines)
        if (line.visible)
            paintLine(painter, line);
}

} // namespace

QSize ScaledSurfaceSize(const TSealParams &params, double scale)
{
    if (scale == 1.0)
        return {int(params.surfaceWidth()), int(params.surfaceHeight())};
    return {int(std::lround(double(params.surfaceWidth()) * scale)),
            int(std::lround(double(params.surfaceHeight()) * scale))};
}

void CheckExportScale(const TSealParams &params, double scale)
{
    if (!std::isfinite(scale) || scale <= 0)
        throw VnsError(QCoreApplication::translate("Generation", "输出比例%1无效,应为大于0的数!").arg(scale));
    const double w = std::round(double(params.surfaceWidth()) * scale);
    const double h = std::round(double(params.surfaceHeight()) * scale);
    if (w * h > double(kLargestSealPixels) || w < 1 || h < 1)
        throw VnsError(
            QCoreApplication::translate("Generation",
                                        "输出比例%1时图章为%2×%3像素,超出了最大图章的像素数(17727×17727),请降低分辨率!")
                .arg(scale)
                .arg(w, 0, 'f', 0)
                .arg(h, 0, 'f', 0));
}

TVnArcLabel ArcTextLabel(const TArcTextParams &arc, const QRect &surface)
{
    TVnArcLabel label;
    label.setBounds(surface);
    label.setFont(arc.font);
    label.setCaption(arc.text);
    label.setAngleBegin(arc.startAngle);
    label.setAngleEnd(arc.endAngle);
    label.setRadius(farPosition(arc.borderDistance));
    label.setWordHeight(arc.forcedHeight);
    label.setWordWidth(arc.forcedWidth);
    label.setWordWeight(arc.forcedWeight);
    label.setMandatoryWordSize(arc.forceLook);
    label.setReverse(arc.vArc);
    label.setEvenSpacing(arc.evenSpacing);
    return label;
}

QPolygon PaintSeal(QPainter &painter, const TSealParams &given, const SealPaintOptions &options)
{
    // Texts set to fit take their fitted size here too (fitting twice changes nothing).
    std::optional<TSealParams> fitted;
    if (HasAutoFit(given)) {
        fitted = given;
        FitTextSizes(*fitted);
    }
    const TSealParams &params = fitted ? *fitted : given;
    const QRect surface(0, 0, int(params.surfaceWidth()), int(params.surfaceHeight()));
    const QPolygon mainFrameVertices = paintFrames(painter, params, options);
    // 3. Lines, 4. custom texts, 5. the external picture.
    for (const TLineParams &line : params.lines)
        if (line.visible)
            paintLine(painter, line);
    for (const TCustomTextParams &text : params.customTexts)
        paintStraightText(painter, text, 0); // custom texts have no letter spacing
    paintPicture(painter, params.picture, surface, options.scale);
    // 6. The hollow star, 7. the solid star, 8. sub texts, 9. arc texts.
    paintStar(painter, params.hollowStar, params.hollowStarGlyph(), surface);
    paintStar(painter, params.solidStar, params.solidStarGlyph(), surface);
    for (const TSubTextParams &text : params.subTexts)
        paintStraightText(painter, text, text.letterSpacing);
    for (const TArcTextParams &arc : params.arcTexts)
        paintArcText(painter, arc, surface);
    return mainFrameVertices;
}

namespace {

// A generation at an export scale other than 1: the same layout painted through a magnifying
// transform onto a larger picture, with nothing kept for the next one.
GenerationResult generateScaled(const TSealParams &params, const GenerateOptions &options)
{
    const double scale = options.scale;
    CheckExportScale(params, scale);
    const QSize size = ScaledSurfaceSize(params, scale);
    const QRect surface(0, 0, int(params.surfaceWidth()), int(params.surfaceHeight()));
    GenerationResult result;
    QImage work = allocateSurface(size.width(), size.height());
    {
        QPainter painter(&work);
        painter.scale(scale, scale);
        painter.translate(1, 1);
        painter.setClipRect(surface);
        SealPaintOptions paint;
        paint.subFrameLimit = options.subFrameLimit;
        paint.scale = scale;
        for (const QPoint &p : PaintSeal(painter, params, paint))
            result.mainFrameVertices << QPoint(int(std::lround((p.x() + 1) * scale)),
                                               int(std::lround((p.y() + 1) * scale)));
    }
    result.sealBitmap = ApplyEffects(work, params.effects, params.output.transparent, options.spongeSeed, scale);
    if (!options.preview)
        return result;
    if (params.output.rotationDeg != 0) {
        result.preview = CheckedImage(result.sealBitmap.copy(), result.sealBitmap.size());
        RotateBitmapInPlace(result.preview, true, params.output.rotationDeg);
    } else {
        result.preview = result.sealBitmap;
    }
    return result;
}

} // namespace

GenerationResult Generate(const TSealParams &given, const GenerateOptions &options)
{
    // Texts set to fit take their fitted size whoever asks for the picture.
    std::optional<TSealParams> fitted;
    if (HasAutoFit(given)) {
        fitted = given;
        FitTextSizes(*fitted);
    }
    const TSealParams &params = fitted ? *fitted : given;
    if (options.scale != 1.0)
        return generateScaled(params, options);
    GenerationResult result;
    const bool cacheable = baseLayerCacheable(params, params.surfaceWidth(), params.surfaceHeight());
    BaseLayer key;
    if (cacheable) {
        key.surface = QSize(int(params.surfaceWidth()), int(params.surfaceHeight()));
        key.frames = params.frames;
        key.lines = params.lines;
        key.transparent = params.output.transparent;
        key.background = params.backgroundColor;
        key.subFrameLimit = options.subFrameLimit;
    }
    BaseLayer &cached = cachedBaseLayer();
    const bool reuse = cacheable && !cached.image.isNull() && cached.matches(key);
    QImage work = reuse ? CheckedImage(cached.image.copy(), cached.image.size())
                        : allocateSurface(params.surfaceWidth(), params.surfaceHeight());
    const QRect surface(0, 0, work.width(), work.height());
    if (reuse)
        result.mainFrameVertices = cached.mainFrameVertices;
    else
        paintBaseLayer(work, params, options, result);
    if (cacheable && !reuse) {
        key.image = CheckedImage(work.copy(), work.size());
        key.mainFrameVertices = result.mainFrameVertices;
        cached = std::move(key);
    }
    {
        QPainter painter(&work);
        // The surface is captured one pixel right and down: the first row and column stay
        // white and the surface's last row and column fall outside.
        painter.translate(1, 1);
        painter.setClipRect(surface);

        // 4. Custom texts, 5. the external picture.
        for (const TCustomTextParams &text : params.customTexts)
            paintStraightText(painter, text, 0); // custom texts have no letter spacing
        paintPicture(painter, params.picture, surface);
        // 6. The hollow star, 7. the solid star, 8. sub texts, 9. arc texts.
        paintStar(painter, params.hollowStar, params.hollowStarGlyph(), surface);
        paintStar(painter, params.solidStar, params.solidStarGlyph(), surface);
        for (const TSubTextParams &text : params.subTexts)
            paintStraightText(painter, text, text.letterSpacing);
        for (const TArcTextParams &arc : params.arcTexts)
            paintArcText(painter, arc, surface);
    }

    result.sealBitmap = ApplyEffects(work, params.effects, params.output.transparent, options.spongeSeed);
    if (!options.preview)
        return result;
    if (params.output.rotationDeg != 0) {
        result.preview = CheckedImage(result.sealBitmap.copy(), result.sealBitmap.size());
        RotateBitmapInPlace(result.preview, true, params.output.rotationDeg);
    } else {
        result.preview = result.sealBitmap;
    }
    return result;
}

} // namespace vns
