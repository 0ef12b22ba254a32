// The English interface: every window says everything in English, only the user's data (the
// seal's texts, face names, file names) stays Chinese; stored files do not depend on the
// language; the language follows the locale or VNSTAMPARY_LANG.

#include "commands/formatopendialog.h"
#include "commands/formatsavedialog.h"
#include "commands/sealprintdialog.h"
#include "info/aboutdialog.h"
#include "info/helpwindow.h"
#include "info/samplepage.h"
#include "info/thememanager.h"
#include "mainwindow.h"
#include "model/language.h"
#include "model/sealparams.h"
#include "persist/encodings.h"
#include "persist/formatlibrary.h"
#include "persist/settings.h"
#include "tools/mosaicwindow.h"
#include "tools/tmdwindow.h"
#include "guitestsupport.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

using namespace vns;
using namespace vns::gui;

namespace {

// Chinese that is data, not interface: the default seal texts, face names, the name of the
// desktop launcher and the licence holder, and full-width characters the help quotes.
const QStringList kUserData = {
    QStringLiteral("澄岚软件工作室"), QStringLiteral("测试公章"), QStringLiteral("１２３４５６７８９０"),
    QStringLiteral("澄岚印鉴工坊"),   QStringLiteral("澄岚印鉴"), QStringLiteral("宋体"),
    QStringLiteral("黑体"),           QStringLiteral("楷体"),     QStringLiteral("仿宋"),
    QStringLiteral("隶书"),           QStringLiteral("（）"),     QStringLiteral("１２３"),
};

bool hasChinese(QString text)
{
    for (const QString &data : kUserData)
        text.remove(data);
    static const QRegularExpression chinese(QStringLiteral("[\\x{3000}-\\x{303F}\\x{3400}-\\x{4DBF}\\x{4E00}-\\x{9FFF}"
                                                           "\\x{FF00}-\\x{FFEF}]"));
    return text.contains(chinese);
}

// Every text the window shows of its own: captions, titles, tabs, menus, list and combo items,
// tool tips, names read out by screen readers and read-only documents. Editable fields hold the user's data and are
// skipped.
QStringList interfaceTexts(QWidget *root)
{
    QStringList texts;
    auto add = [&texts](const QObject *o, const QString &what, const QString &text) {
        if (hasChinese(text))
            texts << QStringLiteral("%1 %2: %3").arg(o->objectName(), what, text.left(80));
    };
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        add(w, QStringLiteral("title"), w->windowTitle());
        add(w, QStringLiteral("tip"), w->toolTip());
        add(w, QStringLiteral("accessible name"), w->accessibleName());
        add(w, QStringLiteral("accessible description"), w->accessibleDescription());
        if (auto *l = qobject_cast<QLabel *>(w))
            add(w, QStringLiteral("label"), l->text());
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            add(w, QStringLiteral("button"), b->text());
        if (auto *g = qobject_cast<QGroupBox *>(w))
            add(w, QStringLiteral("group"), g->title());
        if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i)
                add(w, QStringLiteral("tab"), t->tabText(i));
        if (auto *c = qobject_cast<QComboBox *>(w); c && !c->isEditable())
            for (int i = 0; i < c->count(); ++i)
                add(w, QStringLiteral("item"), c->itemText(i));
        if (auto *list = qobject_cast<QListWidget *>(w))
            for (int i = 0; i < list->count(); ++i)
                add(w, QStringLiteral("row"), list->item(i)->text());
        if (auto *m = qobject_cast<QMenu *>(w))
            add(w, QStringLiteral("menu"), m->title());
        if (auto *e = qobject_cast<QTextEdit *>(w); e && e->isReadOnly())
            add(w, QStringLiteral("text"), e->toPlainText());
        if (auto *e = qobject_cast<QPlainTextEdit *>(w); e && e->isReadOnly())
            add(w, QStringLiteral("text"), e->toPlainText());
    }
    for (QAction *a : root->findChildren<QAction *>()) {
        add(a, QStringLiteral("action"), a->text());
        add(a, QStringLiteral("action tip"), a->toolTip());
    }
    return texts;
}

// Shows the page of every tab widget on the way to `w`.
void reveal(QWidget *w)
{
    for (QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget())
        if (auto *stack = qobject_cast<QStackedWidget *>(p); stack && qobject_cast<QTabWidget *>(stack->parentWidget()))
            qobject_cast<QTabWidget *>(stack->parentWidget())->setCurrentWidget(child);
}

// Visible captions that do not fit, by widget: tab bars that need scroll arrows, pages that
// scroll sideways, and buttons, check boxes and one-line labels narrower than their text.
QStringList cutOffTexts(QWidget *root)
{
    QStringList cut;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisible() || qobject_cast<QTabBar *>(w->parentWidget()))
            continue;
        const QString where = w->objectName() + u'@' + w->parentWidget()->objectName() + u'#' +
                              QString::number(w->parentWidget()->children().indexOf(w));
        if (auto *area = qobject_cast<QScrollArea *>(w); area && area->horizontalScrollBar()->isVisible()) {
            cut << QStringLiteral("scrolls sideways: ") + where;
            continue;
        }
        if (auto *bar = qobject_cast<QTabBar *>(w)) {
            if (bar->count() > 0 && bar->tabRect(bar->count() - 1).right() >= bar->width())
                cut << QStringLiteral("tabs of ") + where;
            continue;
        }
        int needed = 0;
        if (auto *b = qobject_cast<QPushButton *>(w))
            needed = b->fontMetrics().horizontalAdvance(b->text()) + 6;
        else if (qobject_cast<QAbstractButton *>(w))
            needed = w->sizeHint().width();
        else if (auto *l = qobject_cast<QLabel *>(w); l && !l->wordWrap() && l->pixmap().isNull())
            needed = l->sizeHint().width();
        if (needed > w->width() + 1)
            cut << where;
    }
    return cut;
}

// The cut-off captions of a window on every page of every tab widget, with pictures of the
// pages when a name is given.
QStringList cutOffOnEveryPage(QWidget *window, const QString &pictures)
{
    QStringList cut = cutOffTexts(window);
    int shot = 0;
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        reveal(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            cut << cutOffTexts(window);
            if (!pictures.isEmpty())
                window->grab().save(pictures + QStringLiteral("-%1.png").arg(++shot));
        }
    }
    cut.removeDuplicates();
    return cut;
}

QString outputFolder()
{
    QString dir = qEnvironmentVariable("VNS_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/vns-test-output");
    QDir().mkpath(dir);
    return dir;
}

QImage seal()
{
    QImage img(160, 160, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

} // namespace

class TestEnglish : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { vns::test::useOwnDataFolder(); }
    void init() { InstallTranslations(TLanguage::English); }
    void cleanupTestCase() { InstallTranslations(TLanguage::Chinese); }
    void languageFollowsTheLocaleUnlessForced_data();
    void languageFollowsTheLocaleUnlessForced();
    void everyWindowSpeaksEnglish_data();
    void everyWindowSpeaksEnglish();
    void coreMessagesAreTranslated();
    void storedFilesDoNotDependOnTheLanguage();
    void samplePageIsInTheInterfacesLanguage();
    void elementBoxesFitTheirContentsWithTheSkin_data();
    void elementBoxesFitTheirContentsWithTheSkin();
    void printPanelFieldsAreNotSqueezed_data() { elementBoxesFitTheirContentsWithTheSkin_data(); }
    void printPanelFieldsAreNotSqueezed();
};

void TestEnglish::languageFollowsTheLocaleUnlessForced_data()
{
    QTest::addColumn<QString>("forced");
    QTest::addColumn<QStringList>("ui");
    QTest::addColumn<bool>("chinese");
    QTest::newRow("zh_CN desktop") << QString() << QStringList{"zh-CN", "en"} << true;
    QTest::newRow("zh_TW desktop") << QString() << QStringList{"zh-TW"} << true;
    QTest::newRow("English desktop") << QString() << QStringList{"en-GB", "zh-CN"} << false;
    QTest::newRow("German desktop") << QString() << QStringList{"de-DE"} << false;
    QTest::newRow("C locale") << QString() << QStringList{"C"} << false;
    QTest::newRow("no locale") << QString() << QStringList{} << false;
    QTest::newRow("forced zh") << QStringLiteral("zh") << QStringList{"en-US"} << true;
    QTest::newRow("forced zh_CN") << QStringLiteral("zh_CN") << QStringList{"en-US"} << true;
    QTest::newRow("forced en") << QStringLiteral("en") << QStringList{"zh-CN"} << false;
    QTest::newRow("forced EN") << QStringLiteral(" EN ") << QStringList{"zh-CN"} << false;
    QTest::newRow("unknown forced") << QStringLiteral("fr") << QStringList{"zh-CN"} << true;
}

void TestEnglish::languageFollowsTheLocaleUnlessForced()
{
    QFETCH(QString, forced);
    QFETCH(QStringList, ui);
    QFETCH(bool, chinese);
    QCOMPARE(ChooseLanguage(forced, ui) == TLanguage::Chinese, chinese);
}

void TestEnglish::everyWindowSpeaksEnglish_data()
{
    using Make = std::function<std::unique_ptr<QWidget>()>;
    QTest::addColumn<Make>("make");
    static QPrinter printer;
    QTest::newRow("main") << Make([] { return std::make_unique<Tf_main>(); });
    QTest::newRow("format-open") << Make([] { return std::make_unique<Tf_gsxz>(FormatNames()); });
    QTest::newRow("format-save") << Make([] { return std::make_unique<Tf_gs_save>(FormatNames()); });
    QTest::newRow("help") << Make([] { return std::make_unique<Tf_help>(HelpPage::Help); });
    QTest::newRow("seal-sizes") << Make([] { return std::make_unique<Tf_help>(HelpPage::SealKnowledge); });
    QTest::newRow("licence") << Make([] { return std::make_unique<Tf_help>(HelpPage::Licence); });
    QTest::newRow("about") << Make([] { return std::make_unique<Tf_about>(); });
    QTest::newRow("mosaic") << Make([] { return std::make_unique<Tf_mosaic>(seal(), TSealParams{}, QPolygon{}); });
    QTest::newRow("opacity") << Make([] { return std::make_unique<Tf_tmd>(seal(), 96); });
    QTest::newRow("print") << Make([] { return std::make_unique<SealPrintDialog>(printer, seal(), 96); });
}

void TestEnglish::everyWindowSpeaksEnglish()
{
    QFETCH(std::function<std::unique_ptr<QWidget>()>, make);
    std::unique_ptr<QWidget> window = make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::qWait(100); // the start-up task of the main window fills the rest
    const QStringList chinese = interfaceTexts(window.get());
    QVERIFY2(chinese.isEmpty(), qPrintable(chinese.join(QLatin1Char('\n'))));
    QVERIFY(window->grab().save(outputFolder() + QStringLiteral("/english-%1.png").arg(QTest::currentDataTag())));

    // No caption is cut off that the Chinese interface shows whole (the offscreen screen is
    // smaller than a desktop, so the Chinese window is the measure).
    const QStringList english =
        cutOffOnEveryPage(window.get(), outputFolder() + QStringLiteral("/english-") + QTest::currentDataTag());
    window->close();
    window.reset();
    InstallTranslations(TLanguage::Chinese);
    std::unique_ptr<QWidget> chineseWindow = make();
    chineseWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(chineseWindow.get()));
    QTest::qWait(100);
    const QStringList chineseCut = cutOffOnEveryPage(chineseWindow.get(), QString());
    const QStringList sideways = chineseCut.filter(QStringLiteral("scrolls sideways"));
    QVERIFY2(sideways.isEmpty(), qPrintable(sideways.join(QLatin1Char('\n'))));
    QStringList cut;
    for (const QString &c : english)
        if (!chineseCut.contains(c))
            cut << c;
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

void TestEnglish::coreMessagesAreTranslated()
{
    // A message of the core library and a caption of the field table, as the windows show them.
    QCOMPARE(QCoreApplication::translate("Output", "没有可保存的图像!"),
             QStringLiteral("There is no picture to save!"));
    QCOMPARE(QCoreApplication::translate("Field", "起始角度"), QStringLiteral("Start angle"));
    InstallTranslations(TLanguage::Chinese);
    QCOMPARE(QCoreApplication::translate("Output", "没有可保存的图像!"), QStringLiteral("没有可保存的图像!"));
}

void TestEnglish::storedFilesDoNotDependOnTheLanguage()
{
    // Closing the main window writes the settings file; it is the same in both languages.
    auto settingsAfterARun = [](TLanguage language) {
        InstallTranslations(language);
        QFile::remove(SettingsFilePath());
        {
            Tf_main w;
            w.show();
            if (!QTest::qWaitForWindowExposed(&w))
                return QByteArray();
            QTest::qWait(100);
            w.close();
        }
        return vns::test::readAll(SettingsFilePath());
    };
    const QByteArray english = settingsAfterARun(TLanguage::English);
    const QByteArray chinese = settingsAfterARun(TLanguage::Chinese);
    QVERIFY(!english.isEmpty());
    // Line by line, so that a difference names its key.
    const QList<QByteArray> e = english.split('\n');
    const QList<QByteArray> c = chinese.split('\n');
    for (qsizetype i = 0; i < qMin(e.size(), c.size()); ++i) {
        if (e[i] == c[i])
            continue;
        // Encoded texts carry a random key; their decoded texts must agree.
        const qsizetype at = e[i].indexOf('=');
        QCOMPARE(e[i].left(at), c[i].left(at));
        QCOMPARE(DecodeText(QString::fromLatin1(e[i].mid(at + 1).trimmed())),
                 DecodeText(QString::fromLatin1(c[i].mid(at + 1).trimmed())));
    }
    QCOMPARE(e.size(), c.size());
}

void TestEnglish::samplePageIsInTheInterfacesLanguage()
{
    // The English interface opens the English page; it lies beside the Chinese one and shows
    // the same pictures in the same order, and only the seals themselves are Chinese.
    const QString english = SamplePagePath();
    InstallTranslations(TLanguage::Chinese);
    const QString chinese = SamplePagePath();
    QCOMPARE(QFileInfo(english).fileName(), QStringLiteral("index.en.html"));
    QCOMPARE(QFileInfo(chinese).fileName(), QStringLiteral("index.html"));
    QCOMPARE(QFileInfo(english).absolutePath(), QFileInfo(chinese).absolutePath());

    auto read = [](const QString &path) { return QString::fromUtf8(vns::test::readAll(path)); };
    const QString en = read(english);
    const QString zh = read(chinese);
    QVERIFY(zh.contains(QStringLiteral("公章尺寸大小规定")));
    QVERIFY(en.contains(QStringLiteral("<html lang=\"en\">")));
    QVERIFY2(!hasChinese(en), qPrintable(english));
    auto pictures = [](const QString &html) {
        static const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
        QStringList shown;
        for (auto it = img.globalMatch(html); it.hasNext();)
            shown << it.next().captured(1);
        return shown;
    };
    QCOMPARE(pictures(en).size(), 10);
    QCOMPARE(pictures(en), pictures(zh));
    for (const QString &picture : pictures(en))
        QVERIFY2(QFileInfo::exists(QFileInfo(english).absolutePath() + u'/' + picture), qPrintable(picture));
}

void TestEnglish::elementBoxesFitTheirContentsWithTheSkin_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("English") << true;
    QTest::newRow("Chinese") << false;
}

void TestEnglish::elementBoxesFitTheirContentsWithTheSkin()
{
    // The boxes of stars, picture and lines lie outside any layout; switched on after the window
    // was built, the skin makes their fields larger, and longer English captions ("Horizontal")
    // need more room: every box still gets what its contents ask for and lies inside its page.
    QFETCH(bool, english);
    InstallTranslations(english ? TLanguage::English : TLanguage::Chinese);
    ThemeManager skin;
    Tf_main w;
    skin.setEnabled(true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *pages = w.findChild<QTabWidget *>(QStringLiteral("pgc_elements"));
    QVERIFY(pages);
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QWidget *page = pages->widget(i);
        auto *box = page->findChild<QGroupBox *>();
        QVERIFY(box);
        const QString name = box->objectName();
        QVERIFY2(box->width() >= box->minimumSizeHint().width() && box->height() >= box->minimumSizeHint().height(),
                 qPrintable(name));
        QVERIFY2(page->rect().contains(box->geometry()), qPrintable(name));
        for (QComboBox *combo : box->findChildren<QComboBox *>())
            QVERIFY2(combo->width() >= combo->minimumSizeHint().width(), qPrintable(combo->objectName()));
    }
}

void TestEnglish::printPanelFieldsAreNotSqueezed()
{
    // The print dialog's panel ends with a wrapped note; the fields above it keep their height
    // with the skin on, in either language.
    QFETCH(bool, english);
    InstallTranslations(english ? TLanguage::English : TLanguage::Chinese);
    ThemeManager skin;
    skin.setEnabled(true);
    QPrinter printer;
    SealPrintDialog dialog(printer, seal(), 96);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QAbstractSpinBox *field : dialog.findChildren<QAbstractSpinBox *>())
        QVERIFY2(field->height() >= field->minimumSizeHint().height(), qPrintable(field->objectName()));
    auto *note = dialog.findChild<QLabel *>(QStringLiteral("lb_normal"));
    QVERIFY(note);
    QVERIFY(note->height() >= note->heightForWidth(note->width()));
}

QTEST_MAIN(TestEnglish)
#include "test_english.moc"
