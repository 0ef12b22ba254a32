/*
 * Builds one table of field descriptors that ties each member of TSealParams to its seal-format
 * key, editor control name, caption, type, range, defaults, missing-key rule and load phase. Rows
 * are written once per element kind with placeholders, and add() expands them for every element in
 * format writing order. The constructor then indexes the finished vector by upper-cased key, path,
 * member address and the element's font field. Each descriptor's ref closure reaches its member
 * inside any TSealParams; fieldValue, setFieldValue and applyDefaults read and write members
 * through it as FieldValue variants.
 */
#include "fieldtable.h"

#include <algorithm>
#include <concepts>
#include <initializer_list>
#include <string>
#include <utility>

namespace vns {

namespace {

// One value for every element, or one per element with the last repeated for the rest.
template <typename T> class Each {
public:
    // With no values, of() returns T() for every element.
    Each() = default;
    template <typename U>
    requires std::constructible_from<T, U &&> Each(U &&value) : m_values{T(std::forward<U>(value))} {}
    Each(std::initializer_list<T> values) : m_values(values) {}

    T of(int element) const
    {
        if (m_values.empty())
            return T();
        // The index is clamped into the list: with {5, 10, 20}, element 0 gives 5, element 1 gives
        // 10, and elements 2 and 7 both give 20; a negative element gives 5.
        return m_values[std::size_t(std::clamp(element, 0, int(m_values.size()) - 1))];
    }

private:
    std::vector<T> m_values;
};

// One field of an element kind E: the columns of the table below.
template <typename E> struct Row {
    const char *member; // the path after the element's prefix
    // One accessor per member type; each returns the member's address inside an element, and the
    // variant's alternative fixes the pointer type of the resulting FieldRef.
    std::variant<int *(*)(E &), bool *(*)(E &), QString *(*)(E &), TFontSpec *(*)(E &)> ref;
    const char *key;           // format key; "{n}" is the element number from 1, "{i}" from 0
    Each<const char *> editor; // object name of the editor control, same placeholders
    Each<const char *> caption;
    FieldType type;
    int min;
    int max;
    Each<FieldValue> def;
    IniForm form;
    WhenMissing missing;
    // When omitted, every element gets a default-constructed FieldValue.
    Each<FieldValue> missingValue = {};
    // Names of the combo items for Index fields; empty for the rest.
    std::span<const char *const> items = {};
};

// Where the elements of a kind live: their path prefixes, their number and how to reach one.
template <typename E> struct Elements {
    Each<const char *> prefix; // "{i}" is the element index
    int count;
    // Maps a seal and an element index to that element; it is captured into every descriptor's
    // ref.
    E &(*at)(TSealParams &, int);
    // When false, each descriptor's element is -1.
    bool indexed; // the descriptors carry the element index
    LoadPhase phase = LoadPhase::Main;
};

// A null pattern gives a null string, which is how rows without a key or editor ({}) end up with
// an empty iniKey or editor. Example: "frame_width{n}" for element 2 gives "frame_width3", and
// "e_line{i}" gives "e_line2".
QString expand(const char *pattern, int element)
{
    if (!pattern)
        return QString();
    QString s = QString::fromUtf8(pattern);
    s.replace(QLatin1String("{n}"), QString::number(element + 1));
    s.replace(QLatin1String("{i}"), QString::number(element));
    return s;
}

// Adds the rows for every element in turn: element by element is the writing order.
template <typename E>
void add(std::vector<FieldDescriptor> &out, const Elements<E> &elements, std::initializer_list<Row<E>> rows)
{
    for (int i = 0; i < elements.count; ++i) {
        const QString prefix = expand(elements.prefix.of(i), i);
        for (const Row<E> &r : rows) {
            FieldDescriptor d;
            // The path joins the expanded prefix and the member name, e.g. "frames[1]." + "width".
            d.path = prefix + QLatin1String(r.member);
            d.iniKey = expand(r.key, i);
            d.editor = expand(r.editor.of(i), i);
            // Captions are not expanded; placeholders apply only to prefixes, keys and editor
            // names.
            d.caption = QString::fromUtf8(r.caption.of(i));
            d.type = r.type;
            d.min = r.min;
            d.max = r.max;
            d.defaultValue = r.def.of(i);
            d.form = r.form;
            d.whenMissing = r.missing;
            d.missingValue = r.missingValue.of(i);
            d.element = elements.indexed ? i : -1;
            d.phase = elements.phase;
            d.items = r.items;
            // std::visit picks the row's accessor type and wraps it in a closure that captures the
            // element accessor and index. For the width row of frame 2, ref(p) yields
            // &p.frames[2].width as an int pointer.
            d.ref = std::visit(
                [at = elements.at, i](auto get) -> std::function<FieldRef(TSealParams &)> {
                    return [at, i, get](TSealParams &p) -> FieldRef { return get(at(p, i)); };
                },
                r.ref);
            out.push_back(std::move(d));
        }
    }
}

// clang-format off
// The member's name and its accessor from one spelling; E is the element kind of the rows.
#define MEMBER(m) #m, +[](E &e) { return &e.m; }
// clang-format on

using enum IniForm;
using enum WhenMissing;
constexpr FieldType Int = FieldType::Int;
constexpr FieldType Bool = FieldType::Bool;
constexpr FieldType Colour = FieldType::Color;
constexpr FieldType Font = FieldType::Font;
constexpr FieldType Text = FieldType::Text;
constexpr FieldType Path = FieldType::Path;
// kNoMin and kNoMax mark a range with no lower or upper limit.
constexpr int kNoMin = INT_MIN;
constexpr int kNoMax = INT_MAX;

TFontSpec songti(int pixelHeight, bool bold = false)
{
    return TFontSpec::songti(pixelHeight, bold);
}

// The table, in writing order. Columns:
//   member | format key | editor | caption | type | min | max | default | stored as | when missing | missing value
//   [| combo items]
// A default or name in braces gives one per element (the last one repeats).
// clang-format off

void addWhole(std::vector<FieldDescriptor> &out)
{
    // The format's name: written first, never read into the parameters.
    FieldDescriptor name;
    // The name field has the same path and key. Its ref returns a null QString pointer, so
    // fieldValue yields its default, setFieldValue ignores it, and the constructor gives it no
    // address entry.
    name.path = name.iniKey = QStringLiteral("name");
    name.type = FieldType::Text;
    name.defaultValue = QString();
    name.form = IniForm::Name;
    name.ref = [](TSealParams &) -> FieldRef { return static_cast<QString *>(nullptr); };
    out.push_back(std::move(name));

    using E = TSealParams;
    // Whole-seal fields form one unindexed element with an empty prefix, so their paths read like
    // "output.dpi" and their element is -1.
    add<E>(out, {"", 1, [](TSealParams &p, int) -> E & { return p; }, false}, {
    {MEMBER(output.dpi),         "ImgQxd", "se_qxd",  QT_TRANSLATE_NOOP("Field", "图像dpi"),  Int,    50,     500,    96,      IntegerClamped, Current},
    {MEMBER(output.rotationDeg), "xzjd",   "se_xzjd", QT_TRANSLATE_NOOP("Field", "旋转角度"), Int,    -360,   360,    0,       NumberText,     Current},
    {MEMBER(backgroundColor),    "color",  {},        QT_TRANSLATE_NOOP("Field", "底色"),     Colour, kNoMin, kNoMax, clWhite, Color,          Current},
    {MEMBER(output.transparent), "tm",     "chk_tm",  QT_TRANSLATE_NOOP("Field", "透明"),     Bool,   kNoMin, kNoMax, true,    Flag1,          Value, true},
    });
}

void addFrames(std::vector<FieldDescriptor> &out)
{
    using E = TFrameParams;
    // Braced editors give per-element names: frame 1 edits width with "e_width", frame 2 with
    // "e_width2". A line width of {4, 0} means 4 for the first frame and 0 for every later one.
    add<E>(out, {"frames[{i}].", kFrameCount, [](TSealParams &p, int i) -> E & { return p.frames[std::size_t(i)]; }, true}, {
    {MEMBER(width),     "frame_width{n}",      {"e_width", "e_width{n}"},   QT_TRANSLATE_NOOP("Field", "矩形宽度"),  Int,    10,     900,    40,          NumberText, Current},
    {MEMBER(height),    "frame_height{n}",     {"e_height", "e_height{n}"}, QT_TRANSLATE_NOOP("Field", "矩形高度"),  Int,    10,     900,    40,          NumberText, Current},
    {MEMBER(lineWidth), "frame_line_width{n}", {"e_line", "e_line{i}"},     QT_TRANSLATE_NOOP("Field", "边框线宽"),  Int,    0,      900,    {4, 0},      NumberText, Current},
    {MEMBER(shape),     "frame_type{n}",       "cb_frame{n}",               QT_TRANSLATE_NOOP("Field", "边框类型"),  Int,    0,      7,      0,           Index,      Value, 0, kFrameShapeNames},
    {MEMBER(color),     "frame_color{n}",      {},                          QT_TRANSLATE_NOOP("Field", "边框颜色"),  Colour, kNoMin, kNoMax, clRed,       Color,      Current},
    {MEMBER(x),         "left_frame{n}",       "e_bk{n}_x",                 QT_TRANSLATE_NOOP("Field", "显示位置x"), Int,    1,      900,    {5, 10},     NumberText, Current},
    {MEMBER(y),         "top_frame{n}",        "e_bk{n}_y",                 QT_TRANSLATE_NOOP("Field", "显示位置y"), Int,    1,      900,    {5, 10, 20}, NumberText, Current},
    {MEMBER(smooth),    "frame_ph_{n}",        "chk_frame_ph{n}",           QT_TRANSLATE_NOOP("Field", "线条平滑"),  Bool,   kNoMin, kNoMax, true,        Boolean,    Value, true},
    });
}

void addStars(std::vector<FieldDescriptor> &out)
{
    using E = TStarParams;
    const Each<const char *> shown = {QT_TRANSLATE_NOOP("Field", "显示实心五星"), QT_TRANSLATE_NOOP("Field", "显示空心五星")};
    // The two star elements differ only in prefix: index 0 is solidStar. and index 1 is
    // hollowStar. The {i} keys give "star_visible0" and "star_visible1".
    add<E>(out, {{"solidStar.", "hollowStar."}, 2, [](TSealParams &p, int i) -> E & { return i == 0 ? p.solidStar : p.hollowStar; }, true}, {
    {MEMBER(visible),     "star_visible{i}",    {"chk_star_s", "chk_star_k"},     shown,                                     Bool, kNoMin, kNoMax, {true, false},            Flag1,      Value, {true, false}},
    {MEMBER(asterisk),    "star_replace{i}",    {"chk_sxwx1", "chk_sxwx2"},       QT_TRANSLATE_NOOP("Field", "用*替换五星"), Bool, kNoMin, kNoMax, false,                    Flag1,      Value, false},
    {MEMBER(font),        "star_font{i}",       {"btn_sxwx", "btn_kxwx"},         QT_TRANSLATE_NOOP("Field", "字体"),        Font, kNoMin, kNoMax, {songti(48), songti(64)}, FontText,   Current},
    {MEMBER(centered),    "star_postion{i}",    {"rb_wxlx1", "rb_wxlx3"},         QT_TRANSLATE_NOOP("Field", "图章当中"),    Bool, kNoMin, kNoMax, true,                     Centered,   Value, true},
    {MEMBER(x),           "star_position_x{i}", {"se_sxwx_x", "se_kxwx_x"},       QT_TRANSLATE_NOOP("Field", "显示位置x"),   Int,  -5,     900,    59,                       NumberText, Current},
    {MEMBER(y),           "star_position_y{i}", {"se_sxwx_y", "se_kxwx_y"},       QT_TRANSLATE_NOOP("Field", "显示位置y"),   Int,  -5,     900,    104,                      NumberText, Current},
    {MEMBER(rotationDeg), "star_rotation{i}",   {"se_star_xz_s", "se_star_xz_k"}, QT_TRANSLATE_NOOP("Field", "旋转角度"),    Int,  -360,   360,    0,                        NumberText, Current},
    });
}

void addPicture(std::vector<FieldDescriptor> &out)
{
    using E = TPictureParams;
    add<E>(out, {"picture.", 1, [](TSealParams &p, int) -> E & { return p.picture; }, false}, {
    {MEMBER(enabled),      "star_bmp",          "chk_bmp",   QT_TRANSLATE_NOOP("Field", "使用外部图片"), Bool, kNoMin, kNoMax, false,     Flag1,       Value, false},
    {MEMBER(path),         "star_bmp_filename", "btn_bmp",   {},                                         Path, kNoMin, kNoMax, QString(), PicturePath, Current},
    {MEMBER(scalePercent), "star_bmp_bl",       "se_bmp_bl", QT_TRANSLATE_NOOP("Field", "图片缩放"),     Int,  1,      9999,   100,       NumberText,  Current},
    {MEMBER(rotationDeg),  "star_bmp_xzjd",     "se_bmp_xz", QT_TRANSLATE_NOOP("Field", "图片旋转"),     Int,  -360,   360,    0,         NumberText,  Current},
    {MEMBER(centered),     "star_bmp_wz",       "rb_wxlx5",  QT_TRANSLATE_NOOP("Field", "图章当中"),     Bool, kNoMin, kNoMax, true,      Centered,    Value, true},
    {MEMBER(x),            "star_bmp_wz_x",     "se_bmp_x",  QT_TRANSLATE_NOOP("Field", "显示位置x"),    Int,  -5000,  5000,   59,        NumberText,  Current},
    {MEMBER(y),            "star_bmp_wz_y",     "se_bmp_y",  QT_TRANSLATE_NOOP("Field", "显示位置y"),    Int,  -5000,  5000,   104,       NumberText,  Current},
    });
}

Elements<TArcTextParams> arcTexts()
{
    // arcTexts() and subTexts() are shared by the main rows and the text-fitting rows added later,
    // so both sets use the same prefixes and accessors.
    return {"arcTexts[{i}].", kArcTextCount, [](TSealParams &p, int i) -> TArcTextParams & { return p.arcTexts[std::size_t(i)]; }, true};
}

Elements<TSubTextParams> subTexts()
{
    return {"subTexts[{i}].", kSubTextCount, [](TSealParams &p, int i) -> TSubTextParams & { return p.subTexts[std::size_t(i)]; }, true};
}

void addArcTexts(std::vector<FieldDescriptor> &out)
{
    using E = TArcTextParams;
    // The empty string none is the default text of elements that get no sample text; the fourth
    // arc text and any later ones default to the digit string.
    const QString studio = QStringLiteral("澄岚软件工作室"), digits = QStringLiteral("１２３４５６７８９０"), none;
    add<E>(out, arcTexts(), {
    {MEMBER(text),           "arc_{n}",                  "e_hxwz{n}",                  {},                                           Text, 0,      120,    {studio, none, none, digits},   EncodedText, TextFirstRun},
    {MEMBER(borderDistance), "arc_radius{n}",            {"e_r", "e_hxwz_r{n}"},       QT_TRANSLATE_NOOP("Field", "文字与边界间距"), Int,  1,      900,    {9, 9, 9, 13},                  NumberText,  Current},
    {MEMBER(font),           "hxwz_font{n}",             "b_hx{n}",                    QT_TRANSLATE_NOOP("Field", "文字字体"),       Font, kNoMin, kNoMax, {songti(29, true), songti(15)}, FontText,    Current},
    {MEMBER(startAngle),     "arc_text_jjfw{n}",         {"e_jjfw", "e_hxwz_jjfw{n}"}, QT_TRANSLATE_NOOP("Field", "起始角度"),       Int,  0,      720,    {160, 180, 180, 44},            NumberText,  Current},
    {MEMBER(endAngle),       "arc_text_xzjd{n}",         {"e_xz", "e_hxwz_xz{n}"},     QT_TRANSLATE_NOOP("Field", "截止角度"),       Int,  0,      720,    {385, 360, 360, 134},           NumberText,  Current},
    {MEMBER(forceLook),      "arc_font_ctrol{n}",        {"cb_hx", "cb_hx{n}"},        QT_TRANSLATE_NOOP("Field", "强制文字外观"),   Bool, kNoMin, kNoMax, {true, false},                  Boolean,     Current},
    {MEMBER(vArc),           "arc_v{n}",                 "ck_wzfz_hx{n}",              QT_TRANSLATE_NOOP("Field", "V弧形"),          Bool, kNoMin, kNoMax, {false, false, false, true},    Flag1,       Value, {false, false, false, true}},
    {MEMBER(forcedWidth),    "arc_font_ctrol_width{n}",  {"e_wz_w", "e_hxwz_w{n}"},    QT_TRANSLATE_NOOP("Field", "强制宽度"),       Int,  1,      900,    23,                             NumberText,  Current},
    {MEMBER(forcedHeight),   "arc_font_ctrol_height{n}", {"e_wz_h", "e_hxwz_h{n}"},    QT_TRANSLATE_NOOP("Field", "强制高度"),       Int,  1,      900,    29,                             NumberText,  Current},
    {MEMBER(forcedWeight),   "arc_font_ctrol_cx{n}",     "e_arc_zt{n}",                QT_TRANSLATE_NOOP("Field", "强制字体粗细"),   Int,  0,      15,     {7, 1},                         NumberText,  Current},
    {MEMBER(offsetX),        "arc_hxwz_x{n}",            "e_hx{n}_x",                  QT_TRANSLATE_NOOP("Field", "显示位置x"),      Int,  kNoMin, kNoMax, 0,                              NumberText,  Current},
    {MEMBER(offsetY),        "arc_hxwz_y{n}",            "e_hx{n}_y",                  QT_TRANSLATE_NOOP("Field", "显示位置y"),      Int,  kNoMin, kNoMax, 0,                              NumberText,  Current},
    });
}

void addSubTexts(std::vector<FieldDescriptor> &out)
{
    using E = TSubTextParams;
    const QString sample = QStringLiteral("测试公章"), none;
    add<E>(out, subTexts(), {
    {MEMBER(text),          "fw_text{n}",              "e_fw{n}",             QT_TRANSLATE_NOOP("Field", "副文文字"),     Text, 0,      100,    {sample, none}, EncodedText, TextFirstRun},
    {MEMBER(font),          "fw_font{n}",              "b_fw{n}",             QT_TRANSLATE_NOOP("Field", "文字字体"),     Font, kNoMin, kNoMax, songti(19),     FontText,    Current},
    {MEMBER(x),             "fw_x{n}",                 "e_fw{n}_x",           QT_TRANSLATE_NOOP("Field", "显示位置x"),    Int,  -5,     900,    {41, 59},       NumberText,  Current},
    {MEMBER(y),             "fw_y{n}",                 "e_fw{n}_y",           QT_TRANSLATE_NOOP("Field", "显示位置y"),    Int,  -5,     900,    {105, 104},     NumberText,  Current},
    {MEMBER(forceLook),     "fw_font_ctrol{n}",        {"cb_fw", "cb_fw{n}"}, QT_TRANSLATE_NOOP("Field", "强制文字外观"), Bool, kNoMin, kNoMax, false,          Boolean,     Current},
    {MEMBER(forcedWidth),   "fw_font_ctrol_width{n}",  "e_fw{n}_w",           QT_TRANSLATE_NOOP("Field", "强制宽度"),     Int,  5,      900,    16,             NumberText,  Current},
    {MEMBER(forcedHeight),  "fw_font_ctrol_height{n}", "e_fw{n}_h",           QT_TRANSLATE_NOOP("Field", "强制高度"),     Int,  5,      900,    15,             NumberText,  Current},
    {MEMBER(letterSpacing), "fw_font_ctrol_zjj{n}",    "e_fw{n}_zjj",         QT_TRANSLATE_NOOP("Field", "强制字间距"),   Int,  -900,   900,    0,              NumberText,  Current},
    {MEMBER(forcedWeight),  "fw_font_ctrol_cx{n}",     "e_fw_ztcx{n}",        QT_TRANSLATE_NOOP("Field", "强制字体粗细"), Int,  0,      15,     1,              NumberText,  Current},
    {MEMBER(rotationDeg),   "fw_xz{n}",                "e_fwxz{n}",           QT_TRANSLATE_NOOP("Field", "旋转角度"),     Int,  -360,   360,    0,              NumberText,  Current},
    {MEMBER(smooth),        "fw_ph{n}",                "chk_fw_ph{n}",        QT_TRANSLATE_NOOP("Field", "文字平滑"),     Bool, kNoMin, kNoMax, false,          Boolean,     Value, false},
    });
}

void addLines(std::vector<FieldDescriptor> &out)
{
    // Lines 1-4 are horizontal, 5-8 vertical.
    using E = TLineParams;
    add<E>(out, {"lines[{i}].", kLineCount, [](TSealParams &p, int i) -> E & { return p.lines[std::size_t(i)]; }, true}, {
    {MEMBER(color),     "line_color{n}",   {},                 QT_TRANSLATE_NOOP("Field", "线颜色"),    Colour, kNoMin, kNoMax, clRed,                            Color,          Current},
    {MEMBER(visible),   "line_visible{n}", "chk_line{n}",      QT_TRANSLATE_NOOP("Field", "显示"),      Bool,   kNoMin, kNoMax, false,                            Flag1,          Value,   false},
    {MEMBER(width),     "line_width{n}",   "se_line{n}_w",     QT_TRANSLATE_NOOP("Field", "宽度"),      Int,    1,      900,    {33, 33, 33, 33, 9},              StrictInteger,  Current},
    {MEMBER(height),    "line_height{n}",  "se_line{n}_h",     QT_TRANSLATE_NOOP("Field", "高度"),      Int,    1,      900,    {9, 9, 9, 9, 33},                 StrictInteger,  Current},
    {MEMBER(x),         "line_left{n}",    "se_line{n}_x",     QT_TRANSLATE_NOOP("Field", "显示位置x"), Int,    1,      900,    {10, 10, 10, 10, 20, 30, 40, 50}, StrictInteger,  Current},
    {MEMBER(y),         "line_top{n}",     "se_line{n}_y",     QT_TRANSLATE_NOOP("Field", "显示位置y"), Int,    1,      900,    {19, 29, 39, 49, 10},             StrictInteger,  Current},
    {MEMBER(lineWidth), "line_pen{n}",     "se_line_width{n}", QT_TRANSLATE_NOOP("Field", "线宽"),      Int,    1,      100,    2,                                IntegerClamped, Current},
    {MEMBER(kind),      "line_type{n}",    "cbb_line_type{n}", QT_TRANSLATE_NOOP("Field", "线类型"),    Int,    0,      3,      {0, 0, 0, 0, 1},                  Index,          Current, {}, kLineKindNames},
    });
}

// Loading applies the effects and the frame fill after the custom texts.
void addEffectsAndFill(std::vector<FieldDescriptor> &out)
{
    {
        using E = TEffectParams;
        // These effect fields and the frame fill below carry LoadPhase::Late; saturation's default
        // and missing value are -1, not 0.
        add<E>(out, {"effects.", 1, [](TSealParams &p, int) -> E & { return p.effects; }, false, LoadPhase::Late}, {
        {MEMBER(gaussianBlur), "texiao1", "TrackBar1", QT_TRANSLATE_NOOP("Field", "高斯模糊"), Int, 0,    20,  0,  IntegerClamped, Value, 0},
        {MEMBER(brightness),   "texiao2", "TrackBar2", QT_TRANSLATE_NOOP("Field", "亮度"),     Int, 0,    255, 0,  IntegerClamped, Value, 0},
        {MEMBER(contrast),     "texiao3", "TrackBar3", QT_TRANSLATE_NOOP("Field", "对比度"),   Int, -500, 500, 0,  IntegerClamped, Value, 0},
        {MEMBER(saturation),   "texiao4", "TrackBar4", QT_TRANSLATE_NOOP("Field", "饱和度"),   Int, -256, 254, -1, IntegerClamped, Value, -1},
        {MEMBER(sponge),       "texiao5", "TrackBar5", QT_TRANSLATE_NOOP("Field", "海绵"),     Int, 0,    20,  0,  IntegerClamped, Value, 0},
        });
    }
    using E = TFrameParams;
    // The fill belongs only to the first frame: a count of 1 and an accessor fixed on frames[0],
    // indexed as element 0. Its paths start "frames[0].", the same prefix as that frame's own
    // fields.
    add<E>(out, {"frames[{i}].", 1, [](TSealParams &p, int) -> E & { return p.frames[0]; }, true, LoadPhase::Late}, {
    {MEMBER(fillPicturePath), "tiaowen",     "Image9",  QT_TRANSLATE_NOOP("Field", "双击选择条纹图片"), Path, kNoMin, kNoMax, QString(), TrimmedPath, Value, QString()},
    {MEMBER(fillIndex),       "use_tiaowen", "cb_bktc", QT_TRANSLATE_NOOP("Field", "边框填充"),         Int,  0,      54,     0,         Integer,     Value, 0},
    });
}

void addCustomTexts(std::vector<FieldDescriptor> &out)
{
    // One set of editors serves all 99 texts.
    using E = TCustomTextParams;
    // Every custom text shares one editor name per member, so byEditor("e_zywz") returns the text
    // descriptor of all kCustomTextCount elements.
    add<E>(out, {"customTexts[{i}].", kCustomTextCount, [](TSealParams &p, int i) -> E & { return p.customTexts[std::size_t(i)]; }, true}, {
    {MEMBER(text),         "zywz_{n}",        "e_zywz", QT_TRANSLATE_NOOP("Field", "文字"),         Text, 0,      3,      QString(),  EncodedText, Value, QString()},
    {MEMBER(font),         "zywz_font{n}",    "btn2",   QT_TRANSLATE_NOOP("Field", "文字字体"),     Font, kNoMin, kNoMax, songti(35), FontText,    Current},
    {MEMBER(forceLook),    "zywz_size{n}",    "chk1",   QT_TRANSLATE_NOOP("Field", "强制文字外观"), Bool, kNoMin, kNoMax, false,      Flag1,       Value, false},
    {MEMBER(forcedWidth),  "zywz_width{n}",   "se2",    QT_TRANSLATE_NOOP("Field", "强制宽度"),     Int,  1,      900,    16,         Integer,     Value, 20},
    {MEMBER(forcedHeight), "zywz_height{n}",  "se3",    QT_TRANSLATE_NOOP("Field", "强制高度"),     Int,  1,      900,    16,         Integer,     Value, 30},
    {MEMBER(rotationDeg),  "zywz_rotaion{n}", "se6",    QT_TRANSLATE_NOOP("Field", "旋转角度"),     Int,  -360,   360,    0,          Integer,     Value, 0},
    {MEMBER(forcedWeight), "zywz_ztcx{n}",    "se1",    QT_TRANSLATE_NOOP("Field", "强制字体粗细"), Int,  0,      15,     7,          Integer,     Value, 1},
    {MEMBER(smooth),       "zywz_ph{n}",      "chk2",   QT_TRANSLATE_NOOP("Field", "文字平滑"),     Bool, kNoMin, kNoMax, false,      Boolean,     Value, false},
    {MEMBER(x),            "zywz_left{n}",    "se4",    QT_TRANSLATE_NOOP("Field", "显示位置x"),    Int,  -900,   1000,   10,         Integer,     Current},
    {MEMBER(y),            "zywz_top{n}",     "se5",    QT_TRANSLATE_NOOP("Field", "显示位置y"),    Int,  -900,   1000,   10,         Integer,     Current},
    });
}

// Loading applies the binarisation last.
void addBinarisation(std::vector<FieldDescriptor> &out)
{
    using E = TSealOutputParams;
    // Binarisation is tagged LoadPhase::Last so it is applied after every other field.
    add<E>(out, {"output.", 1, [](TSealParams &p, int) -> E & { return p.output; }, false, LoadPhase::Last}, {
    {MEMBER(binarizeFlag), "ezh",    "chk_ezh", QT_TRANSLATE_NOOP("Field", "图章进行二值化处理,二值化阀值为"), Bool, kNoMin, kNoMax, false, Boolean,        Current},
    {MEMBER(threshold),    "ezh_fz", "se_ezh",  QT_TRANSLATE_NOOP("Field", "二值化阀值"),                      Int,  0,      255,    180,   IntegerClamped, Current},
    });
}

// Layout options added after the original format: appended behind its last key, so that a
// section without them reads as before and older readers skip them.
void addTextFitting(std::vector<FieldDescriptor> &out)
{
    {
        using E = TArcTextParams;
        // These rows come after every other format key, yet they share the arc-text and sub-text
        // prefixes, so fontOf still finds the element's font for them.
        add<E>(out, arcTexts(), {
        {MEMBER(evenSpacing), "arc_djpl{n}", "ck_djpl_hx{n}", QT_TRANSLATE_NOOP("Field", "等距排列"), Bool, kNoMin, kNoMax, false, Flag1, Value, false},
        {MEMBER(autoFit),     "arc_zdsp{n}", "ck_zdsp_hx{n}", QT_TRANSLATE_NOOP("Field", "自动适配"), Bool, kNoMin, kNoMax, false, Flag1, Value, false},
        });
    }
    using E = TSubTextParams;
    add<E>(out, subTexts(), {
    {MEMBER(autoFit), "fw_zdsp{n}", "ck_zdsp_fw{n}", QT_TRANSLATE_NOOP("Field", "自动适配"), Bool, kNoMin, kNoMax, false, Flag1, Value, false},
    });
}

// Fields that are not part of a seal format.
void addOthers(std::vector<FieldDescriptor> &out)
{
    using E = TSealOutputParams;
    // With no key and form None, this field is left out of formatKeys and the key index but can
    // still be found by path, editor and address.
    add<E>(out, {"output.", 1, [](TSealParams &p, int) -> E & { return p.output; }, false}, {
    {MEMBER(cutWhiteBorder), {}, "chk_cut", QT_TRANSLATE_NOOP("Field", "输出时裁去四周白边"), Bool, kNoMin, kNoMax, true, None, Current},
    });
}

// clang-format on
#undef MEMBER

} // namespace

const FieldTable &FieldTable::instance()
{
    // A function-local static is built once, on the first call; C++ makes that initialisation
    // thread-safe.
    static const FieldTable table;
    return table;
}

FieldTable::FieldTable()
{
    // The reserve only sizes the buffer. m_format keeps pointers into m_fields that are taken
    // after the vector is complete and nothing is added afterwards, so they stay valid.
    m_fields.reserve(1300);
    // The order of these calls is the order of the format keys; moving a call reorders the written
    // format.
    addWhole(m_fields);
    addFrames(m_fields);
    addStars(m_fields);
    addPicture(m_fields);
    addArcTexts(m_fields);
    addSubTexts(m_fields);
    addLines(m_fields);
    addEffectsAndFill(m_fields);
    addCustomTexts(m_fields);
    addBinarisation(m_fields);
    addTextFitting(m_fields);
    addOthers(m_fields);

    for (int i = 0; i < int(m_fields.size()); ++i) {
        const FieldDescriptor &f = m_fields[size_t(i)];
        if (f.form != IniForm::None) {
            m_format.push_back(&f);
            // Keys are stored upper-cased so lookups ignore case; if two fields shared a key,
            // QHash::insert would keep the later index.
            m_byKey.insert(f.iniKey.toUpper(), i);
        }
        m_byPath.insert(f.path, i);
        if (f.ref) {
            // m_shape is a TSealParams kept only so members have fixed addresses. atAddress can
            // therefore resolve a pointer only if it points into this same m_shape.
            const FieldRef member = f.ref(m_shape);
            // A null member pointer, as the name field gives, is not indexed.
            if (const void *address = std::visit([](auto *p) -> const void * { return p; }, member))
                m_byAddress.insert(address, i);
        }
    }

    // An element's fields share the path up to the member: "arcTexts[1].".
    auto elementOf = [](const QString &path) { return path.left(path.lastIndexOf(QLatin1Char('.')) + 1); };
    // Maps each element prefix to the index of its Font field. The name field's path has no dot,
    // so its prefix is "". An element without a font maps to -1 below.
    QHash<QString, int> fonts;
    for (int i = 0; i < int(m_fields.size()); ++i)
        if (m_fields[std::size_t(i)].type == FieldType::Font)
            fonts.insert(elementOf(m_fields[std::size_t(i)].path), i);
    m_fontOf.reserve(m_fields.size());
    for (const FieldDescriptor &f : m_fields)
        m_fontOf.push_back(fonts.value(elementOf(f.path), -1));
}

const FieldDescriptor *FieldTable::fontOf(const FieldDescriptor &field) const
{
    // Only descriptors of this table have an element here.
    const std::less<const FieldDescriptor *> before;
    // std::less gives a total order even for pointers outside the vector, where a plain <
    // comparison is unspecified. The check turns away descriptors copied out of the table.
    if (before(&field, m_fields.data()) || !before(&field, m_fields.data() + m_fields.size()))
        return nullptr;
    // The descriptor's position follows from its distance to the vector's start; -1 means its
    // element has no font.
    const int font = m_fontOf[std::size_t(&field - m_fields.data())];
    return font < 0 ? nullptr : &m_fields[std::size_t(font)];
}

const FieldDescriptor &FieldTable::atAddress(const void *member) const
{
    auto it = m_byAddress.constFind(member);
    if (it == m_byAddress.constEnd())
        throw UnknownFieldName("member at offset", QString::number(reinterpret_cast<quintptr>(member) -
                                                                   reinterpret_cast<quintptr>(&m_shape)));
    return m_fields[std::size_t(*it)];
}

const FieldDescriptor *FieldTable::byIniKey(const QString &key) const
{
    // The key is trimmed and upper-cased to match the stored keys, so " imgqxd " finds ImgQxd.
    // Fields with form None are not in this index and give nullptr.
    auto it = m_byKey.constFind(key.trimmed().toUpper());
    return it == m_byKey.constEnd() ? nullptr : &m_fields[size_t(*it)];
}

const FieldDescriptor *FieldTable::byPath(const QString &path) const
{
    // Paths match exactly and are case-sensitive, e.g. "arcTexts[1].font".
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
    // Keys come out in table order, which is the format's writing order.
    for (const FieldDescriptor *f : m_format)
        keys << f->iniKey;
    return keys;
}

FieldValue fieldValue(const TSealParams &params, const FieldDescriptor &field)
{
    if (!field.ref)
        return field.defaultValue;
    // ref takes a non-const seal; here the member is only read through it.
    FieldRef r = field.ref(const_cast<TSealParams &>(params));
    return std::visit(
        [&](auto *p) -> FieldValue {
            if (!p)
                return field.defaultValue;
            return FieldValue(*p);
        },
        r);
}

// A value of the member's own type is assigned. An int member also takes a bool as 0 or 1, and a
// bool member takes an int as non-zero: 5 on a Bool field stores true. Any other mismatch, such as
// text for an int, leaves the member unchanged.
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
    // Every descriptor's default is written, custom texts included; the name field is skipped
    // because its ref yields null.
    for (const FieldDescriptor &f : FieldTable::instance().fields())
        setFieldValue(params, f, f.defaultValue);
}

// An int is returned as is and a bool as 0 or 1; text and fonts give 0.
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
    // A value that is not text gives an empty string.
    const QString *s = std::get_if<QString>(&value);
    return s ? *s : QString();
}

QString fieldValueText(const FieldValue &value)
{
    // Fonts print as face and pixel height: face F at 29 pixels gives "F,29px".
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
