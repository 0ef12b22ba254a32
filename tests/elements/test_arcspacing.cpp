// "等距排列": arc texts at equal arc length along an oval, turned to its true normal, measured
// from the painted picture.

#include "elements/ellipsearc.h"
#include "elements/graphics.h"
#include "elements/vnarclabel.h"

#include "testsupport.h"

#include <QImage>
#include <QLineF>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

using namespace vns;
using vns::test::paintElement;

namespace {

constexpr double kPi = std::numbers::pi;

// A 40 x 30 mm seal at 96 dpi: the surface is 161 x 123 px.
TVnArcLabel ovalArc(const QString &caption, int begin, int end, bool reverse, bool even)
{
    TVnArcLabel a;
    a.setBounds(QRect(0, 0, 161, 123));
    a.setFont(TFontSpec::songti(20));
    a.setCaption(caption);
    // Radius 9 insets the glyph path from the bounds. With 161 × 123 the path ellipse has half
    // axes 71 and 52, the oval used in the length test below.
    a.setRadius(9);
    a.setAngleBegin(begin);
    a.setAngleEnd(end);
    a.setReverse(reverse);
    a.setEvenSpacing(even);
    return a;
}

struct Ellipse {
    double cx, cy, rx, ry;
    QPointF at(double deg) const
    {
        // This is the parametric angle, not the polar angle. At 45° on the 71 × 52 oval the point
        // is about (cx + 50.2, cy + 36.8).
        const double t = deg * kPi / 180;
        return {cx + rx * std::cos(t), cy + ry * std::sin(t)};
    }
    // The angle of the point of the ellipse nearest to p (a scan, then halving steps).
    double nearest(const QPointF &p, double from, double to) const
    {
        auto dist = [&](double deg) {
            const QPointF d = at(deg) - p;
            return d.x() * d.x() + d.y() * d.y();
        };
        // A 0.5° scan keeps the closest sample. Steps halving from 0.25° down to below 1e-4° then
        // move it to whichever neighbour is closer.
        double best = from;
        for (double t = from; t <= to; t += 0.5)
            if (dist(t) < dist(best))
                best = t;
        for (double step = 0.25; step > 1e-4; step /= 2)
            for (double t : {best - step, best + step})
                if (dist(t) < dist(best))
                    best = t;
        return best;
    }
};

Ellipse glyphEllipse(const TVnArcLabel &a)
{
    // The integer halves are taken before the conversion to double: 161 × 123 with radius 9 gives
    // centre (80, 61) and half axes 71 and 52.
    return {double(a.width() / 2), double(a.height() / 2), double(a.width() / 2 - a.radius()),
            double(a.height() / 2 - a.radius())};
}

// Each glyph's ink as found in the picture: ink pixels go to the glyph whose cell centre is
// nearest; for each glyph its centroid and the direction of its longest axis (degrees, 0..180).
struct InkGlyph {
    QPointF centroid;
    double axisDegrees = 0;
    int pixels = 0;
};

std::vector<InkGlyph> inkGlyphs(const QImage &img, const TVnArcLabel &a)
{
    std::vector<QPointF> centres;
    for (const TArcGlyphPlacement &g : a.placements()) {
        const double t = g.degrees * kPi / 180;
        const QPointF half(g.measured.width() / 2.0, g.measured.height() / 2.0);
        // A cell's centre is its origin plus half its measured size, turned by the glyph's angle
        // about that origin.
        centres.push_back(g.origin + QPointF(half.x() * std::cos(t) - half.y() * std::sin(t),
                                             half.x() * std::sin(t) + half.y() * std::cos(t)));
    }
    struct Sums {
        double n = 0, x = 0, y = 0, xx = 0, yy = 0, xy = 0;
    };
    std::vector<Sums> sums(centres.size());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            const double ink = 1.0 - qGreen(c) / 255.0; // red ink on white: green falls with coverage
            // Pixels under a quarter coverage are skipped, so antialiased fringes do not pull the
            // centroids or axes.
            if (ink < 0.25)
                continue;
            const QPointF p(x + 0.5, y + 0.5);
            size_t best = 0;
            // Each ink pixel goes to the nearest cell centre; on a tie the lower index wins.
            for (size_t i = 1; i < centres.size(); ++i)
                if (QLineF(p, centres[i]).length() < QLineF(p, centres[best]).length())
                    best = i;
            Sums &s = sums[best];
            // Ink-weighted sums give the first and second moments, from which the centroid and
            // covariance follow.
            s.n += ink;
            s.x += ink * p.x();
            s.y += ink * p.y();
            s.xx += ink * p.x() * p.x();
            s.yy += ink * p.y() * p.y();
            s.xy += ink * p.x() * p.y();
        }
    std::vector<InkGlyph> out;
    for (const Sums &s : sums) {
        InkGlyph g;
        // A glyph with no ink keeps centroid (0, 0) and axis 0. pixels is the summed ink weight
        // truncated to an int, not a pixel count.
        g.pixels = int(s.n);
        if (s.n > 0) {
            g.centroid = {s.x / s.n, s.y / s.n};
            const double vxx = s.xx / s.n - g.centroid.x() * g.centroid.x();
            const double vyy = s.yy / s.n - g.centroid.y() * g.centroid.y();
            const double vxy = s.xy / s.n - g.centroid.x() * g.centroid.y();
            // The principal axis of the covariance is half of atan2(2vxy, vxx − vyy). Adding 180
            // before fmod maps it into 0..180. A horizontal bar has vxy = 0 and vxx > vyy, which
            // gives 0.
            g.axisDegrees = std::fmod(0.5 * std::atan2(2 * vxy, vxx - vyy) * 180 / kPi + 180, 180);
        }
        out.push_back(g);
    }
    return out;
}

// Gaps between neighbouring glyph centres, measured along the glyph ellipse between the points
// nearest to them; and the spread (largest minus smallest over the mean).
struct Gaps {
    std::vector<double> lengths;
    std::vector<double> angles; // where each glyph meets the ellipse
    double spread = 0;
};

Gaps gapsAlongOutline(TVnArcLabel a)
{
    const QImage img = paintElement(a, a.bounds().size());
    const Ellipse e = glyphEllipse(a);
    const std::vector<InkGlyph> glyphs = inkGlyphs(img, a);
    Gaps out;
    for (const InkGlyph &g : glyphs)
        out.angles.push_back(e.nearest(g.centroid, a.angleBegin() - 40, a.angleEnd() + 40));
    for (size_t i = 1; i < out.angles.size(); ++i)
        out.lengths.push_back(TEllipseArc::lengthBetween(e.rx, e.ry, out.angles[i - 1], out.angles[i]));
    const auto [lo, hi] = std::minmax_element(out.lengths.begin(), out.lengths.end());
    double mean = 0;
    for (double l : out.lengths)
        mean += l / double(out.lengths.size());
    // For example, gaps of 9, 10 and 11 have mean 10 and give a spread of 2 / 10 = 0.2.
    out.spread = (*hi - *lo) / mean;
    return out;
}

// Angle between two directions taken without their sense, 0..90.
double lineAngle(double a, double b)
{
    // Folding into 0..90 makes opposite directions equal: 10° and 190° give 0, and 170° and 10°
    // give 20.
    const double d = std::fmod(std::abs(a - b), 180.0);
    return std::min(d, 180 - d);
}

} // namespace

TEST(EllipseArc, LengthAndInverseAgreeWithTheCircleAndTheQuarterOval)
{
    // A circle of radius 50 from 180° to 360° is a half circle of length 50π, and a quarter of
    // that length ends at 225°.
    const TEllipseArc circle(50, 50, 180, 360);
    EXPECT_NEAR(circle.length(), 50 * kPi, 1e-9);
    EXPECT_NEAR(circle.angleAt(circle.length() / 4), 225, 1e-9);
    // A quarter of an ellipse with half axes 2 and 1: 2.4221120649...
    EXPECT_NEAR(TEllipseArc(2, 1, 0, 90).length(), 2.42211205, 1e-7);
    // Scaling both half axes by 100 scales the length by 100, so the full 200 × 100 oval is four
    // quarter arcs of 242.211205.
    EXPECT_NEAR(TEllipseArc(200, 100, 0, 360).length(), 4 * 242.211205, 1e-5);
    const TEllipseArc oval(71, 52, 160, 385);
    // angleAt must invert lengthBetween along the whole arc, both ends included, to within 0.01.
    for (double s : {0.0, 10.0, 100.0, oval.length() / 2, oval.length() - 1, oval.length()})
        EXPECT_NEAR(TEllipseArc::lengthBetween(71, 52, 160, oval.angleAt(s)), s, 0.01) << s;
    // At the end of an axis the normal lies along that axis, so it matches the parameter angle
    // (270° is given as -90).
    EXPECT_NEAR(TEllipseArc::normalDegrees(71, 52, 270), -90, 1e-9);
    EXPECT_NEAR(TEllipseArc::normalDegrees(71, 52, 180), 180, 1e-9);
}

TEST(ArcEvenSpacing, GapsAlongAnOvalAreEqualAndTheDefaultsAreNot)
{
    // A symmetric bar, so that each glyph's ink centre lies on its cell's middle line.
    const QString caption = QStringLiteral("▬▬▬▬▬▬▬▬▬▬");
    for (bool reverse : {false, true}) {
        // Reversed text runs on the lower arc from 20 to 160. Upright text runs on the upper arc
        // from 160 to 380, which passes through 0°.
        const int begin = reverse ? 20 : 160;
        const int end = reverse ? 160 : 380;
        const Gaps even = gapsAlongOutline(ovalArc(caption, begin, end, reverse, true));
        const Gaps plain = gapsAlongOutline(ovalArc(caption, begin, end, reverse, false));
        // With equal spacing the gaps must stay within 10 % of their mean. The default layout must
        // vary by at least 15 % and by more than three times the even spread.
        EXPECT_LE(even.spread, 0.10) << reverse;
        EXPECT_GE(plain.spread, 0.15) << reverse;
        std::printf("gap spread on a 40 x 30 mm oval%s: default %.3f, equal arc length %.3f\n", reverse ? " (V)" : "",
                    plain.spread, even.spread);
        EXPECT_GT(plain.spread, 3 * even.spread) << reverse;
    }
}

TEST(ArcEvenSpacing, BaselinesFollowTheTangent)
{
    const QString caption = QStringLiteral("▬▬▬▬▬▬▬▬");
    for (bool reverse : {false, true}) {
        TVnArcLabel a = ovalArc(caption, reverse ? 10 : 150, reverse ? 170 : 390, reverse, true);
        const QImage img = paintElement(a, a.bounds().size());
        const Ellipse e = glyphEllipse(a);
        const std::vector<InkGlyph> glyphs = inkGlyphs(img, a);
        // Eight bars must give eight ink groups, one per placement.
        ASSERT_EQ(glyphs.size(), 8u);
        double worstDefault = 0;
        const std::vector<InkGlyph> plain = [&] {
            TVnArcLabel d = a;
            d.setEvenSpacing(false);
            return inkGlyphs(paintElement(d, d.bounds().size()), d);
        }();
        for (size_t i = 0; i < glyphs.size(); ++i) {
            // Requiring more than 10 ink units per glyph keeps an empty group, with axis 0, from
            // passing by chance.
            ASSERT_GT(glyphs[i].pixels, 10) << i;
            const double t = e.nearest(glyphs[i].centroid, a.angleBegin() - 40, a.angleEnd() + 40) * kPi / 180;
            // The tangent at parameter t is the derivative (−rx sin t, ry cos t), taken as
            // atan2(dy, dx) in degrees.
            const double tangent = std::atan2(e.ry * std::cos(t), -e.rx * std::sin(t)) * 180 / kPi;
            // With equal spacing, each bar's long axis must lie within 2° of the tangent at its
            // point.
            EXPECT_LE(lineAngle(glyphs[i].axisDegrees, tangent), 2.0) << reverse << " glyph " << i;

            const double tp = e.nearest(plain[i].centroid, a.angleBegin() - 40, a.angleEnd() + 40) * kPi / 180;
            const double tangentPlain = std::atan2(e.ry * std::cos(tp), -e.rx * std::sin(tp)) * 180 / kPi;
            // Records the largest lean of the default layout over all glyphs, for the check below.
            worstDefault = std::max(worstDefault, lineAngle(plain[i].axisDegrees, tangentPlain));
        }
        // The default layout turns by the angle and leans off the oval's tangent.
        EXPECT_GT(worstDefault, 5.0) << reverse;
    }
}

TEST(ArcEvenSpacing, OnACircleBothLayoutsAgree)
{
    struct Case {
        QString caption;
        int size, begin, end;
        bool reverse, forced;
    };
    // On a circle, equal arc length and equal angle coincide. Both layouts must therefore agree to
    // 1.5 px and about half a degree, across sizes, forced size, reverse and a single glyph.
    const Case cases[] = {
        {QStringLiteral("澄岚软件工作室"), 29, 160, 385, false, true},
        {QStringLiteral("１２３４５６７８９０"), 15, 44, 134, true, false},
        {QStringLiteral("合同专用章"), 20, 200, 340, false, false},
        {QStringLiteral("财务"), 18, 60, 120, true, false},
        {QStringLiteral("中"), 20, 180, 360, false, false},
    };
    for (const Case &c : cases) {
        TVnArcLabel a;
        a.setBounds(QRect(0, 0, 161, 161));
        a.setFont(TFontSpec::songti(c.size, c.forced));
        a.setCaption(c.caption);
        a.setRadius(9);
        a.setAngleBegin(c.begin);
        a.setAngleEnd(c.end);
        a.setReverse(c.reverse);
        a.setMandatoryWordSize(c.forced);
        a.setWordWidth(23);
        a.setWordHeight(29);
        const std::vector<TArcGlyphPlacement> plain = a.placements();
        // Only even spacing changes between the two placement lists.
        a.setEvenSpacing(true);
        const std::vector<TArcGlyphPlacement> even = a.placements();
        ASSERT_EQ(plain.size(), even.size());
        for (size_t i = 0; i < plain.size(); ++i) {
            EXPECT_LE(QLineF(plain[i].origin, even[i].origin).length(), 1.5) << c.caption.toStdString() << " " << i;
            EXPECT_LE(lineAngle(plain[i].degrees, even[i].degrees), 0.51) << c.caption.toStdString() << " " << i;
        }
    }
}

TEST(ArcEvenSpacing, OffsetsForcedLookAndWeightApplyAsInTheDefaultLayout)
{
    TVnArcLabel a = ovalArc(QStringLiteral("中国人"), 180, 360, false, true);
    const QImage plain = paintElement(a, a.bounds().size());
    a.setWordLeft(5);
    a.setWordTop(7);
    const QImage moved = paintElement(a, a.bounds().size());
    // Word offsets must shift the whole ink box by exactly (5, 7).
    EXPECT_EQ(vns::test::inkBounds(moved), vns::test::inkBounds(plain).translated(5, 7));

    // The forced height makes the glyphs taller; weight 12 thickens them by 3 px.
    auto inkAt = [](int weight, bool forced) {
        TVnArcLabel f = ovalArc(QStringLiteral("中中"), 200, 340, false, true);
        f.setMandatoryWordSize(forced);
        f.setWordHeight(30);
        f.setWordWidth(30);
        f.setWordWeight(weight);
        const QImage img = paintElement(f, f.bounds().size());
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += img.pixel(x, y) != qRgb(255, 255, 255);
        return n;
    };
    // Forced size must draw more ink than the plain font size. Weights 7 and 9 must draw the same
    // amount, and weight 12 more than 25 % over weight 9.
    EXPECT_GT(inkAt(7, true), inkAt(7, false));
    EXPECT_EQ(inkAt(7, true), inkAt(9, true));
    EXPECT_GT(inkAt(12, true), inkAt(9, true) * 5 / 4);
}

TEST(ArcEvenSpacing, DegenerateEllipseFallsBackToTheDefaultLayout)
{
    TVnArcLabel a = ovalArc(QStringLiteral("中国"), 180, 360, false, false);
    a.setRadius(70); // ry = 61 - 70 < 0
    const std::vector<TArcGlyphPlacement> plain = a.placements();
    a.setEvenSpacing(true);
    const std::vector<TArcGlyphPlacement> even = a.placements();
    ASSERT_EQ(plain.size(), even.size());
    // When the ellipse cannot be formed, even spacing must give exactly the default origins.
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(plain[i].origin, even[i].origin);
    // An empty caption and an arc of zero span both give no even placements.
    EXPECT_TRUE(ovalArc(QString(), 180, 360, false, true).layoutEvenGlyphs().empty());
    EXPECT_TRUE(ovalArc(QStringLiteral("中"), 200, 200, false, true).layoutEvenGlyphs().empty());
}
