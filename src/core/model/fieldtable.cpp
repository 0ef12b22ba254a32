#include "fieldtable.h"

#include <string>
#include <utility>

namespace vns {

namespace {

constexpr int kUnbounded = INT_MIN;

// Collects descriptors; each add() takes the accessor of one field of one element.
class TableBuilder {
public:
    explicit TableBuilder(std::vector<FieldDescriptor> &out) : m_out(out) {}

    struct Spec {
        QString path;
        QString iniKey;
        QString editor;
        QString caption;
        FieldType type = FieldType::Int;
        int min = kUnbounded;
        int max = INT_MAX;
        FieldValue def;
        IniForm form = IniForm::None;
        WhenMissing missing = WhenMissing::Current;
        FieldValue missingValue;
        int element = -1;
    };

    template <typename Ref> void add(Spec s, Ref ref)
    {
        FieldDescriptor d;
        d.path = std::move(s.path);
        d.iniKey = std::move(s.iniKey);
        d.editor = std::move(s.editor);
        d.caption = std::move(s.caption);
        d.type = s.type;
        d.min = s.min;
        d.max = s.max;
        d.defaultValue = std::move(s.def);
        d.form = s.form;
        d.whenMissing = s.missing;
        d.missingValue = std::move(s.missingValue);
        d.element = s.element;
        d.ref = [ref](TSealParams &p) -> FieldRef { return ref(p); };
        m_out.push_back(std::move(d));
    }

private:
    std::vector<FieldDescriptor> &m_out;
};

using S = TableBuilder::Spec;
using F = IniForm;
using M = WhenMissing;

QString num(int n)
{
    return QString::number(n);
}

// Editor names that differ between the first element and the rest.
QString firstOr(int i, const char *first, const QString &rest)
{
    return i == 0 ? QString::fromLatin1(first) : rest;
}

void addWhole(TableBuilder &b)
{
    b.add({.path = "name", .iniKey = "name", .type = FieldType::Text, .def = QString(), .form = F::Name},
          [](TSealParams &) -> FieldRef { return static_cast<QString *>(nullptr); });
    b.add({.path = "output.dpi",
           .iniKey = "ImgQxd",
           .editor = "se_qxd",
           .caption = QT_TRANSLATE_NOOP("Field", "图像dpi"),
           .min = 50,
           .max = 500,
           .def = 96,
           .form = F::IntegerClamped},
          [](TSealParams &p) { return &p.output.dpi; });
    b.add({.path = "output.rotationDeg",
           .iniKey = "xzjd",
           .editor = "se_xzjd",
           .caption = QT_TRANSLATE_NOOP("Field", "旋转角度"),
           .min = -360,
           .max = 360,
           .def = 0,
           .form = F::NumberText},
          [](TSealParams &p) { return &p.output.rotationDeg; });
    b.add({.path = "backgroundColor",
           .iniKey = "color",
           .caption = QT_TRANSLATE_NOOP("Field", "底色"),
           .type = FieldType::Color,
           .def = int(clWhite),
           .form = F::Color},
          [](TSealParams &p) { return &p.backgroundColor; });
    b.add({.path = "output.transparent",
           .iniKey = "tm",
           .editor = "chk_tm",
           .caption = QT_TRANSLATE_NOOP("Field", "透明"),
           .type = FieldType::Bool,
           .def = true,
           .form = F::Flag1,
           .missing = M::Value,
           .missingValue = true},
          [](TSealParams &p) { return &p.output.transparent; });
}

void addFrames(TableBuilder &b)
{
    static const int defLine[] = {4, 0, 0, 0};
    static const int defX[] = {5, 10, 10, 10};
    static const int defY[] = {5, 10, 20, 20};
    for (int i = 0; i < kFrameCount; ++i) {
        const QString n = num(i + 1);
        const QString p = QStringLiteral("frames[%1].").arg(i);
        auto fr = [i](TSealParams &s) -> TFrameParams & { return s.frames[size_t(i)]; };
        b.add({.path = p + "width",
               .iniKey = "frame_width" + n,
               .editor = i == 0 ? "e_width" : "e_width" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "矩形宽度"),
               .min = 10,
               .max = 900,
               .def = 40,
               .form = F::NumberText,
               .element = i},
              [fr](TSealParams &s) { return &fr(s).width; });
        b.add({.path = p + "height",
               .iniKey = "frame_height" + n,
               .editor = i == 0 ? "e_height" : "e_height" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "矩形高度"),
               .min = 10,
               .max = 900,
               .def = 40,
               .form = F::NumberText,
               .element = i},
              [fr](TSealParams &s) { return &fr(s).height; });
        b.add({.path = p + "lineWidth",
               .iniKey = "frame_line_width" + n,
               .editor = i == 0 ? QStringLiteral("e_line") : "e_line" + num(i),
               .caption = QT_TRANSLATE_NOOP("Field", "边框线宽"),
               .min = 0,
               .max = 900,
               .def = defLine[i],
               .form = F::NumberText,
               .element = i},
              [fr](TSealParams &s) { return &fr(s).lineWidth; });
        b.add({.path = p + "shape",
               .iniKey = "frame_type" + n,
               .editor = "cb_frame" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "边框类型"),
               .min = 0,
               .max = 7,
               .def = 0,
               .form = F::Index,
               .missing = M::Value,
               .missingValue = 0,
               .element = i},
              [fr](TSealParams &s) { return &fr(s).shape; });
        b.add({.path = p + "color",
               .iniKey = "frame_color" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "边框颜色"),
               .type = FieldType::Color,
               .def = int(clRed),
               .form = F::Color,
               .element = i},
              [fr](TSealParams &s) { return &fr(s).color; });
        b.add({.path = p + "x",
               .iniKey = "left_frame" + n,
               .editor = "e_bk" + n + "_x",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置x"),
               .min = 1,
               .max = 900,
               .def = defX[i],
               .form = F::NumberText,
               .element = i},
              [fr](TSealParams &s) { return &fr(s).x; });
        b.add({.path = p + "y",
               .iniKey = "top_frame" + n,
               .editor = "e_bk" + n + "_y",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置y"),
               .min = 1,
               .max = 900,
               .def = defY[i],
               .form = F::NumberText,
               .element = i},
              [fr](TSealParams &s) { return &fr(s).y; });
        b.add({.path = p + "smooth",
               .iniKey = "frame_ph_" + n,
               .editor = "chk_frame_ph" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "线条平滑"),
               .type = FieldType::Bool,
               .def = true,
               .form = F::Boolean,
               .missing = M::Value,
               .missingValue = true,
               .element = i},
              [fr](TSealParams &s) { return &fr(s).smooth; });
    }
}

void addStars(TableBuilder &b)
{
    for (int i = 0; i < 2; ++i) {
        const bool solid = i == 0;
        const QString n = num(i);
        const QString p = solid ? QStringLiteral("solidStar.") : QStringLiteral("hollowStar.");
        auto st = [solid](TSealParams &s) -> TStarParams & { return solid ? s.solidStar : s.hollowStar; };
        b.add(
            {.path = p + "visible",
             .iniKey = "star_visible" + n,
             .editor = solid ? "chk_star_s" : "chk_star_k",
             .caption = solid ? QT_TRANSLATE_NOOP("Field", "显示实心五星") : QT_TRANSLATE_NOOP("Field", "显示空心五星"),
             .type = FieldType::Bool,
             .def = solid,
             .form = F::Flag1,
             .missing = M::Value,
             .missingValue = solid,
             .element = i},
            [st](TSealParams &s) { return &st(s).visible; });
        b.add({.path = p + "asterisk",
               .iniKey = "star_replace" + n,
               .editor = solid ? "chk_sxwx1" : "chk_sxwx2",
               .caption = QT_TRANSLATE_NOOP("Field", "用*替换五星"),
               .type = FieldType::Bool,
               .def = false,
               .form = F::Flag1,
               .missing = M::Value,
               .missingValue = false,
               .element = i},
              [st](TSealParams &s) { return &st(s).asterisk; });
        b.add({.path = p + "font",
               .iniKey = "star_font" + n,
               .editor = solid ? "btn_sxwx" : "btn_kxwx",
               .caption = QT_TRANSLATE_NOOP("Field", "字体"),
               .type = FieldType::Font,
               .def = TFontSpec::songti(solid ? 48 : 64),
               .form = F::FontText,
               .element = i},
              [st](TSealParams &s) { return &st(s).font; });
        b.add({.path = p + "centered",
               .iniKey = "star_postion" + n,
               .editor = solid ? "rb_wxlx1" : "rb_wxlx3",
               .caption = QT_TRANSLATE_NOOP("Field", "图章当中"),
               .type = FieldType::Bool,
               .def = true,
               .form = F::Centered,
               .missing = M::Value,
               .missingValue = true,
               .element = i},
              [st](TSealParams &s) { return &st(s).centered; });
        b.add({.path = p + "x",
               .iniKey = "star_position_x" + n,
               .editor = solid ? "se_sxwx_x" : "se_kxwx_x",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置x"),
               .min = -5,
               .max = 900,
               .def = 59,
               .form = F::NumberText,
               .element = i},
              [st](TSealParams &s) { return &st(s).x; });
        b.add({.path = p + "y",
               .iniKey = "star_position_y" + n,
               .editor = solid ? "se_sxwx_y" : "se_kxwx_y",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置y"),
               .min = -5,
               .max = 900,
               .def = 104,
               .form = F::NumberText,
               .element = i},
              [st](TSealParams &s) { return &st(s).y; });
        b.add({.path = p + "rotationDeg",
               .iniKey = "star_rotation" + n,
               .editor = solid ? "se_star_xz_s" : "se_star_xz_k",
               .caption = QT_TRANSLATE_NOOP("Field", "旋转角度"),
               .min = -360,
               .max = 360,
               .def = 0,
               .form = F::NumberText,
               .element = i},
              [st](TSealParams &s) { return &st(s).rotationDeg; });
    }
}

void addPicture(TableBuilder &b)
{
    b.add({.path = "picture.enabled",
           .iniKey = "star_bmp",
           .editor = "chk_bmp",
           .caption = QT_TRANSLATE_NOOP("Field", "使用外部图片"),
           .type = FieldType::Bool,
           .def = false,
           .form = F::Flag1,
           .missing = M::Value,
           .missingValue = false},
          [](TSealParams &p) { return &p.picture.enabled; });
    b.add({.path = "picture.path",
           .iniKey = "star_bmp_filename",
           .editor = "btn_bmp",
           .type = FieldType::Path,
           .def = QString(),
           .form = F::PicturePath},
          [](TSealParams &p) { return &p.picture.path; });
    b.add({.path = "picture.scalePercent",
           .iniKey = "star_bmp_bl",
           .editor = "se_bmp_bl",
           .caption = QT_TRANSLATE_NOOP("Field", "图片缩放"),
           .min = 1,
           .max = 9999,
           .def = 100,
           .form = F::NumberText},
          [](TSealParams &p) { return &p.picture.scalePercent; });
    b.add({.path = "picture.rotationDeg",
           .iniKey = "star_bmp_xzjd",
           .editor = "se_bmp_xz",
           .caption = QT_TRANSLATE_NOOP("Field", "图片旋转"),
           .min = -360,
           .max = 360,
           .def = 0,
           .form = F::NumberText},
          [](TSealParams &p) { return &p.picture.rotationDeg; });
    b.add({.path = "picture.centered",
           .iniKey = "star_bmp_wz",
           .editor = "rb_wxlx5",
           .caption = QT_TRANSLATE_NOOP("Field", "图章当中"),
           .type = FieldType::Bool,
           .def = true,
           .form = F::Centered,
           .missing = M::Value,
           .missingValue = true},
          [](TSealParams &p) { return &p.picture.centered; });
    b.add({.path = "picture.x",
           .iniKey = "star_bmp_wz_x",
           .editor = "se_bmp_x",
           .caption = QT_TRANSLATE_NOOP("Field", "显示位置x"),
           .min = -5000,
           .max = 5000,
           .def = 59,
           .form = F::NumberText},
          [](TSealParams &p) { return &p.picture.x; });
    b.add({.path = "picture.y",
           .iniKey = "star_bmp_wz_y",
           .editor = "se_bmp_y",
           .caption = QT_TRANSLATE_NOOP("Field", "显示位置y"),
           .min = -5000,
           .max = 5000,
           .def = 104,
           .form = F::NumberText},
          [](TSealParams &p) { return &p.picture.y; });
}

void addArcTexts(TableBuilder &b)
{
    static const int defStart[] = {160, 180, 180, 44};
    static const int defEnd[] = {385, 360, 360, 134};
    static const int defDist[] = {9, 9, 9, 13};
    static const int defWeight[] = {7, 1, 1, 1};
    const QString defText[] = {QStringLiteral("澄岚软件工作室"), QString(), QString(),
                               QStringLiteral("１２３４５６７８９０")};
    for (int i = 0; i < kArcTextCount; ++i) {
        const QString n = num(i + 1);
        const QString p = QStringLiteral("arcTexts[%1].").arg(i);
        auto at = [i](TSealParams &s) -> TArcTextParams & { return s.arcTexts[size_t(i)]; };
        b.add({.path = p + "text",
               .iniKey = "arc_" + n,
               .editor = "e_hxwz" + n,
               .type = FieldType::Text,
               .min = 0,
               .max = 120,
               .def = defText[i],
               .form = F::EncodedText,
               .missing = M::TextFirstRun,
               .element = i},
              [at](TSealParams &s) { return &at(s).text; });
        b.add({.path = p + "borderDistance",
               .iniKey = "arc_radius" + n,
               .editor = firstOr(i, "e_r", "e_hxwz_r" + n),
               .caption = QT_TRANSLATE_NOOP("Field", "文字与边界间距"),
               .min = 1,
               .max = 900,
               .def = defDist[i],
               .form = F::NumberText,
               .element = i},
              [at](TSealParams &s) { return &at(s).borderDistance; });
        b.add({.path = p + "font",
               .iniKey = "hxwz_font" + n,
               .editor = "b_hx" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "文字字体"),
               .type = FieldType::Font,
               .def = TFontSpec::songti(i == 0 ? 29 : 15, i == 0),
               .form = F::FontText,
               .element = i},
              [at](TSealParams &s) { return &at(s).font; });
        b.add({.path = p + "startAngle",
               .iniKey = "arc_text_jjfw" + n,
               .editor = firstOr(i, "e_jjfw", "e_hxwz_jjfw" + n),
               .caption = QT_TRANSLATE_NOOP("Field", "起始角度"),
               .min = 0,
               .max = 720,
               .def = defStart[i],
               .form = F::NumberText,
               .element = i},
              [at](TSealParams &s) { return &at(s).startAngle; });
        b.add({.path = p + "endAngle",
               .iniKey = "arc_text_xzjd" + n,
               .editor = firstOr(i, "e_xz", "e_hxwz_xz" + n),
               .caption = QT_TRANSLATE_NOOP("Field", "截止角度"),
               .min = 0,
               .max = 720,
               .def = defEnd[i],
               .form = F::NumberText,
               .element = i},
              [at](TSealParams &s) { return &at(s).endAngle; });
        b.add({.path = p + "forceLook",
               .iniKey = "arc_font_ctrol" + n,
               .editor = firstOr(i, "cb_hx", "cb_hx" + n),
               .caption = QT_TRANSLATE_NOOP("Field", "强制文字外观"),
               .type = FieldType::Bool,
               .def = i == 0,
               .form = F::Boolean,
               .element = i},
              [at](TSealParams &s) { return &at(s).forceLook; });
        b.add({.path = p + "vArc",
               .iniKey = "arc_v" + n,
               .editor = "ck_wzfz_hx" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "V弧形"),
               .type = FieldType::Bool,
               .def = i == 3,
               .form = F::Flag1,
               .missing = M::Value,
               .missingValue = i == 3,
               .element = i},
              [at](TSealParams &s) { return &at(s).vArc; });
        b.add({.path = p + "forcedWidth",
               .iniKey = "arc_font_ctrol_width" + n,
               .editor = firstOr(i, "e_wz_w", "e_hxwz_w" + n),
               .caption = QT_TRANSLATE_NOOP("Field", "强制宽度"),
               .min = 1,
               .max = 900,
               .def = 23,
               .form = F::NumberText,
               .element = i},
              [at](TSealParams &s) { return &at(s).forcedWidth; });
        b.add({.path = p + "forcedHeight",
               .iniKey = "arc_font_ctrol_height" + n,
               .editor = firstOr(i, "e_wz_h", "e_hxwz_h" + n),
               .caption = QT_TRANSLATE_NOOP("Field", "强制高度"),
               .min = 1,
               .max = 900,
               .def = 29,
               .form = F::NumberText,
               .element = i},
              [at](TSealParams &s) { return &at(s).forcedHeight; });
        b.add({.path = p + "forcedWeight",
               .iniKey = "arc_font_ctrol_cx" + n,
               .editor = "e_arc_zt" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "强制字体粗细"),
               .min = 0,
               .max = 15,
               .def = defWeight[i],
               .form = F::NumberText,
               .element = i},
              [at](TSealParams &s) { return &at(s).forcedWeight; });
        b.add({.path = p + "offsetX",
               .iniKey = "arc_hxwz_x" + n,
               .editor = "e_hx" + n + "_x",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置x"),
               .def = 0,
               .form = F::NumberText,
               .element = i},
              [at](TSealParams &s) { return &at(s).offsetX; });
        b.add({.path = p + "offsetY",
               .iniKey = "arc_hxwz_y" + n,
               .editor = "e_hx" + n + "_y",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置y"),
               .def = 0,
               .form = F::NumberText,
               .element = i},
              [at](TSealParams &s) { return &at(s).offsetY; });
    }
}

void addSubTexts(TableBuilder &b)
{
    for (int i = 0; i < kSubTextCount; ++i) {
        const QString n = num(i + 1);
        const QString p = QStringLiteral("subTexts[%1].").arg(i);
        auto st = [i](TSealParams &s) -> TSubTextParams & { return s.subTexts[size_t(i)]; };
        b.add({.path = p + "text",
               .iniKey = "fw_text" + n,
               .editor = "e_fw" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "副文文字"),
               .type = FieldType::Text,
               .min = 0,
               .max = 100,
               .def = i == 0 ? QStringLiteral("测试公章") : QString(),
               .form = F::EncodedText,
               .missing = M::TextFirstRun,
               .element = i},
              [st](TSealParams &s) { return &st(s).text; });
        b.add({.path = p + "font",
               .iniKey = "fw_font" + n,
               .editor = "b_fw" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "文字字体"),
               .type = FieldType::Font,
               .def = TFontSpec::songti(19),
               .form = F::FontText,
               .element = i},
              [st](TSealParams &s) { return &st(s).font; });
        b.add({.path = p + "x",
               .iniKey = "fw_x" + n,
               .editor = "e_fw" + n + "_x",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置x"),
               .min = -5,
               .max = 900,
               .def = i == 0 ? 41 : 59,
               .form = F::NumberText,
               .element = i},
              [st](TSealParams &s) { return &st(s).x; });
        b.add({.path = p + "y",
               .iniKey = "fw_y" + n,
               .editor = "e_fw" + n + "_y",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置y"),
               .min = -5,
               .max = 900,
               .def = i == 0 ? 105 : 104,
               .form = F::NumberText,
               .element = i},
              [st](TSealParams &s) { return &st(s).y; });
        b.add({.path = p + "forceLook",
               .iniKey = "fw_font_ctrol" + n,
               .editor = firstOr(i, "cb_fw", "cb_fw" + n),
               .caption = QT_TRANSLATE_NOOP("Field", "强制文字外观"),
               .type = FieldType::Bool,
               .def = false,
               .form = F::Boolean,
               .element = i},
              [st](TSealParams &s) { return &st(s).forceLook; });
        b.add({.path = p + "forcedWidth",
               .iniKey = "fw_font_ctrol_width" + n,
               .editor = "e_fw" + n + "_w",
               .caption = QT_TRANSLATE_NOOP("Field", "强制宽度"),
               .min = 5,
               .max = 900,
               .def = 16,
               .form = F::NumberText,
               .element = i},
              [st](TSealParams &s) { return &st(s).forcedWidth; });
        b.add({.path = p + "forcedHeight",
               .iniKey = "fw_font_ctrol_height" + n,
               .editor = "e_fw" + n + "_h",
               .caption = QT_TRANSLATE_NOOP("Field", "强制高度"),
               .min = 5,
               .max = 900,
               .def = 15,
               .form = F::NumberText,
               .element = i},
              [st](TSealParams &s) { return &st(s).forcedHeight; });
        b.add({.path = p + "letterSpacing",
               .iniKey = "fw_font_ctrol_zjj" + n,
               .editor = "e_fw" + n + "_zjj",
               .caption = QT_TRANSLATE_NOOP("Field", "强制字间距"),
               .min = -900,
               .max = 900,
               .def = 0,
               .form = F::NumberText,
               .element = i},
              [st](TSealParams &s) { return &st(s).letterSpacing; });
        b.add({.path = p + "forcedWeight",
               .iniKey = "fw_font_ctrol_cx" + n,
               .editor = "e_fw_ztcx" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "强制字体粗细"),
               .min = 0,
               .max = 15,
               .def = 1,
               .form = F::NumberText,
               .element = i},
              [st](TSealParams &s) { return &st(s).forcedWeight; });
        b.add({.path = p + "rotationDeg",
               .iniKey = "fw_xz" + n,
               .editor = "e_fwxz" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "旋转角度"),
               .min = -360,
               .max = 360,
               .def = 0,
               .form = F::NumberText,
               .element = i},
              [st](TSealParams &s) { return &st(s).rotationDeg; });
        b.add({.path = p + "smooth",
               .iniKey = "fw_ph" + n,
               .editor = "chk_fw_ph" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "文字平滑"),
               .type = FieldType::Bool,
               .def = false,
               .form = F::Boolean,
               .missing = M::Value,
               .missingValue = false,
               .element = i},
              [st](TSealParams &s) { return &st(s).smooth; });
    }
}

void addLines(TableBuilder &b)
{
    static const int defX[] = {10, 10, 10, 10, 20, 30, 40, 50};
    static const int defY[] = {19, 29, 39, 49, 10, 10, 10, 10};
    for (int i = 0; i < kLineCount; ++i) {
        const QString n = num(i + 1);
        const QString p = QStringLiteral("lines[%1].").arg(i);
        const bool vertical = i >= 4;
        auto ln = [i](TSealParams &s) -> TLineParams & { return s.lines[size_t(i)]; };
        b.add({.path = p + "color",
               .iniKey = "line_color" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "线颜色"),
               .type = FieldType::Color,
               .def = int(clRed),
               .form = F::Color,
               .element = i},
              [ln](TSealParams &s) { return &ln(s).color; });
        b.add({.path = p + "visible",
               .iniKey = "line_visible" + n,
               .editor = "chk_line" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "显示"),
               .type = FieldType::Bool,
               .def = false,
               .form = F::Flag1,
               .missing = M::Value,
               .missingValue = false,
               .element = i},
              [ln](TSealParams &s) { return &ln(s).visible; });
        b.add({.path = p + "width",
               .iniKey = "line_width" + n,
               .editor = "se_line" + n + "_w",
               .caption = QT_TRANSLATE_NOOP("Field", "宽度"),
               .min = 1,
               .max = 900,
               .def = vertical ? 9 : 33,
               .form = F::StrictInteger,
               .element = i},
              [ln](TSealParams &s) { return &ln(s).width; });
        b.add({.path = p + "height",
               .iniKey = "line_height" + n,
               .editor = "se_line" + n + "_h",
               .caption = QT_TRANSLATE_NOOP("Field", "高度"),
               .min = 1,
               .max = 900,
               .def = vertical ? 33 : 9,
               .form = F::StrictInteger,
               .element = i},
              [ln](TSealParams &s) { return &ln(s).height; });
        b.add({.path = p + "x",
               .iniKey = "line_left" + n,
               .editor = "se_line" + n + "_x",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置x"),
               .min = 1,
               .max = 900,
               .def = defX[i],
               .form = F::StrictInteger,
               .element = i},
              [ln](TSealParams &s) { return &ln(s).x; });
        b.add({.path = p + "y",
               .iniKey = "line_top" + n,
               .editor = "se_line" + n + "_y",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置y"),
               .min = 1,
               .max = 900,
               .def = defY[i],
               .form = F::StrictInteger,
               .element = i},
              [ln](TSealParams &s) { return &ln(s).y; });
        b.add({.path = p + "lineWidth",
               .iniKey = "line_pen" + n,
               .editor = "se_line_width" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "线宽"),
               .min = 1,
               .max = 100,
               .def = 2,
               .form = F::IntegerClamped,
               .element = i},
              [ln](TSealParams &s) { return &ln(s).lineWidth; });
        b.add({.path = p + "kind",
               .iniKey = "line_type" + n,
               .editor = "cbb_line_type" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "线类型"),
               .min = 0,
               .max = 3,
               .def = vertical ? 1 : 0,
               .form = F::Index,
               .element = i},
              [ln](TSealParams &s) { return &ln(s).kind; });
    }
}

void addEffectsAndFill(TableBuilder &b)
{
    struct E {
        const char *name;
        const char *caption;
        int min, max, def;
        int TEffectParams::*member;
    };
    static const E effects[] = {
        {"gaussianBlur", QT_TRANSLATE_NOOP("Field", "高斯模糊"), 0, 20, 0, &TEffectParams::gaussianBlur},
        {"brightness", QT_TRANSLATE_NOOP("Field", "亮度"), 0, 255, 0, &TEffectParams::brightness},
        {"contrast", QT_TRANSLATE_NOOP("Field", "对比度"), -500, 500, 0, &TEffectParams::contrast},
        {"saturation", QT_TRANSLATE_NOOP("Field", "饱和度"), -256, 254, -1, &TEffectParams::saturation},
        {"sponge", QT_TRANSLATE_NOOP("Field", "海绵"), 0, 20, 0, &TEffectParams::sponge},
    };
    for (int i = 0; i < 5; ++i) {
        const E &e = effects[i];
        auto member = e.member;
        b.add({.path = QStringLiteral("effects.") + e.name,
               .iniKey = "texiao" + num(i + 1),
               .editor = "TrackBar" + num(i + 1),
               .caption = e.caption,
               .min = e.min,
               .max = e.max,
               .def = e.def,
               .form = F::IntegerClamped,
               .missing = M::Value,
               .missingValue = e.def},
              [member](TSealParams &p) { return &(p.effects.*member); });
    }
    b.add({.path = "frames[0].fillPicturePath",
           .iniKey = "tiaowen",
           .editor = "Image9",
           .caption = QT_TRANSLATE_NOOP("Field", "双击选择条纹图片"),
           .type = FieldType::Path,
           .def = QString(),
           .form = F::TrimmedPath,
           .missing = M::Value,
           .missingValue = QString(),
           .element = 0},
          [](TSealParams &p) { return &p.frames[0].fillPicturePath; });
    b.add({.path = "frames[0].fillIndex",
           .iniKey = "use_tiaowen",
           .editor = "cb_bktc",
           .caption = QT_TRANSLATE_NOOP("Field", "边框填充"),
           .min = 0,
           .max = 54,
           .def = 0,
           .form = F::Integer,
           .missing = M::Value,
           .missingValue = 0,
           .element = 0},
          [](TSealParams &p) { return &p.frames[0].fillIndex; });
}

void addCustomTexts(TableBuilder &b)
{
    for (int i = 0; i < kCustomTextCount; ++i) {
        const QString n = num(i + 1);
        const QString p = QStringLiteral("customTexts[%1].").arg(i);
        auto ct = [i](TSealParams &s) -> TCustomTextParams & { return s.customTexts[size_t(i)]; };
        b.add({.path = p + "text",
               .iniKey = "zywz_" + n,
               .editor = "e_zywz",
               .caption = QT_TRANSLATE_NOOP("Field", "文字"),
               .type = FieldType::Text,
               .min = 0,
               .max = 3,
               .def = QString(),
               .form = F::EncodedText,
               .missing = M::Value,
               .missingValue = QString(),
               .element = i},
              [ct](TSealParams &s) { return &ct(s).text; });
        b.add({.path = p + "font",
               .iniKey = "zywz_font" + n,
               .editor = "btn2",
               .caption = QT_TRANSLATE_NOOP("Field", "文字字体"),
               .type = FieldType::Font,
               .def = TFontSpec::songti(35),
               .form = F::FontText,
               .element = i},
              [ct](TSealParams &s) { return &ct(s).font; });
        b.add({.path = p + "forceLook",
               .iniKey = "zywz_size" + n,
               .editor = "chk1",
               .caption = QT_TRANSLATE_NOOP("Field", "强制文字外观"),
               .type = FieldType::Bool,
               .def = false,
               .form = F::Flag1,
               .missing = M::Value,
               .missingValue = false,
               .element = i},
              [ct](TSealParams &s) { return &ct(s).forceLook; });
        b.add({.path = p + "forcedWidth",
               .iniKey = "zywz_width" + n,
               .editor = "se2",
               .caption = QT_TRANSLATE_NOOP("Field", "强制宽度"),
               .min = 1,
               .max = 900,
               .def = 16,
               .form = F::Integer,
               .missing = M::Value,
               .missingValue = 20,
               .element = i},
              [ct](TSealParams &s) { return &ct(s).forcedWidth; });
        b.add({.path = p + "forcedHeight",
               .iniKey = "zywz_height" + n,
               .editor = "se3",
               .caption = QT_TRANSLATE_NOOP("Field", "强制高度"),
               .min = 1,
               .max = 900,
               .def = 16,
               .form = F::Integer,
               .missing = M::Value,
               .missingValue = 30,
               .element = i},
              [ct](TSealParams &s) { return &ct(s).forcedHeight; });
        b.add({.path = p + "rotationDeg",
               .iniKey = "zywz_rotaion" + n,
               .editor = "se6",
               .caption = QT_TRANSLATE_NOOP("Field", "旋转角度"),
               .min = -360,
               .max = 360,
               .def = 0,
               .form = F::Integer,
               .missing = M::Value,
               .missingValue = 0,
               .element = i},
              [ct](TSealParams &s) { return &ct(s).rotationDeg; });
        b.add({.path = p + "forcedWeight",
               .iniKey = "zywz_ztcx" + n,
               .editor = "se1",
               .caption = QT_TRANSLATE_NOOP("Field", "强制字体粗细"),
               .min = 0,
               .max = 15,
               .def = 7,
               .form = F::Integer,
               .missing = M::Value,
               .missingValue = 1,
               .element = i},
              [ct](TSealParams &s) { return &ct(s).forcedWeight; });
        b.add({.path = p + "smooth",
               .iniKey = "zywz_ph" + n,
               .editor = "chk2",
               .caption = QT_TRANSLATE_NOOP("Field", "文字平滑"),
               .type = FieldType::Bool,
               .def = false,
               .form = F::Boolean,
               .missing = M::Value,
               .missingValue = false,
               .element = i},
              [ct](TSealParams &s) { return &ct(s).smooth; });
        b.add({.path = p + "x",
               .iniKey = "zywz_left" + n,
               .editor = "se4",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置x"),
               .min = -900,
               .max = 1000,
               .def = 10,
               .form = F::Integer,
               .element = i},
              [ct](TSealParams &s) { return &ct(s).x; });
        b.add({.path = p + "y",
               .iniKey = "zywz_top" + n,
               .editor = "se5",
               .caption = QT_TRANSLATE_NOOP("Field", "显示位置y"),
               .min = -900,
               .max = 1000,
               .def = 10,
               .form = F::Integer,
               .element = i},
              [ct](TSealParams &s) { return &ct(s).y; });
    }
}

void addBinarisation(TableBuilder &b)
{
    b.add({.path = "output.binarizeFlag",
           .iniKey = "ezh",
           .editor = "chk_ezh",
           .caption = QT_TRANSLATE_NOOP("Field", "图章进行二值化处理,二值化阀值为"),
           .type = FieldType::Bool,
           .def = false,
           .form = F::Boolean},
          [](TSealParams &p) { return &p.output.binarizeFlag; });
    b.add({.path = "output.threshold",
           .iniKey = "ezh_fz",
           .editor = "se_ezh",
           .caption = QT_TRANSLATE_NOOP("Field", "二值化阀值"),
           .min = 0,
           .max = 255,
           .def = 180,
           .form = F::IntegerClamped},
          [](TSealParams &p) { return &p.output.threshold; });
}

// Layout options added after the original format: appended behind its last key, so that a
// section without them reads as before and older readers skip them.
void addTextFitting(TableBuilder &b)
{
    for (int i = 0; i < kArcTextCount; ++i) {
        const QString n = num(i + 1);
        const QString p = QStringLiteral("arcTexts[%1].").arg(i);
        auto at = [i](TSealParams &s) -> TArcTextParams & { return s.arcTexts[size_t(i)]; };
        b.add({.path = p + "evenSpacing",
               .iniKey = "arc_djpl" + n,
               .editor = "ck_djpl_hx" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "等距排列"),
               .type = FieldType::Bool,
               .def = false,
               .form = F::Flag1,
               .missing = M::Value,
               .missingValue = false,
               .element = i},
              [at](TSealParams &s) { return &at(s).evenSpacing; });
        b.add({.path = p + "autoFit",
               .iniKey = "arc_zdsp" + n,
               .editor = "ck_zdsp_hx" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "自动适配"),
               .type = FieldType::Bool,
               .def = false,
               .form = F::Flag1,
               .missing = M::Value,
               .missingValue = false,
               .element = i},
              [at](TSealParams &s) { return &at(s).autoFit; });
    }
    for (int i = 0; i < kSubTextCount; ++i) {
        const QString n = num(i + 1);
        b.add({.path = QStringLiteral("subTexts[%1].autoFit").arg(i),
               .iniKey = "fw_zdsp" + n,
               .editor = "ck_zdsp_fw" + n,
               .caption = QT_TRANSLATE_NOOP("Field", "自动适配"),
               .type = FieldType::Bool,
               .def = false,
               .form = F::Flag1,
               .missing = M::Value,
               .missingValue = false,
               .element = i},
              [i](TSealParams &s) { return &s.subTexts[size_t(i)].autoFit; });
    }
}

// Fields that are not part of a seal format.
void addOthers(TableBuilder &b)
{
    b.add({.path = "output.cutWhiteBorder",
           .editor = "chk_cut",
           .caption = QT_TRANSLATE_NOOP("Field", "输出时裁去四周白边"),
           .type = FieldType::Bool,
           .def = true},
          [](TSealParams &p) { return &p.output.cutWhiteBorder; });
}

} // namespace

const FieldTable &FieldTable::instance()
{
    static const FieldTable table;
    return table;
}

FieldTable::FieldTable()
{
    m_fields.reserve(1300);
    TableBuilder b(m_fields);
    addWhole(b);
    addFrames(b);
    addStars(b);
    addPicture(b);
    addArcTexts(b);
    addSubTexts(b);
    addLines(b);
    addEffectsAndFill(b);
    addCustomTexts(b);
    addBinarisation(b);
    addTextFitting(b);
    addOthers(b);

    for (int i = 0; i < int(m_fields.size()); ++i) {
        const FieldDescriptor &f = m_fields[size_t(i)];
        if (f.form != IniForm::None) {
            m_format.push_back(&f);
            m_byKey.insert(f.iniKey.toUpper(), i);
        }
        m_byPath.insert(f.path, i);
    }
}

const FieldDescriptor *FieldTable::byIniKey(const QString &key) const
{
    auto it = m_byKey.constFind(key.trimmed().toUpper());
    return it == m_byKey.constEnd() ? nullptr : &m_fields[size_t(*it)];
}

const FieldDescriptor *FieldTable::byPath(const QString &path) const
{
    auto it = m_byPath.constFind(path);
    return it == m_byPath.constEnd() ? nullptr : &m_fields[size_t(*it)];
}

const FieldDescriptor &FieldTable::at(const QString &path) const
{
    if (const FieldDescriptor *f = byPath(path))
        return *f;
    throw UnknownFieldName("path", path);
}

std::vector<const FieldDescriptor *> FieldTable::byEditor(const QString &editor) const
{
    std::vector<const FieldDescriptor *> out;
    // Fields set by commands have no editor; an empty name finds none of them.
    if (!editor.isEmpty())
        for (const FieldDescriptor &f : m_fields)
            if (f.editor == editor)
                out.push_back(&f);
    if (out.empty())
        throw UnknownFieldName("editor", editor);
    return out;
}

UnknownFieldName::UnknownFieldName(const char *kind, const QString &name)
    : std::logic_error(std::string("the field table has no ") + kind + " \"" + name.toStdString() + '"'), m_name(name)
{
}

QStringList FieldTable::formatKeys() const
{
    QStringList keys;
    keys.reserve(int(m_format.size()));
    for (const FieldDescriptor *f : m_format)
        keys << f->iniKey;
    return keys;
}

FieldValue fieldValue(const TSealParams &params, const FieldDescriptor &field)
{
    if (!field.ref)
        return field.defaultValue;
    FieldRef r = field.ref(const_cast<TSealParams &>(params));
    return std::visit(
        [&](auto *p) -> FieldValue {
            if (!p)
                return field.defaultValue;
            return FieldValue(*p);
        },
        r);
}

void setFieldValue(TSealParams &params, const FieldDescriptor &field, const FieldValue &value)
{
    if (!field.ref)
        return;
    FieldRef r = field.ref(params);
    std::visit(
        [&](auto *p) {
            using T = std::remove_pointer_t<decltype(p)>;
            if (!p)
                return;
            if (const T *v = std::get_if<T>(&value))
                *p = *v;
            else if constexpr (std::is_same_v<T, int>) {
                if (const bool *bv = std::get_if<bool>(&value))
                    *p = *bv ? 1 : 0;
            } else if constexpr (std::is_same_v<T, bool>) {
                if (const int *iv = std::get_if<int>(&value))
                    *p = *iv != 0;
            }
        },
        r);
}

void applyDefaults(TSealParams &params)
{
    for (const FieldDescriptor &f : FieldTable::instance().fields())
        setFieldValue(params, f, f.defaultValue);
}

int fieldInt(const FieldValue &value)
{
    if (const int *i = std::get_if<int>(&value))
        return *i;
    if (const bool *b = std::get_if<bool>(&value))
        return *b ? 1 : 0;
    return 0;
}

bool fieldBool(const FieldValue &value)
{
    return fieldInt(value) != 0;
}

QString fieldText(const FieldValue &value)
{
    const QString *s = std::get_if<QString>(&value);
    return s ? *s : QString();
}

QString fieldValueText(const FieldValue &value)
{
    return std::visit(
        [](const auto &v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                return QString::number(v);
            else if constexpr (std::is_same_v<T, bool>)
                return v ? QStringLiteral("1") : QStringLiteral("0");
            else if constexpr (std::is_same_v<T, QString>)
                return v;
            else
                return QStringLiteral("%1,%2px").arg(v.face).arg(v.pixelHeight());
        },
        value);
}

} // namespace vns
