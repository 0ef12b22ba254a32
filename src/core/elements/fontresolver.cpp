#include "fontresolver.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace vns {

namespace {

struct FaceEntry {
    QStringList names;      // Windows names, compared without case
    QStringList candidates; // installed families, first found wins
    TCellModel model;
};

// The one substitution table, asked only when the named face is not installed. Chinese faces
// keep the Song cell model whatever face stands in.
const QList<FaceEntry> &faceTable()
{
    static const QList<FaceEntry> table = {
        {{"宋体", "SimSun", "新宋体", "NSimSun", "宋体-方正超大字符集", "SimSun-ExtB", "华文宋体", "STSong", "华文中宋",
          "STZhongsong", "MingLiU", "PMingLiU", "细明体", "新细明体"},
         {"Noto Serif CJK SC", "Source Han Serif SC", "AR PL UMing CN", "Noto Sans CJK SC", "WenQuanYi Zen Hei"},
         TCellModel::ReferenceSong},
        {{"黑体", "SimHei", "微软雅黑", "Microsoft YaHei", "Microsoft YaHei UI", "微软正黑体", "Microsoft JhengHei",
          "华文黑体", "STHeiti", "华文细黑", "STXihei"},
         {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Noto Serif CJK SC"},
         TCellModel::ReferenceSong},
        {{"楷体", "楷体_GB2312", "KaiTi", "KaiTi_GB2312", "华文楷体", "STKaiti", "标楷体", "DFKai-SB"},
         // LXGW WenKai first: a modern simplified Kai with a bold weight and even strokes.
         {"LXGW WenKai", "AR PL UKai CN", "AR PL UKai TW", "Noto Serif CJK SC"},
         TCellModel::ReferenceSong},
        {{"隶书", "LiSu", "华文隶书", "STLiti"}, {"AR PL UKai CN", "Noto Serif CJK SC"}, TCellModel::ReferenceSong},
        {{"仿宋", "仿宋_GB2312", "FangSong", "FangSong_GB2312", "华文仿宋", "STFangsong"},
         {"AR PL UMing CN", "Noto Serif CJK SC"},
         TCellModel::ReferenceSong},
        {{"幼圆", "YouYuan", "华文琥珀", "STHupo", "华文彩云", "STCaiyun"},
         {"Noto Sans CJK SC", "WenQuanYi Zen Hei", "Noto Serif CJK SC"},
         TCellModel::ReferenceSong},
        {{"Arial", "Helvetica", "Tahoma", "Verdana", "MS Sans Serif", "Microsoft Sans Serif", "Segoe UI"},
         {"Liberation Sans", "Arimo", "DejaVu Sans"},
         TCellModel::Native},
        {{"Times New Roman", "Times", "MS Serif", "Georgia"},
         {"Liberation Serif", "Tinos", "DejaVu Serif"},
         TCellModel::Native},
        {{"Courier New", "Courier", "Consolas", "Lucida Console"},
         {"Liberation Mono", "Cousine", "DejaVu Sans Mono"},
         TCellModel::Native},
    };
    return table;
}

const QStringList kFallbackCandidates = {
    "Noto Serif CJK SC", "Noto Sans CJK SC",    "Source Han Serif SC", "AR PL UMing CN", "AR PL UKai CN",
    "WenQuanYi Zen Hei", "WenQuanYi Micro Hei", "Droid Sans Fallback", "DejaVu Sans",    "DejaVu Serif"};

struct Installed {
    QStringList all;
    QStringList cjk;
};

// Fonts can only be listed once the application object exists.
const Installed &installed()
{
    static const Installed none;
    if (!qGuiApp)
        return none;
    static const Installed inst = [] {
        Installed i;
        i.all = QFontDatabase::families();
        i.cjk = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        return i;
    }();
    return inst;
}

QString installedFamily(const QString &name)
{
    for (const QString &f : installed().all)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return {};
}

QString firstInstalled(const QStringList &candidates)
{
    for (const QString &c : candidates) {
        const QString f = installedFamily(c);
        if (!f.isEmpty())
            return f;
    }
    return {};
}

// The installed outline face that carries `name` as one of its family names, in any language
// ("宋体" as well as "SimSun"), spelt as Qt lists it; empty when there is none. Bitmap faces
// are left out: an old X "Times" must not displace the metric-compatible substitute.
QString installedOutlineFamilyByAnyName(const QString &name)
{
    if (!qGuiApp || name.isEmpty())
        return {};
    const auto pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>(FcPatternCreate(), FcPatternDestroy);
    const QByteArray utf8 = name.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8 *>(utf8.constData()));
    FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
    const auto objects = std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)>(
        FcObjectSetBuild(FC_FAMILY, nullptr), FcObjectSetDestroy);
    const auto fonts = std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)>(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    if (!fonts)
        return {};
    for (int i = 0; i < fonts->nfont; ++i) {
        // Qt knows a face by its first family name.
        FcChar8 *first = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &first) != FcResultMatch)
            continue;
        const QString family = installedFamily(QString::fromUtf8(reinterpret_cast<const char *>(first)));
        if (!family.isEmpty())
            return family;
    }
    return {};
}

TFaceResolution resolveUncached(const QString &face)
{
    const QString name = face.trimmed().startsWith(QLatin1Char('@')) ? face.trimmed().mid(1) : face.trimmed();
    for (const FaceEntry &e : faceTable()) {
        for (const QString &n : e.names) {
            if (n.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            // A Windows face the user has installed is drawn by itself, with its own metrics.
            const QString own = installedOutlineFamilyByAnyName(name);
            if (!own.isEmpty())
                return {own, TCellModel::Native};
            QString family = firstInstalled(e.candidates);
            if (family.isEmpty())
                family = firstInstalled(kFallbackCandidates);
            return {family.isEmpty() ? e.candidates.first() : family, e.model};
        }
    }
    // A face the table does not know: used as installed, measured as the Song face when it
    // writes Chinese; unknown and missing faces stand in as the Song face.
    const QString family = installedFamily(name);
    if (!family.isEmpty()) {
        const bool cjk = installed().cjk.contains(family);
        return {family, cjk ? TCellModel::ReferenceSong : TCellModel::Native};
    }
    return resolveUncached(QStringLiteral("宋体"));
}

} // namespace

TFaceResolution ResolveFace(const QString &face)
{
    static std::mutex mutex;
    static QHash<QString, TFaceResolution> cache;
    std::lock_guard lock(mutex);
    auto it = cache.constFind(face);
    if (it != cache.constEnd())
        return *it;
    const TFaceResolution r = resolveUncached(face);
    if (qGuiApp)
        cache.insert(face, r);
    return r;
}

QString ResolveFaceName(const QString &face)
{
    return ResolveFace(face).family;
}

QStringList FallbackFamilies()
{
    if (!qGuiApp)
        return {};
    static const QStringList list = [] {
        QStringList l;
        for (const QString &c : kFallbackCandidates) {
            const QString f = installedFamily(c);
            if (!f.isEmpty())
                l << f;
        }
        for (const QString &f : installed().cjk)
            if (!l.contains(f))
                l << f;
        return l;
    }();
    return list;
}

QString MissingCjkFontMessage(const QStringList &installedCjkFamilies)
{
    if (!installedCjkFamilies.isEmpty())
        return {};
    return QCoreApplication::translate("Fonts", "未找到可以显示中文的字体,印章中的中文文字无法正常显示。"
                                                "请安装中文字体(例如 fonts-noto-cjk)后重新启动程序。");
}

QString MissingCjkFontMessage()
{
    if (!qGuiApp)
        return {};
    return MissingCjkFontMessage(installed().cjk);
}

} // namespace vns
