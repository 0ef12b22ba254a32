// A Windows face the user has copied into a private font folder is used as it is; the
// substitution table only stands in for faces that are missing.
//
// ctest runs every test in a process of its own, and the test main gives each process an empty
// data folder, so the face installed here reaches no other test.

#include "elements/fontresolver.h"
#include "elements/textfont.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QtEndian>

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

using namespace vns;

namespace {

// The file of an installed outline face, found through fontconfig.
QString fontFile(const char *family)
{
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(family));
    FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
    FcObjectSet *objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet *fonts = FcFontList(nullptr, pattern, objects);
    QString path;
    for (int i = 0; fonts && i < fonts->nfont && path.isEmpty(); ++i) {
        FcChar8 *file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
            QString::fromUtf8(reinterpret_cast<const char *>(file)).endsWith(".ttf"))
            path = QString::fromUtf8(reinterpret_cast<const char *>(file));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return path;
}

void put16(QByteArray &b, int v)
{
    char c[2];
    qToBigEndian<quint16>(quint16(v), c);
    b.append(c, 2);
}

// A TrueType file whose naming table is replaced by one that calls the face `family` in
// English and `chineseFamily` in Simplified Chinese, the way Windows faces are named.
QByteArray renamedFont(const QByteArray &ttf, const QString &family, const QString &chineseFamily)
{
    struct Record {
        int language, nameId;
        QString text;
    };
    const QList<Record> records = {
        {0x409, 1, family},        {0x409, 2, "Regular"}, {0x409, 4, family},        {0x409, 6, family},
        {0x804, 1, chineseFamily}, {0x804, 2, "Regular"}, {0x804, 4, chineseFamily},
    };
    QByteArray strings;
    QByteArray table;
    put16(table, 0);
    put16(table, int(records.size()));
    put16(table, 6 + 12 * int(records.size()));
    for (const Record &r : records) {
        QByteArray utf16;
        for (QChar ch : r.text)
            put16(utf16, ch.unicode());
        for (int v : {3, 1, r.language, r.nameId, int(utf16.size()), int(strings.size())})
            put16(table, v);
        strings += utf16;
    }
    table += strings;

    QByteArray out = ttf;
    while (out.size() % 4)
        out.append('\0');
    const int numTables = qFromBigEndian<quint16>(out.constData() + 4);
    for (int i = 0; i < numTables; ++i) {
        char *entry = out.data() + 12 + 16 * i;
        if (QByteArray(entry, 4) != "name")
            continue;
        qToBigEndian<quint32>(quint32(out.size()), entry + 8);
        qToBigEndian<quint32>(quint32(table.size()), entry + 12);
        out += table;
        return out;
    }
    return {};
}

} // namespace

TEST(InstalledFace, AWindowsFaceInAPrivateFolderIsChosenOverTheSubstitute)
{
    const QString source = fontFile("DejaVu Sans:style=Book");
    ASSERT_FALSE(source.isEmpty()) << "DejaVu Sans is installed with fontconfig";
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray renamed = renamedFont(in.readAll(), "SimSun", QStringLiteral("宋体"));
    ASSERT_FALSE(renamed.isEmpty());

    // Where a user copies a face: the private font folder of the data home. Fontconfig reads
    // its folders afresh, as at the next login; Qt has not listed the faces yet.
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + "/fonts";
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile out(folder + "/simsun.ttf");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(renamed);
    out.close();
    ASSERT_TRUE(FcInitReinitialize());

    // Every name of the installed face reaches it, measured by its own metrics.
    for (const char *name : {"宋体", "SimSun", "simsun", "@宋体"}) {
        const TFaceResolution r = ResolveFace(QString::fromUtf8(name));
        EXPECT_EQ(r.family, "SimSun") << name;
        EXPECT_EQ(r.model, TCellModel::Native) << name;
    }
    // Other names of the same table row still get the substitute and the reference cell.
    const TFaceResolution nsimsun = ResolveFace(QStringLiteral("新宋体"));
    EXPECT_NE(nsimsun.family, "SimSun");
    EXPECT_EQ(nsimsun.model, TCellModel::ReferenceSong);

    // The text is drawn by the installed face: the same outline as the face it was made from.
    TFontRequest r;
    r.height = -40;
    r.face = QStringLiteral("宋体");
    const TTextFont installed(r);
    r.face = QStringLiteral("DejaVu Sans");
    const TTextFont original(r);
    r.face = QStringLiteral("新宋体");
    const TTextFont substitute(r);
    EXPECT_EQ(installed.runPath(u"Ag").boundingRect(), original.runPath(u"Ag").boundingRect());
    EXPECT_NE(installed.runPath(u"Ag").boundingRect(), substitute.runPath(u"Ag").boundingRect());
    EXPECT_EQ(installed.advance(U'A'), original.advance(U'A'));
}
