/*
 * Finds or produces the local sample page. SampleSeals reads a tab-separated resource listing each
 * picture name and its KEY=VALUE settings. ApplySettings checks each setting against the field
 * table and stores it in a TSealParams. SamplePagePath prefers an installed page and otherwise
 * reuses a cached copy no older than the program. Failing both, WriteSamplePage renders every seal
 * through Generate into PNG files and copies the HTML pages of both languages beside them.
 */
#include "samplepage.h"

#include "appicon.h"

#include "generation/generator.h"
#include "model/error.h"
#include "model/fieldtable.h"
#include "model/safefile.h"
#include "model/sealparams.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vns::gui {

namespace {

constexpr const char *kPagesResource = ":/vns/info/samples/";
constexpr const char *kKindsResource = ":/vns/info/samples/kinds.tsv";

constexpr TLanguage kPageLanguages[] = {TLanguage::Chinese, TLanguage::English};

QByteArray readResource(const QString &path)
{
    // Resources are initialised before every read. A resource that cannot be opened yields an
    // empty array, so a missing kinds file gives no seals.
    InitInfoResources();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

FieldValue parseValue(const FieldDescriptor &field, const QString &text)
{
    auto badValue = [&] {
        return VnsError(QCoreApplication::translate("SamplePage", "参数值不正确: %1=%2").arg(field.iniKey, text));
    };
    // Int and Color take a decimal integer. For a bounded field, a value that clamp would change
    // is rejected instead of being clamped: if clamp turns 150 into 100, then 150 throws.
    switch (field.type) {
    case FieldType::Int:
    case FieldType::Color: {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (!ok || (field.bounded() && field.clamp(v) != v))
            throw badValue();
        return v;
    }
    case FieldType::Bool:
        // Only the exact strings "0" and "1" are accepted.
        if (text != u"0" && text != u"1")
            throw badValue();
        return text == u"1";
    case FieldType::Text:
    case FieldType::Path:
        return text;
    // Font fields fall through to the throw below, so a font setting is always rejected.
    case FieldType::Font:
        break;
    }
    throw badValue();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    WriteFileSafely(path, bytes);
}

bool isCurrent(const QString &page)
{
    // A page older than the program may show seals of an older generator.
    const QFileInfo info(page);
    // A cached page modified at or after the executable counts as current, so a newer program
    // build causes a re-render.
    return info.exists() && info.lastModified() >= QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
}

} // namespace

std::vector<SampleSeal> SampleSeals()
{
    std::vector<SampleSeal> seals;
    const QStringList lines = QString::fromUtf8(readResource(QLatin1String(kKindsResource))).split(u'\n');
    for (const QString &line : lines) {
        // Lines that are blank, or that start with '#' in the first column, are skipped.
        if (line.trimmed().isEmpty() || line.startsWith(u'#'))
            continue;
        QStringList cells = line.split(u'\t');
        SampleSeal s;
        // Example: "seal01\tA=1\tB=2" gives the name "seal01" and the settings {"A=1", "B=2"};
        // only the name is trimmed.
        s.name = cells.takeFirst().trimmed();
        s.settings = cells;
        seals.push_back(std::move(s));
    }
    return seals;
}

void ApplySettings(TSealParams &params, const QStringList &settings)
{
    const FieldTable &table = FieldTable::instance();
    for (const QString &setting : settings) {
        // The split is at the first '=', so a value may itself contain '='.
        const qsizetype eq = setting.indexOf(u'=');
        const QString key = eq < 0 ? setting : setting.left(eq);
        const FieldDescriptor *field = table.byIniKey(key);
        if (eq < 0 || !field || field->form == IniForm::Name)
            throw VnsError(QCoreApplication::translate("SamplePage", "无法识别的参数: %1").arg(setting));
        // Settings are applied in list order.
        setFieldValue(params, *field, parseValue(*field, setting.mid(eq + 1)));
    }
}

QString SamplePageFileName(TLanguage language)
{
    return language == TLanguage::English ? QStringLiteral("index.en.html") : QStringLiteral("index.html");
}

QString InstalledSamplePage(TLanguage language)
{
    const QString name = SamplePageFileName(language);
    const QString rel = QStringLiteral("vnstampary/samples/") + name;
    const QString appDir = QCoreApplication::applicationDirPath();
    // The folder next to the program (build tree) is tried first, then the install prefix's share
    // folder.
    const QStringList candidates = {appDir + QStringLiteral("/samples/") + name,
                                    appDir + QStringLiteral("/../share/") + rel};
    for (const QString &c : candidates)
        if (QFileInfo(c).isFile())
            return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    // Returns empty when no system data folder holds the page.
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, rel);
}

QString WriteSamplePage(const QString &folder, TLanguage language)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw VnsError(QCoreApplication::translate("SamplePage", "目录不能被建立!\r\n") + folder);
    for (const SampleSeal &s : SampleSeals()) {
        TSealParams params;
        ApplySettings(params, s.settings);
        // Each seal starts from a default TSealParams, so settings of one seal never carry over to
        // the next.
        const QImage seal = Generate(params).sealBitmap;
        const QString path = folder + u'/' + s.name + QStringLiteral(".png");
        QByteArray png;
        // The PNG is encoded in memory first, so a failed encode writes no file.
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !seal.save(&buffer, "PNG"))
            throw VnsError(QCoreApplication::translate("SamplePage", "文件不能写入!\r\n") + path);
        writeFile(path, png);
    }
    // The pages of both languages are always written, whatever `language` is.
    for (const TLanguage l : kPageLanguages) {
        const QString name = SamplePageFileName(l);
        writeFile(folder + u'/' + name, readResource(QLatin1String(kPagesResource) + name));
    }
    return folder + u'/' + SamplePageFileName(language);
}

QString SamplePagePath(TLanguage language)
{
    const QString installed = InstalledSamplePage(language);
    if (!installed.isEmpty())
        return installed;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                           QStringLiteral("/vantor/VnStampary/samples");
    const QString page = folder + u'/' + SamplePageFileName(language);
    // Only the requested language's page is checked for age.
    if (isCurrent(page))
        return page;
    // When that page is missing or stale, every picture and page is rendered again.
    return WriteSamplePage(folder, language);
}

} // namespace vns::gui
