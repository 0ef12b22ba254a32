// The information pages, the about box, the usage tabs and the system commands.

#include "info/aboutdialog.h"
#include "info/desktopshortcut.h"
#include "info/helpwindow.h"
#include "info/infotabs.h"
#include "info/infotexts.h"
#include "info/samplepage.h"
#include "info/systemcommands.h"

#include "model/error.h"
#include "model/sealparams.h"
#include "guitestsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

using namespace vns;
using namespace vns::gui;
using vns::test::readAll;

namespace {

// Truncate replaces any earlier content. On a failed open, QVERIFY returns from this helper only,
// so the calling test goes on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Answers modal windows as they come up until done() says the conversation is over.
class ModalResponder : public QObject {
public:
    using Handler = std::function<bool(QWidget *)>; // true: handled, keep watching
    // Polls every 20 ms from within whatever event loop is running, including a modal dialog's own
    // exec loop. Each newly visible modal widget is passed to the handler once, and a false return
    // stops the polling for good. The responder must be created before the code that opens the
    // dialogs runs.
    explicit ModalResponder(Handler handler) : m_handler(std::move(handler))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (w && w != m_last && w->isVisible()) {
                m_last = w;
                if (!m_handler(w))
                    m_timer.stop();
            }
        });
        m_timer.start(20);
    }

private:
    Handler m_handler;
    QTimer m_timer;
    // A QPointer becomes null when its dialog is destroyed, so a later dialog created at the same
    // address still counts as new.
    QPointer<QWidget> m_last;
};

// Catches what the program would hand to the desktop (file manager, browser).
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Registering for the "file" scheme makes QDesktopServices::openUrl call open() instead of
    // starting an outside program. The slot is named by string, so it has to be a real slot, which
    // needs Q_OBJECT. The destructor removes the handler again.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

// The slots cover the help viewer and its texts, the usage and change tabs, the about box, desktop
// shortcuts, and the program-folder and sample-page commands.
class TestInfo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void helpQuestionsAreTheTwentySeven();
    void sealSizePageListsTenKinds();
    void pagesAndCaptions_data();
    void pagesAndCaptions();
    void viewerWrapsCentresAndFillsWorkArea();
    void saveAsReplacesExistingFile();
    void saveAsThroughDialogsSaysSaved();
    void saveAsIntoMissingFolderFails();

    void usageTabHasStepsAndTips();
    void changeListIsNewestFirst();
    void aboutBox();

    void desktopFolderFollowsUserDirs_data();
    void desktopFolderFollowsUserDirs();
    void shortcutCreatedOnceAndLeftAlone();
    void shortcutQuotesProgramPath();
    void shortcutNeedsADesktopFolder();

    void programFolderIsSelectedCopiedAndOpened();
    void samplePageIsRenderedLocally();
    void sampleSettingsAreChecked_data();
    void sampleSettingsAreChecked();

private:
    // Holds the fake home folder plus the config and cache folders that initTestCase points the
    // environment at.
    QTemporaryDir m_tmp;
    QString m_home;
};

// Runs before every other slot. It points HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME into the
// temporary folder, so the desktop, shortcut and sample-page tests read and write only there.
void TestInfo::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    m_home = m_tmp.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(m_home));
    qputenv("HOME", m_home.toUtf8());
    qputenv("XDG_CONFIG_HOME", m_tmp.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", m_tmp.filePath(QStringLiteral("cache")).toUtf8());
}

// The expected question lines, compared exactly and in order against the help text.
void TestInfo::helpQuestionsAreTheTwentySeven()
{
    const QStringList questions = {
        "1.字体倒置",
        "2.怎么在word中插入图片",
        "3.word中调整图片",
        "4.图片输出粗糙",
        "5.在word中位图不透明",
        "6.制作图章时,每次都要调整,麻烦",
        "7.参数调整后,图片没反应",
        "8.有些不是五星的图章不能制作",
        "9.有些其他形状的图章不能制作",
        "10.引入图片不透明",
        "11.计算机生成的字的宽高比例和实际刻的图章不一样",
        "12.有些参数没法调整",
        "13.有些公章的文字弧形是V形的,怎么做?",
        "14.强制字体大小时文字粗糙、模糊、失真",
        "15.五星大小等一些参数的调整",
        "16.象这样的图章怎么做:直径38MM,主文字15个,附文字5个,边框2MM,字大小3*6MM,文字离边1MM间距,中间有五星,"
        "五星大小约10MM",
        "17.关于扫描图片不透明",
        "18.关于繁体字输入",
        "19.关于括号等非汉字字符的输入",
        "20.关于椭圆时文字排版效果不好的解决",
        "21.关于需要实现2个实心五星等类似问题的解决",
        "22.关于gif透明",
        "23.关于椭圆",
        "24.关于边框模糊",
        "25.冷僻汉字的输入",
        "26.弧形文字排列不整齐",
        "27.在普通打印机上输出图章时，图章边界出现规则毛刺/锯齿",
    };
    // Question, then exactly one indented answer, in order.
    const QStringList lines = HelpQuestionsText().split(u'\n');
    // Exactly twice as many lines as questions means one answer per question and no trailing
    // newline, since one would add an empty last element.
    QCOMPARE(lines.size(), 2 * questions.size());
    for (int i = 0; i < questions.size(); ++i) {
        QCOMPARE(lines[2 * i], questions[i]);
        // Each answer must start with two full-width spaces and be longer than ten characters, so
        // an empty or unindented answer is caught.
        QVERIFY2(lines[2 * i + 1].startsWith(QStringLiteral("　　")) && lines[2 * i + 1].size() > 10,
                 qPrintable(lines[2 * i + 1]));
    }
    // A few answers must carry what the user needs to act on.
    QVERIFY(lines[1].contains(u'@'));
    QVERIFY(lines[13].contains(QStringLiteral("生成图章")));
    QVERIFY(lines[11].contains(QStringLiteral("~/.local/share/vantor/VnStampary/")));
    QVERIFY(lines[25].contains(QStringLiteral("V弧形")));
    QVERIFY(lines[53].contains(QStringLiteral("二值化")));
}

// The loop moves on only when it finds the next expected number, so the ten kinds must appear in
// ascending order, each containing its size. Lines between them are ignored.
void TestInfo::sealSizePageListsTenKinds()
{
    const QStringList lines = SealSizeRulesText().split(u'\n');
    QCOMPARE(lines.first(), QStringLiteral("公章尺寸大小规定："));
    const QStringList sizes = {"4.2", "4.2", "4.2", "4.0", "3.8", "5.8", "4.0", "4.2", "4.5", "4.2"};
    int kind = 0;
    for (const QString &line : lines) {
        if (!line.startsWith(QString::number(kind + 1) + u'.'))
            continue;
        QVERIFY2(line.contains(sizes[kind]), qPrintable(line));
        ++kind;
    }
    QCOMPARE(kind, 10);
    QVERIFY(lines[10].startsWith(QStringLiteral("9.")));
    QVERIFY(lines[10].contains(QStringLiteral("椭圆形")) && lines[10].contains(QStringLiteral("3.0")));
}

void TestInfo::pagesAndCaptions_data()
{
    // The page is held as an int because the enum is not registered as a QTest column type; it is
    // cast back with HelpPage(page).
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("help") << int(HelpPage::Help) << "帮助"
                          << "1.字体倒置";
    QTest::newRow("sizes") << int(HelpPage::SealKnowledge) << "公章尺寸大小规定"
                           << "公章尺寸大小规定：";
    QTest::newRow("licence") << int(HelpPage::Licence) << "软件许可协议"
                             << "澄岚印鉴工坊（VnStampary）软件许可协议";
}

void TestInfo::pagesAndCaptions()
{
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(QString, firstLine);
    Tf_help viewer{HelpPage(page)};
    QCOMPARE(viewer.windowTitle(), caption);
    QCOMPARE(viewer.plainText().section(u'\n', 0, 0), firstLine);
    // The viewer must show the page text unchanged, not only its first line.
    QCOMPARE(viewer.plainText(), HelpPageText(HelpPage(page)));
    QVERIFY(viewer.memo()->isReadOnly());
    if (HelpPage(page) == HelpPage::Licence) {
        QVERIFY(viewer.plainText().contains(QStringLiteral("澄岚软件工作室")));
        // The page shows the MIT licence the packages name, word for word.
        for (const char *line : {"MIT License", "Copyright (c) 2026 ",
                                 "Permission is hereby granted, free of charge, to any person obtaining a copy",
                                 "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR"})
            QVERIFY2(viewer.plainText().contains(QString::fromUtf8(line)), line);
    }
}

// Before showing, the viewer has a fixed size and no wrapping; once shown, it wraps at the widget
// width. The save button is centred in the button strip with integer division, and the exit button
// lies to its right.
void TestInfo::viewerWrapsCentresAndFillsWorkArea()
{
    Tf_help viewer(HelpPage::Help);
    QCOMPARE(viewer.size(), QSize(828, 424));
    QCOMPARE(viewer.memo()->lineWrapMode(), QTextEdit::NoWrap);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QCOMPARE(viewer.memo()->lineWrapMode(), QTextEdit::WidgetWidth);

    QWidget *strip = viewer.buttonStrip();
    QPushButton *save = viewer.saveButton();
    QCOMPARE(strip->height(), Tf_help::kStripHeight);
    QCOMPARE(save->y(), (strip->height() - save->height()) / 2);
    QCOMPARE(save->x(), (strip->width() - save->width()) / 2);
    QVERIFY(viewer.exitButton()->geometry().left() > save->geometry().right());

    // Shortly after opening the viewer covers the work area.
    const QRect area = viewer.screen()->availableGeometry();
    // QTRY is used because the move to the work area happens some time after the viewer is shown,
    // not during show(). The frame, not the client area, must match the area's size.
    QTRY_COMPARE(viewer.pos(), area.topLeft() + QPoint(1, 1));
    QCOMPARE(viewer.frameGeometry().size(), area.size());
    QTRY_COMPARE(save->x(), (strip->width() - save->width()) / 2);

    // A narrower window keeps the button centred across.
    viewer.resize(501, 300);
    QTRY_COMPARE(strip->width(), 501);
    // For example, a 75-pixel button in the 501-pixel strip sits at (501-75)/2 = 213.
    QCOMPARE(save->x(), (501 - save->width()) / 2);
    QCOMPARE(save->y(), (strip->height() - save->height()) / 2);
}

// The existing file is filled with over 200000 bytes, more than either page, so any old tail left
// by a save that does not truncate would show in the comparison.
void TestInfo::saveAsReplacesExistingFile()
{
    const QString dir = m_tmp.filePath(QStringLiteral("save1"));
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QStringLiteral("/帮助.txt");
    writeAll(path, QByteArray(200000, 'x') + "\nold tail\n");

    for (HelpPage page : {HelpPage::Help, HelpPage::SealKnowledge}) {
        Tf_help viewer(page);
        viewer.saveTextTo(path);
        const QString saved = QString::fromUtf8(readAll(path));
        // The text exactly, one paragraph per line, nothing of the old file left.
        QCOMPARE(saved, HelpPageText(page) + u'\n');
        // One newline per paragraph means the line count matches the document's block count.
        QCOMPARE(saved.count(u'\n'), viewer.memo()->document()->blockCount());
    }
    // Only the target file may remain, so no backup or temporary copy is left beside it.
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("帮助.txt")});
}

// Drives Save through the real dialogs. The file dialog gets a name without a suffix, the replace
// question is answered Yes, and the final notice is recorded. The file already holds text, so the
// replace question is sure to appear.
void TestInfo::saveAsThroughDialogsSaysSaved()
{
    const QString dir = m_tmp.filePath(QStringLiteral("save2"));
    QVERIFY(QDir().mkpath(dir));
    const QString path = dir + QStringLiteral("/licence"); // the dialog adds ".txt"
    writeAll(path + QStringLiteral(".txt"), "an older licence text\n");

    Tf_help viewer(HelpPage::Licence);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));

    QString fileFilters;
    QString message;
    QString messageTitle;
    // The file dialog's filters are recorded and the name is typed 300 ms later, then accepted. A
    // message box reading the success notice is recorded, closed and ends the watching. Any other
    // box is taken to be the replace question and answered Yes.
    ModalResponder responder([&](QWidget *w) {
        if (auto *dlg = qobject_cast<QFileDialog *>(w)) {
            fileFilters = dlg->nameFilters().join(u'|');
            // Typed into the name field, as a user does; the folder listing loads meanwhile.
            auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            if (!name)
                return false;
            QTimer::singleShot(300, dlg, [dlg, name, path] {
                name->setText(path);
                QMetaObject::invokeMethod(dlg, "accept");
            });
            return true;
        }
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            if (box->text() == QStringLiteral("保存成功!")) {
                message = box->text();
                messageTitle = box->windowTitle();
                // Queued, so the box closes after the handler returns, not from inside the poll.
                QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
                return false;
            }
            // The question whether to replace the existing file.
            QMetaObject::invokeMethod(box->button(QMessageBox::Yes), "click", Qt::QueuedConnection);
            return true;
        }
        return true;
    });
    // A zero-delay click starts the save from the event loop that QTRY runs, so the modal dialogs
    // do not block this function before the wait begins.
    QTimer::singleShot(0, viewer.saveButton(), &QPushButton::click);
    QTRY_COMPARE_WITH_TIMEOUT(message, QStringLiteral("保存成功!"), 10000);
    QCOMPARE(messageTitle, QStringLiteral("提示"));
    QCOMPARE(fileFilters, QStringLiteral("*.txt|*.*"));
    QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("licence.txt")});
    QCOMPARE(QString::fromUtf8(readAll(path + QStringLiteral(".txt"))), LicenceAgreementText() + u'\n');
}

void TestInfo::saveAsIntoMissingFolderFails()
{
    Tf_help viewer(HelpPage::Help);
    const QString path = m_tmp.filePath(QStringLiteral("no/such/folder/help.txt"));
    try {
        viewer.saveTextTo(path);
        QFAIL("saving into a missing folder must fail");
    } catch (const VnsError &e) {
        // The message is a fixed text, a CRLF, then the full path.
        QCOMPARE(e.message(), QStringLiteral("文件不能写入!\r\n") + path);
    }
    // Failing must leave no file and no folders behind.
    QVERIFY(!QFileInfo::exists(path));
}

// The test owns the returned widget through unique_ptr. The text is split into lines: the first 14
// numbered lines must run 1 to 14 before the short-steps heading, and 1 to 5 between it and the
// word-processor heading.
void TestInfo::usageTabHasStepsAndTips()
{
    std::unique_ptr<QWidget> tab(CreateUsageTab());
    auto *box = qobject_cast<QPlainTextEdit *>(tab.get());
    QVERIFY(box);
    QCOMPARE(box->objectName(), QStringLiteral("mmo_usage"));
    QVERIFY(box->isReadOnly());
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    const QStringList lines = box->toPlainText().split(u'\n');
    QCOMPARE(lines.first(), QStringLiteral("制作图章的一般步骤"));
    const int shortAt = lines.indexOf(QStringLiteral("简要步骤"));
    QVERIFY(shortAt > 0);
    // Captures the number before the first dot only when the line starts with digits, so numbers
    // later in a line are ignored.
    static const QRegularExpression step(QStringLiteral("^(\\d+)\\."));
    auto numberedIn = [&](int from, int to) {
        QList<int> numbers;
        for (int i = from; i < to; ++i)
            if (const auto m = step.match(lines[i]); m.hasMatch())
                numbers << m.captured(1).toInt();
        return numbers;
    };
    QList<int> fourteen;
    for (int i = 1; i <= 14; ++i)
        fourteen << i;
    QCOMPARE(numberedIn(1, shortAt), fourteen);
    const int tipsAt = lines.indexOf(QStringLiteral("在文字处理软件中使用图章"));
    QVERIFY(tipsAt > shortAt);
    QCOMPARE(numberedIn(shortAt, tipsAt), (QList<int>{1, 2, 3, 4, 5}));
    const QString tips = lines.mid(tipsAt).join(u'\n');
    QVERIFY(tips.contains(QStringLiteral("插入")) && tips.contains(QStringLiteral("浮于文字上方")));
    // The defaults the steps name are the program's own.
    const TSealParams defaults;
    QVERIFY(box->toPlainText().contains(defaults.arcTexts[0].text));
    QVERIFY(box->toPlainText().contains(defaults.subTexts[0].text));
    QVERIFY(box->toPlainText().contains(defaults.arcTexts[3].text));
}

// Only lines whose first ten characters parse as a yyyy-MM-dd date are collected. The strict >
// means no two entries may share a date, and the last one is the oldest.
void TestInfo::changeListIsNewestFirst()
{
    std::unique_ptr<QWidget> tab(CreateChangeListTab());
    auto *box = qobject_cast<QPlainTextEdit *>(tab.get());
    QVERIFY(box);
    QCOMPARE(box->objectName(), QStringLiteral("mmo_changes"));
    QVERIFY(box->isReadOnly());
    QList<QDate> dates;
    for (const QString &line : box->toPlainText().split(u'\n')) {
        const QDate d = QDate::fromString(line.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dates << d;
    }
    QVERIFY(dates.size() >= 2);
    for (int i = 1; i < dates.size(); ++i)
        QVERIFY(dates[i - 1] > dates[i]);
    QCOMPARE(dates.last(), QDate(2017, 8, 3));
}

// A fixed-size dialog has an equal minimum and maximum size. The logo counts as a drawn seal only
// if it has over 100 strong-red opaque pixels and over a quarter of its pixels fully transparent.
void TestInfo::aboutBox()
{
    Tf_about about;
    QCOMPARE(about.windowTitle(), QStringLiteral("关于......"));
    QCOMPARE(about.size(), QSize(417, 232));
    QCOMPARE(about.minimumSize(), about.maximumSize());
    QCOMPARE(about.nameLabel()->text(), QStringLiteral("澄岚印鉴工坊"));
    QCOMPARE(about.nameLabel()->font().pixelSize(), 21);
    QCOMPARE(about.nameLabel()->font().family(), ClericalFontFamily());
    QCOMPARE(about.nameLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(about.versionLabel()->text(), QStringLiteral("(Ver7.61 2017-08-03)"));
    QVERIFY(about.versionLabel()->font().bold());

    // The logo is a seal the program drew: red ink on transparency.
    const QImage logo = about.logo()->pixmap().toImage();
    QVERIFY(!logo.isNull());
    int red = 0;
    int clear = 0;
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            const QColor c = logo.pixelColor(x, y);
            red += c.alpha() > 200 && c.red() > 200 && c.green() < 60 && c.blue() < 60;
            clear += c.alpha() == 0;
        }
    QVERIFY(red > 100);
    QVERIFY(clear > logo.width() * logo.height() / 4);

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QRect screen = about.screen()->geometry();
    // Both centres are halved with integer division, so values like 510 and 511 both give 255;
    // values like 511 and 512 give 255 and 256, which differ.
    QCOMPARE(about.frameGeometry().center().x() / 2, screen.center().x() / 2);
    QCOMPARE(about.frameGeometry().center().y() / 2, screen.center().y() / 2);
    QTest::mouseClick(about.exitButton(), Qt::LeftButton);
    QVERIFY(!about.isVisible());
    // The exit button must close the box and also accept it.
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

// Traced rows: with no file the result is HOME/Desktop. $HOME is expanded, an absolute value is
// kept with its space, \" becomes a quote, and the last line for the key wins. A missing key or a
// value that is neither $HOME-relative nor absolute falls back to Desktop.
void TestInfo::desktopFolderFollowsUserDirs_data()
{
    QTest::addColumn<QByteArray>("userDirs"); // empty: no file
    QTest::addColumn<QString>("expected");    // relative to HOME unless absolute
    QTest::newRow("no file") << QByteArray() << "Desktop";
    QTest::newRow("home relative") << QByteArray("XDG_DOCUMENTS_DIR=\"$HOME/文档\"\nXDG_DESKTOP_DIR=\"$HOME/桌面\"\n")
                                   << "桌面";
    QTest::newRow("absolute") << QByteArray("# comment\nXDG_DESKTOP_DIR=\"/srv/desk top\"\n") << "/srv/desk top";
    QTest::newRow("escaped quote") << QByteArray("XDG_DESKTOP_DIR=\"$HOME/a\\\"b\"\n") << "a\"b";
    QTest::newRow("last wins") << QByteArray("XDG_DESKTOP_DIR=\"$HOME/one\"\nXDG_DESKTOP_DIR=\"$HOME/two\"\n") << "two";
    QTest::newRow("not set") << QByteArray("XDG_MUSIC_DIR=\"$HOME/Music\"\n") << "Desktop";
    QTest::newRow("relative value ignored") << QByteArray("XDG_DESKTOP_DIR=\"Desk\"\n") << "Desktop";
}

void TestInfo::desktopFolderFollowsUserDirs()
{
    QFETCH(QByteArray, userDirs);
    QFETCH(QString, expected);
    const QString config = m_tmp.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config));
    const QString file = config + QStringLiteral("/user-dirs.dirs");
    QFile::remove(file);
    if (!userDirs.isEmpty())
        writeAll(file, userDirs);
    // Relative expectations are joined to the fake home, so the rows stay independent of the
    // machine.
    const QString want = expected.startsWith(u'/') ? expected : m_home + u'/' + expected;
    QCOMPARE(DesktopFolder(), want);
    // Removing the file leaves the config folder empty for the shortcut tests that write their
    // own.
    QFile::remove(file);
}

// The desktop is pointed at a folder named in the user-dirs file, so shortcut creation follows
// DesktopFolder.
void TestInfo::shortcutCreatedOnceAndLeftAlone()
{
    const QString desktop = m_home + QStringLiteral("/桌面");
    QVERIFY(QDir().mkpath(desktop));
    const QString config = m_tmp.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config));
    writeAll(config + QStringLiteral("/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/桌面\"\n");

    QCOMPARE(ShortcutName(), QStringLiteral("澄岚印鉴"));
    const QString link = desktop + QStringLiteral("/澄岚印鉴.desktop");
    const QString program = QStringLiteral("/opt/vnstampary/bin/vnstampary");
    QVERIFY(CreateDesktopShortcut(program, ShortcutName()));
    const QByteArray first = readAll(link);
    const QString text = QString::fromUtf8(first);
    QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QVERIFY(text.contains(QStringLiteral("\nType=Application\n")));
    // English by default, Chinese on a Chinese desktop; the file keeps its Chinese name.
    QVERIFY(text.contains(QStringLiteral("\nName=VnStampary\n")));
    QVERIFY(text.contains(QStringLiteral("\nName[zh_CN]=澄岚印鉴\n")));
    QVERIFY(text.contains(QStringLiteral("\nComment[zh_CN]=")));
    // The validator runs only when it is installed, and it must exit with 0 and print nothing at
    // all.
    if (const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        !validate.isEmpty()) {
        QProcess check;
        check.start(validate, {link});
        QVERIFY(check.waitForFinished());
        const QByteArray said = check.readAllStandardOutput() + check.readAllStandardError();
        QVERIFY2(check.exitCode() == 0 && said.isEmpty(), said.constData());
    }
    // A path with no special characters appears in Exec unquoted, and Path is the program's
    // folder.
    QVERIFY(text.contains(QStringLiteral("\nExec=/opt/vnstampary/bin/vnstampary\n")));
    QVERIFY(text.contains(QStringLiteral("\nPath=/opt/vnstampary/bin\n")));
    QVERIFY(QFileInfo(link).permissions() & QFile::ExeOwner);

    // Present already: neither another target nor the program itself overwrites it.
    const QDateTime stamp = QFileInfo(link).lastModified();
    // The wait gives the timestamp room to change, so a rewrite with the same bytes would still be
    // detected.
    QTest::qWait(20);
    QVERIFY(!CreateDesktopShortcut(QStringLiteral("/elsewhere/other"), ShortcutName()));
    // CreateProgramShortcut also returns false when the file already exists.
    QVERIFY(!CreateProgramShortcut());
    QCOMPARE(readAll(link), first);
    QCOMPARE(QFileInfo(link).lastModified(), stamp);

    // A file the user put there is kept too, whatever it holds.
    writeAll(link, "user's own launcher\n");
    QVERIFY(!CreateProgramShortcut());
    QCOMPARE(readAll(link), QByteArray("user's own launcher\n"));
    // Only one file may be on the desktop, so no second launcher was made beside the user's file.
    QCOMPARE(QDir(desktop).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // Removed: the next start-up makes it again, for this program.
    QVERIFY(QFile::remove(link));
    // Recreated for the running test binary, so Path is the application's own folder.
    QVERIFY(CreateProgramShortcut());
    QVERIFY(
        QString::fromUtf8(readAll(link)).contains(QStringLiteral("Path=") + QCoreApplication::applicationDirPath()));
    QFile::remove(config + QStringLiteral("/user-dirs.dirs"));
}

// The program path holds a space, a percent sign and quotes. In Exec the whole path is quoted, %
// becomes %%, and each " becomes \" with that backslash doubled again, giving \\" in the file.
// Path is the raw folder.
void TestInfo::shortcutQuotesProgramPath()
{
    const QString entry =
        DesktopEntryText(QStringLiteral("/home/u/my apps/50% \"seal\"/vnstampary"), ShortcutName(), "vnstampary");
    // Quoted for the Exec rules, then backslashes doubled for the file's string escapes.
    QVERIFY2(entry.contains(QStringLiteral("\nExec=\"/home/u/my apps/50%% \\\\\"seal\\\\\"/vnstampary\"\n")),
             qPrintable(entry));
    QVERIFY(entry.contains(QStringLiteral("\nPath=/home/u/my apps/50% \"seal\"\n")));
    QVERIFY(entry.contains(QStringLiteral("\nIcon=vnstampary\n")));
    QVERIFY(entry.contains(QStringLiteral("\nCategories=Graphics;\n")));
}

// When the named desktop folder is missing, no shortcut is made and the folder is not created.
void TestInfo::shortcutNeedsADesktopFolder()
{
    const QString config = m_tmp.filePath(QStringLiteral("config"));
    QVERIFY(QDir().mkpath(config));
    writeAll(config + QStringLiteral("/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/NoDesktopHere\"\n");
    QVERIFY(!CreateDesktopShortcut(QStringLiteral("/usr/bin/vnstampary"), ShortcutName()));
    QVERIFY(!QFileInfo::exists(m_home + QStringLiteral("/NoDesktopHere")));
    QFile::remove(config + QStringLiteral("/user-dirs.dirs"));
}

// The clipboard is preset to other text so the copy is visible. OpenProgramFolder must select the
// whole edit, copy it, and open the application folder with a trailing slash exactly once.
void TestInfo::programFolderIsSelectedCopiedAndOpened()
{
    UrlCatcher catcher;
    QLineEdit edit;
    edit.setReadOnly(true);
    edit.setText(ProgramFolder());
    QVERIFY(edit.text().endsWith(u'/'));
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));

    QVERIFY(OpenProgramFolder(&edit));
    QCOMPARE(edit.selectedText(), edit.text());
    QCOMPARE(QGuiApplication::clipboard()->text(), edit.text());
    QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + u'/')});
}

// The page must be written under the XDG cache folder set in initTestCase and handed to the
// desktop once. Each of the ten img sources, in order, is the matching sample's name plus ".png".
// Its image size equals the surface size given by applying that sample's settings to default
// parameters.
void TestInfo::samplePageIsRenderedLocally()
{
    UrlCatcher catcher;
    QVERIFY(OpenSamplePage());
    QCOMPARE(catcher.urls.size(), 1);
    const QString page = catcher.urls.first().toLocalFile();
    QVERIFY2(page.startsWith(m_tmp.filePath(QStringLiteral("cache"))), qPrintable(page));
    const QString html = QString::fromUtf8(readAll(page));
    QVERIFY(html.contains(QStringLiteral("公章尺寸大小规定")));

    // Every picture the page shows is there, at the size of its seal.
    static const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
    QStringList shown;
    for (auto it = img.globalMatch(html); it.hasNext();)
        shown << it.next().captured(1);
    QCOMPARE(shown.size(), 10);
    const auto seals = SampleSeals();
    QCOMPARE(int(seals.size()), 10);
    for (size_t i = 0; i < seals.size(); ++i) {
        QCOMPARE(shown[int(i)], seals[i].name + QStringLiteral(".png"));
        TSealParams params;
        ApplySettings(params, seals[i].settings);
        const QImage picture(QFileInfo(page).absolutePath() + u'/' + shown[int(i)]);
        QCOMPARE(picture.size(), QSize(params.surfaceWidth(), params.surfaceHeight()));
    }
    // The kinds keep their sizes: seal 6 is 58 mm, seal 9 an ellipse 45 by 30 mm.
    TSealParams contract;
    // Index 5 is the sixth sample and index 8 the ninth.
    ApplySettings(contract, seals[5].settings);
    QCOMPARE(contract.frames[0].width, 58);
    TSealParams oval;
    ApplySettings(oval, seals[8].settings);
    QCOMPARE(QSize(oval.frames[0].width, oval.frames[0].height), QSize(45, 30));

    // A second request reuses the page.
    const QDateTime stamp = QFileInfo(page).lastModified();
    // The second call must hand over the same URL and leave the file's modification time
    // unchanged.
    QVERIFY(OpenSamplePage());
    QCOMPARE(catcher.urls.last(), catcher.urls.first());
    QCOMPARE(QFileInfo(page).lastModified(), stamp);
}

// Rows that must pass are a plain integer, an empty text value and a 0/1 flag. Rows that must fail
// are a misspelled key, a missing "=", a decimal, 901, the flag as a word, and the key "name".
void TestInfo::sampleSettingsAreChecked_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("ok");
    QTest::newRow("size") << "frame_width1=58" << true;
    QTest::newRow("empty text") << "fw_text1=" << true;
    QTest::newRow("flag") << "star_visible0=0" << true;
    QTest::newRow("unknown key") << "frame_widht1=58" << false;
    QTest::newRow("no value") << "frame_width1" << false;
    QTest::newRow("not a number") << "frame_width1=4.2" << false;
    QTest::newRow("out of range") << "frame_width1=901" << false;
    QTest::newRow("flag word") << "star_visible0=true" << false;
    QTest::newRow("name") << "name=x" << false;
}

// Applies one setting to default parameters; any VnsError counts as a rejection, and a rejection
// must occur exactly when ok is false.
void TestInfo::sampleSettingsAreChecked()
{
    QFETCH(QString, setting);
    QFETCH(bool, ok);
    TSealParams params;
    bool threw = false;
    try {
        ApplySettings(params, {setting});
    } catch (const VnsError &) {
        threw = true;
    }
    QCOMPARE(threw, !ok);
}

// The moc include is needed because TestInfo and UrlCatcher declare Q_OBJECT in this .cpp file.
QTEST_MAIN(TestInfo)
#include "test_info.moc"
