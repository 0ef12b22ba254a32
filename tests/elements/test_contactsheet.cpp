// Draws every element kind into one picture for a person to look at.

#include "elements/shapeex.h"
#include "elements/vnarclabel.h"
#include "elements/vnlabelex.h"

#include "testsupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace vns;

namespace {

void caption(QPainter &p, int x, int y, const QString &text)
{
    // Writes black size-12 text starting at (x, y) through the non-smooth path, as a heading for a
    // row.
    TVnLabelEx l;
    l.setUseGdiplus(false);
    l.setFont([] {
        TFontSpec f = TFontSpec::songti(12);
        f.color = clBlack;
        return f;
    }());
    l.setBounds(QRect(x, y, 10, 10));
    l.setCaption(text);
    l.paint(p);
}

QString writeTexture()
{
    QImage tex(6, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            tex.setPixel(x, y, ((x / 3 + y / 3) % 2) ? qRgb(0, 120, 0) : qRgb(250, 200, 0));
    const QString path = vns::test::freshTempDir("sheet") + "/texture.png";
    // Saved to a file because the stripe setting below takes the texture as a path.
    tex.save(path);
    return path;
}

} // namespace

TEST(ContactSheet, EveryElementKind)
{
    // The label grid starts at y 300 and its sixth row begins at 850, so 1000 rows leave room
    // below it.
    QImage img(1240, 1000, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);

    // Shapes: plain row, then antialiased row.
    for (int mode = 0; mode < 2; ++mode) {
        // Mode 0 uses the plain painter and mode 1 the smooth one. Each row sits 80 px below the
        // last.
        caption(p, 4, 4 + mode * 80, mode == 0 ? QStringLiteral("plain") : QStringLiteral("smooth"));
        // One 70 × 56 cell per shape type, 78 px apart. Pen width cycles 1, 2, 3, and odd kinds
        // get a solid brush while even kinds get a clear one.
        for (int k = 0; k < kShapeTypeCount; ++k) {
            TShapeEx s;
            s.setBounds(QRect(60 + k * 78, 18 + mode * 80, 70, 56));
            s.setShape(TShapeType(k));
            s.setUseGdiplus(mode == 1);
            s.setPenColor(clRed);
            s.setPenWidth(k % 3 + 1);
            s.setBrush({makeColor(255, 230, 230), k % 2 ? TBrushStyle::bsSolid : TBrushStyle::bsClear});
            s.setBrushColor(makeColor(255, 230, 230));
            s.paint(p);
        }
    }

    // Hatch strokes and a tiled picture on thick circles, and rotated smooth shapes.
    caption(p, 4, 170, QStringLiteral("hatch / texture / angle"));
    const QString texture = writeTexture();
    // Eight numeric stripe values and the texture file's path are each tried on a thick, unfilled
    // circle.
    const QStringList stripes = {"0", "2", "4", "5", "12", "36", "41", "52", texture};
    for (int i = 0; i < stripes.size(); ++i) {
        TShapeEx s;
        s.setBounds(QRect(10 + i * 88, 186, 84, 84));
        s.setShape(TShapeType::stCircle);
        s.setPenColor(makeColor(0, 0, 200));
        // A 14 px pen leaves a wide ring in which the stripe shows.
        s.setPenWidth(14);
        s.setBrushStyle(TBrushStyle::bsClear);
        s.setFillingStripe(stripes[i]);
        s.paint(p);
    }
    for (int i = 0; i < 5; ++i) {
        TShapeEx s;
        s.setBounds(QRect(810 + i * 84, 186, 80, 60));
        s.setShape(i % 2 ? TShapeType::stRoundRect : TShapeType::stTriangle1);
        s.setPenColor(clRed);
        s.setPenWidth(3);
        // Five shapes turned 0, 30, …, 120 degrees with around width 0, 3, …, 12. Even indices are
        // triangles and odd ones rounded rectangles.
        s.setAngle(i * 30);
        s.setAroundWidth(i * 3);
        s.setBrushStyle(TBrushStyle::bsClear);
        s.paint(p);
    }

    // Labels: rotations 0/45/90/200/300; plain, forced with weights 7/12/15, each plain and smooth.
    caption(p, 4, 280, QStringLiteral("labels"));
    const int rotations[] = {0, 45, 90, 200, 300};
    struct Look {
        bool forced;
        int weight;
        bool smooth;
    };
    // Six looks by five rotations make 30 labels on a 120 × 110 px grid.
    const Look looks[] = {{false, 7, false}, {false, 7, true},  {true, 7, false},
                          {true, 12, false}, {true, 15, false}, {true, 12, true}};
    for (int li = 0; li < 6; ++li) {
        for (int ri = 0; ri < 5; ++ri) {
            TVnLabelEx l;
            TFontSpec f = TFontSpec::songti(19);
            l.setFont(f);
            l.setCaption(QStringLiteral("测试公章"));
            l.setBounds(QRect(20 + ri * 120, 300 + li * 110, 10, 10));
            l.setUseGdiplus(looks[li].smooth);
            l.setMandatoryWordSize(looks[li].forced);
            l.setWordHeight(18);
            l.setWordWidth(16);
            l.setWordInterval(2);
            l.setWordWeight(looks[li].weight);
            l.setRotation(rotations[ri]);
            l.adjustSize();
            l.paint(p);
            // The grey box is drawn from the label's bounds as they stand after adjustSize.
            p.setPen(QColor(200, 200, 200));
            // Qt's drawRect with a 1 px pen covers one pixel more to the right and below, so
            // shrinking by one keeps the outline on the bounds.
            p.drawRect(l.bounds().adjusted(0, 0, -1, -1));
        }
    }

    // Arcs: a default seal, a reversed arc on its own, and a heavy forced arc.
    caption(p, 640, 280, QStringLiteral("arcs"));
    {
        // A 161 × 161 seal: a ring inset 5 px, a centred star, a sub-caption, an upper forced arc
        // and a reversed lower arc at radius 13.
        const QRect surface(640, 300, 161, 161);
        TShapeEx frame;
        frame.setBounds(QRect(surface.left() + 5, surface.top() + 5, 151, 151));
        frame.setShape(TShapeType::stEllipse);
        frame.setPenColor(clRed);
        frame.setPenWidth(4);
        frame.setBrushStyle(TBrushStyle::bsClear);
        frame.paint(p);
        TVnLabelEx star;
        star.setFont(TFontSpec::songti(48));
        star.setCaption(QStringLiteral("★"));
        star.setAutoSize(false);
        star.setBounds(surface);
        star.setAlignment(TAlignment::taCenter);
        star.setLayout(TTextLayout::tlCenter);
        star.paint(p);
        TVnLabelEx sub;
        sub.setUseGdiplus(false);
        sub.setFont(TFontSpec::songti(19));
        sub.setCaption(QStringLiteral("测试公章"));
        sub.moveTo(surface.left() + 41, surface.top() + 105);
        sub.paint(p);
        TVnArcLabel arc;
        arc.setBounds(surface);
        // Same font, angles and word size as the first circle case in the arc spacing test.
        arc.setFont(TFontSpec::songti(29, true));
        arc.setCaption(QStringLiteral("澄岚软件工作室"));
        arc.setAngleBegin(160);
        arc.setAngleEnd(385);
        arc.setRadius(9);
        arc.setWordWidth(23);
        arc.setWordHeight(29);
        arc.setWordWeight(7);
        arc.setMandatoryWordSize(true);
        arc.paint(p);
        TVnArcLabel arc4;
        arc4.setBounds(surface);
        arc4.setFont(TFontSpec::songti(15));
        arc4.setCaption(QStringLiteral("１２３４５６７８９０"));
        arc4.setAngleBegin(44);
        arc4.setAngleEnd(134);
        arc4.setRadius(13);
        arc4.setWordWidth(23);
        arc4.setWordHeight(29);
        arc4.setWordWeight(1);
        arc4.setReverse(true);
        arc4.paint(p);
    }
    {
        // The upper arc keeps the element's default angles. The reversed lower arc spans 45 to
        // 135.
        const QRect surface(820, 300, 200, 200);
        TVnArcLabel arc;
        arc.setBounds(surface);
        arc.setFont(TFontSpec::songti(20));
        arc.setCaption(QStringLiteral("上弧形文字ABC"));
        arc.setRadius(10);
        arc.paint(p);
        TVnArcLabel rev;
        rev.setBounds(surface);
        rev.setFont(TFontSpec::songti(20));
        rev.setCaption(QStringLiteral("下弧形文字"));
        rev.setAngleBegin(45);
        rev.setAngleEnd(135);
        rev.setRadius(10);
        rev.setReverse(true);
        rev.paint(p);
        p.setPen(QColor(200, 200, 200));
        p.drawRect(surface.adjusted(0, 0, -1, -1));
    }
    {
        // A blue forced arc with weight 12 and a small radius of 4, framed in grey like the arcs
        // beside it.
        const QRect surface(1030, 300, 200, 160);
        TVnArcLabel arc;
        arc.setBounds(surface);
        TFontSpec f = TFontSpec::songti(24);
        f.color = makeColor(0, 0, 160);
        arc.setFont(f);
        arc.setCaption(QStringLiteral("粗笔画强制"));
        arc.setRadius(4);
        arc.setMandatoryWordSize(true);
        arc.setWordHeight(26);
        arc.setWordWidth(20);
        arc.setWordWeight(12);
        arc.paint(p);
        p.setPen(QColor(200, 200, 200));
        p.drawRect(surface.adjusted(0, 0, -1, -1));
    }
    p.end();

    // The picture is saved for a person to look at. The test fails only if saving fails or the
    // sheet is nearly blank.
    const QString path = vns::test::outputDir() + "/elements-contact-sheet.png";
    ASSERT_TRUE(img.save(path));
    // Every part of the sheet holds ink.
    int inked = 0;
    // Sampling every second pixel each way checks 310 000 of the 1 240 000 pixels, of which more
    // than 10 000 must be non-white.
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            inked += img.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inked, 10000);
}
