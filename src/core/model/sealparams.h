#pragma once

#include "color.h"
#include "fontspec.h"

#include <QString>

#include <array>
#include <cstddef>

namespace vns {

// Every default, range and editor name of the fields below lives in the field table
// (fieldtable.h); a default-constructed TSealParams holds the table's defaults.

struct TSealOutputParams {
    int rotationDeg = 0;
    int dpi = 0;
    int threshold = 0;
    bool transparent = false;
    bool cutWhiteBorder = false;
    bool binarizeFlag = false;
};

enum class FrameShape {
    Ellipse = 0,
    Rectangle,
    RoundRect,
    TriangleUp,
    TriangleDown,
    TriangleLeft,
    TriangleRight,
    Diamond
};

// The shapes' names in FrameShape order, as the shape combos list them.
inline constexpr std::array<const char *, 8> kFrameShapeNames = {
    QT_TRANSLATE_NOOP("Captions", "圆形(椭圆)"), QT_TRANSLATE_NOOP("Captions", "矩形"),
    QT_TRANSLATE_NOOP("Captions", "圆角矩形"),   QT_TRANSLATE_NOOP("Captions", "上三角形"),
    QT_TRANSLATE_NOOP("Captions", "下三角形"),   QT_TRANSLATE_NOOP("Captions", "左三角形"),
    QT_TRANSLATE_NOOP("Captions", "右三角形"),   QT_TRANSLATE_NOOP("Captions", "菱形")};
static_assert(kFrameShapeNames.size() == std::size_t(FrameShape::Diamond) + 1);

struct TFrameParams {
    int shape = 0; // FrameShape index 0..7
    int width = 0; // main frame in mm, sub frames in px
    int height = 0;
    int lineWidth = 0; // 0: not drawn
    int x = 0;
    int y = 0;
    TColor color = clRed;
    bool smooth = false;
    int fillIndex = 0;       // main frame only: 0 none, 1..53 hatch k-1, 54 picture
    QString fillPicturePath; // main frame only

    bool operator==(const TFrameParams &) const = default;
};

struct TArcTextParams {
    QString text;
    TFontSpec font;
    int startAngle = 0;
    int endAngle = 0;
    int borderDistance = 0;
    bool forceLook = false;
    int forcedWidth = 0;
    int forcedHeight = 0;
    int forcedWeight = 0;
    bool vArc = false;
    int offsetX = 0;
    int offsetY = 0;
    bool evenSpacing = false; // glyphs at equal arc length, turned to the true normal
    bool autoFit = false;     // the largest size at which the glyphs neither overlap nor leave the span
};

struct TSubTextParams {
    QString text;
    TFontSpec font;
    int x = 0;
    int y = 0;
    int rotationDeg = 0;
    int letterSpacing = 0;
    bool forceLook = false;
    int forcedWidth = 0;
    int forcedHeight = 0;
    int forcedWeight = 0;
    bool smooth = false;
    bool autoFit = false; // the largest size that stays inside the main frame
};

struct TCustomTextParams {
    QString text;
    TFontSpec font;
    int x = 0;
    int y = 0;
    int rotationDeg = 0;
    bool forceLook = false;
    int forcedWeight = 0;
    int forcedWidth = 0;
    int forcedHeight = 0;
    bool smooth = false;
};

struct TStarParams {
    bool visible = false;
    bool asterisk = false;
    bool centered = false;
    int x = 0;
    int y = 0;
    int rotationDeg = 0;
    TFontSpec font;
};

struct TPictureParams {
    bool enabled = false;
    QString path;
    bool centered = false;
    int x = 0;
    int y = 0;
    int scalePercent = 0;
    int rotationDeg = 0;
};

enum class LineKind { Horizontal = 0, Vertical, Diagonal1, Diagonal2 };

// The kinds' names in LineKind order, as the kind combos list them.
inline constexpr std::array<const char *, 4> kLineKindNames = {
    QT_TRANSLATE_NOOP("Captions", "横线"), QT_TRANSLATE_NOOP("Captions", "竖线"),
    QT_TRANSLATE_NOOP("Captions", "斜线1"), QT_TRANSLATE_NOOP("Captions", "斜线2")};
static_assert(kLineKindNames.size() == std::size_t(LineKind::Diagonal2) + 1);

struct TLineParams {
    bool visible = false;
    int kind = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int lineWidth = 0;
    TColor color = clRed;

    bool operator==(const TLineParams &) const = default;
};

struct TEffectParams {
    int gaussianBlur = 0;
    int brightness = 0;
    int contrast = 0;
    int saturation = -1; // neutral
    int sponge = 0;
};

inline constexpr int kFrameCount = 4;
inline constexpr int kArcTextCount = 4;
inline constexpr int kSubTextCount = 7;
inline constexpr int kCustomTextCount = 99;
inline constexpr int kLineCount = 8;

struct TSealParams {
    TSealOutputParams output;
    TColor backgroundColor = clWhite;
    std::array<TFrameParams, kFrameCount> frames;
    std::array<TArcTextParams, kArcTextCount> arcTexts;
    std::array<TSubTextParams, kSubTextCount> subTexts;
    std::array<TCustomTextParams, kCustomTextCount> customTexts;
    TStarParams solidStar;
    TStarParams hollowStar;
    TPictureParams picture;
    std::array<TLineParams, kLineCount> lines;
    TEffectParams effects;

    // The built-in defaults, from the field table.
    TSealParams();

    // The star's glyph: "★"/"☆", "*" with asterisk, empty when not visible.
    static QString starGlyph(const TStarParams &star, bool solid);
    QString solidStarGlyph() const { return starGlyph(solidStar, true); }
    QString hollowStarGlyph() const { return starGlyph(hollowStar, false); }

    // Main frame's box in pixels at the output resolution, and the surface size
    // (the box plus a 10 px margin each way).
    // (64 bits: a huge frame keeps its true size until generation refuses it)
    qint64 mainFrameWidthPx() const;
    qint64 mainFrameHeightPx() const;
    qint64 surfaceWidth() const { return mainFrameWidthPx() + 10; }
    qint64 surfaceHeight() const { return mainFrameHeightPx() + 10; }

    struct Uninitialised {};
    explicit TSealParams(Uninitialised) {}
};

} // namespace vns
