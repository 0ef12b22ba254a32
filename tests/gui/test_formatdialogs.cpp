/*
 * Drives the stamp-format dialogs and the save, load, export and import format commands in a real
 * widget environment, checking their messages, labels and files. Before each test the library and
 * settings files are deleted, so every test starts from an empty data folder. context() routes
 * every prompt into member lists and runs each dialog through m_script instead of a modal loop.
 * Rows are zero-based while slots are numbered 1 to 99, so row 41 is slot 42.
 */
#include "commands/formatcommands.h"
#include "commands/formatopendialog.h"
#include "commands/formatsavedialog.h"
#include "persist/formatlibrary.h"
#include "persist/gbkcodec.h"
#include "persist/inifile.h"
#include "persist/settings.h"
#include "sealcontroller.h"
#include "guitestsupport.h"

#include <QApplication>
#include <QDir>
#include <QInputMethodEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace vns;
using namespace vns::gui;
using vns::test::readAll;

namespace {

// Writes a file as the INI store reads it: GBK with CR LF.
void writeIni(const QString &path, const QString &text)
{
    // QVERIFY returns from this void helper on failure, so the calling test goes on with whatever
    // file is left.
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString crlf = text;
    // Every LF becomes CR LF, which is why exportMessages can compare against a literal CR LF byte
    // string.
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    f.write(toGbk(crlf));
}

// Picks a row the way a mouse user does, so the dialog's own click handling runs rather than a
// programmatic selection.
void clickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    // With 99 rows the lower items are off-screen; without scrolling, their rectangle would lie
    // outside the viewport and the click would miss.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Same as clickRow, but it ends in a double click on the same point.
void doubleClickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    const QPoint at = list->visualItemRect(item).center();
    // The plain click comes first because a real double click starts with one, so the row is
    // already selected when the double-click event arrives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Types text as a user does: Latin-1 as key presses, other characters as an input method
// commits them, one at a time.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Committing non-ASCII characters as input-method events means the name entry's byte limit
        // is checked on commits as well as on key presses.
        if (c.unicode() < 0x80) {
            QTest::keyClicks(widget, QString(c));
        } else {
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(widget, &event);
        }
    }
}

// Builds a list row's expected text with a two-digit slot, for example row(3, "X") gives "格式03:X"
// and row(12) gives "格式12:".
QString row(int slot, const QString &name = QString())
{
    return QStringLiteral("格式%1:").arg(slot, 2, 10, QLatin1Char('0')) + name;
}

} // namespace

// Each slot resets the shared members through init(), so the tests do not depend on one another's
// state.
class TestFormatDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void emptyLibraryListsEveryRow();
    void chooseNeedsASelectedRow();
    void doubleClickChooses();
    void saveWithoutSelectionDoesNothing();
    void blankNameAsksForAName();
    void clickOnARowProposesItsName();
    void nameEntryHoldsAtMost80Bytes();
    void saveIntoSlotThreeAndLoadItBack();
    void namesAreListedAsTheIniStoreReadsThem_data();
    void namesAreListedAsTheIniStoreReadsThem();
    void leavingTheDialogsChangesNothing();
    void failedLoadKeepsLabelAndDoesNotGenerate();
    void exportMessages_data();
    void exportMessages();
    void exportCopiesTheLibrary();
    void importReplacesTheWholeLibrary();
    void failedImportKeepsTheLibrary();

private:
    // Builds the command context whose callbacks record into the members below.
    SealCommandContext context(SealController &controller);
    // The command runs its dialog through this script instead of a modal loop.
    std::function<void(QDialog &)> m_script;
    // Texts passed to the inform prompt or to a dialog's message hook, in order.
    QStringList m_messages;
    // Texts passed to the error prompt.
    QStringList m_errors;
    // Last text given to setFormatLabel; it stays empty if no command set one.
    QString m_label;
    // Path returned by the file prompts; empty acts as a cancelled file dialog.
    QString m_fileAnswer;
    // Temporary home that XDG_DATA_HOME points at, so the tests never touch a real data folder.
    QTemporaryDir m_home;
};

void TestFormatDialogs::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Must run before EnsureDataFolder and every path lookup, which the next check confirms by
    // requiring the library path to lie inside the temporary home.
    qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
    EnsureDataFolder();
    QVERIFY(LibraryFilePath().startsWith(m_home.path()));
}

void TestFormatDialogs::init()
{
    // Removing both files makes every test start with no library and no settings; QFile::remove is
    // harmless when the file is missing.
    QFile::remove(LibraryFilePath());
    QFile::remove(SettingsFilePath());
    m_script = {};
    m_messages.clear();
    m_errors.clear();
    m_label.clear();
    m_fileAnswer.clear();
}

SealCommandContext TestFormatDialogs::context(SealController &controller)
{
    SealCommandContext c;
    c.controller = &controller;
    c.setFormatLabel = [this](const QString &text) { m_label = text; };
    c.prompts.inform = [this](QWidget *, const QString &text) { m_messages << text; };
    c.prompts.error = [this](QWidget *, const QString &text) { m_errors << text; };
    // Every confirmation is answered yes in these tests.
    c.prompts.confirm = [](QWidget *, const QString &, const QString &) { return true; };
    c.prompts.saveFileName = [this](QWidget *, const QString &filter, const QString &suffix) {
        // Any request that does not ask for "*.ini" with suffix "ini" gets an empty answer, as if
        // cancelled, so a command asking with other arguments fails visibly.
        if (filter != QLatin1String("*.ini") || suffix != QLatin1String("ini"))
            return QString();
        return m_fileAnswer;
    };
    // Open and save prompts share one answer, so import and export both read m_fileAnswer.
    c.prompts.openFileName = c.prompts.saveFileName;
    // The dialog is shown without a nested event loop; the script clicks through it synchronously.
    c.prompts.exec = [this](QDialog &dialog) {
        dialog.show();
        if (m_script)
            m_script(dialog);
        // A script that leaves the dialog open, or an empty script, ends as a reject, so the
        // command sees Rejected.
        if (dialog.isVisible())
            dialog.reject();
        return dialog.result();
    };
    return c;
}

void TestFormatDialogs::emptyLibraryListsEveryRow()
{
    QVERIFY(!QFileInfo::exists(LibraryFilePath()));
    const QStringList rows = FormatNames();
    Tf_gsxz open(rows);
    Tf_gs_save save(rows);
    QCOMPARE(open.windowTitle(), QStringLiteral("图章格式选择"));
    QCOMPARE(save.windowTitle(), QStringLiteral("图章格式保存"));
    for (QListWidget *list : {open.list(), save.list()}) {
        // One row per slot from 1 to 99, each showing only its prefix while the library holds no
        // names.
        QCOMPARE(list->count(), 99);
        for (int i = 0; i < 99; ++i)
            QCOMPARE(list->item(i)->text(), row(i + 1));
    }
    QCOMPARE(open.chosenSlot(), -1);
    QCOMPARE(save.chosenSlot(), -1);
    // Before any row is picked, the slot display reads -1, matching chosenSlot.
    QCOMPARE(save.slotDisplay()->text(), QStringLiteral("-1"));
    QCOMPARE(open.size(), QSize(466, 290));

    // An empty library file reads the same.
    writeIni(LibraryFilePath(), QString());
    // A present but empty library must give the same 99 unnamed rows as a missing one.
    QCOMPARE(FormatNames(), rows);
}

void TestFormatDialogs::chooseNeedsASelectedRow()
{
    Tf_gsxz dialog(FormatNames());
    dialog.show();
    QTest::mouseClick(dialog.chooseButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.chosenSlot(), -1);

    // Keyboard focus alone gives the list a current row but selects none.
    dialog.list()->setFocus();
    // Choose still does nothing, so a current row alone is not a choice.
    QTest::mouseClick(dialog.chooseButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.chosenSlot(), -1);

    clickRow(dialog.list(), 6);
    QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Picking a row and then leaving keeps chosenSlot at -1; only Choose or a double click sets
    // it.
    QCOMPARE(dialog.chosenSlot(), -1);
}

void TestFormatDialogs::doubleClickChooses()
{
    writeIni(LibraryFilePath(), QStringLiteral("[42]\nname=合同专用章\n"));
    Tf_gsxz dialog(FormatNames());
    dialog.show();
    // Row 41 holds slot 42, the section written above, and the double click both chooses it and
    // accepts the dialog.
    doubleClickRow(dialog.list(), 41);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.chosenSlot(), 42);
    QCOMPARE(dialog.chosenRow(), row(42, QStringLiteral("合同专用章")));
}

void TestFormatDialogs::saveWithoutSelectionDoesNothing()
{
    Tf_gs_save dialog(FormatNames());
    dialog.setMessageHook([this](QWidget *, const QString &text) { m_messages << text; });
    dialog.show();
    typeText(dialog.nameEdit(), QStringLiteral("财务专用章"));
    // With no row picked, Save neither closes the dialog nor reports anything, and the typed name
    // is kept.
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.chosenSlot(), -1);
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(dialog.formatName(), QStringLiteral("财务专用章"));
}

void TestFormatDialogs::blankNameAsksForAName()
{
    Tf_gs_save dialog(FormatNames());
    dialog.setMessageHook([this](QWidget *, const QString &text) { m_messages << text; });
    dialog.show();
    clickRow(dialog.list(), 1);
    QCOMPARE(dialog.slotDisplay()->text(), QStringLiteral("2"));
    // Blanks and a tab only: on Save this counts as no name, gives one message and clears the
    // entry.
    typeText(dialog.nameEdit(), QStringLiteral("  \t "));
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    QCOMPARE(m_messages, QStringList{QStringLiteral("请输入格式名称!")});
    QCOMPARE(dialog.nameEdit()->text(), QString());
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.chosenSlot(), -1);

    // A name with blanks around it is taken without them.
    typeText(dialog.nameEdit(), QStringLiteral("  发票专用章 "));
    QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    // Clicking row 1 earlier set the slot, so the second Save takes slot 2; only one message was
    // shown in total.
    QCOMPARE(dialog.chosenSlot(), 2);
    QCOMPARE(dialog.formatName(), QStringLiteral("发票专用章"));
    QCOMPARE(m_messages.size(), 1);
}

void TestFormatDialogs::clickOnARowProposesItsName()
{
    // Sixty two-byte characters come to 120 bytes, above the 100-byte cut checked at the end.
    const QString longName = QString(60, QChar(0x5370)); // 120 bytes, longer than the library should hold
    writeIni(LibraryFilePath(), QStringLiteral("[4]\nname=人事专用章\n\n[9]\nname=") + longName + QStringLiteral("\n"));
    Tf_gs_save dialog(FormatNames());
    dialog.show();
    typeText(dialog.nameEdit(), QStringLiteral("xyz"));

    clickRow(dialog.list(), 3);
    QCOMPARE(dialog.slotDisplay()->text(), QStringLiteral("4"));
    // Clicking a saved slot replaces the typed "xyz" with that slot's stored name.
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("人事专用章"));

    // A slot never saved leaves the entry as it was.
    clickRow(dialog.list(), 4);
    QCOMPARE(dialog.slotDisplay()->text(), QStringLiteral("5"));
    QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("人事专用章"));

    // A proposed name is cut to 100 bytes.
    clickRow(dialog.list(), 8);
    // 100 bytes of two-byte characters keeps the first 50 characters.
    QCOMPARE(dialog.nameEdit()->text(), longName.left(50));
}

void TestFormatDialogs::nameEntryHoldsAtMost80Bytes()
{
    Tf_gs_save dialog(FormatNames());
    dialog.show();
    QLineEdit *edit = dialog.nameEdit();

    // 45 two-byte characters would take 90 bytes, so input stops after 40 characters, at 80 bytes.
    typeText(edit, QString(45, QChar(0x7AE0)));
    QCOMPARE(edit->text(), QString(40, QChar(0x7AE0)));
    QCOMPARE(gbkLength(edit->text()), 80);

    // One byte left: an ASCII letter fits, a Chinese character does not.
    edit->clear();
    typeText(edit, QString(79, QLatin1Char('a')));
    // After 79 one-byte letters, the two-byte character is refused and the following one-byte "b"
    // still fits, giving 80 bytes.
    typeText(edit, QStringLiteral("章b"));
    QCOMPARE(edit->text(), QString(79, QLatin1Char('a')) + QLatin1Char('b'));

    // Typing in the middle of a full entry keeps the rest of it.
    edit->clear();
    // 39 two-byte characters plus two letters fill the entry exactly: 78 + 2 = 80 bytes.
    typeText(edit, QString(39, QChar(0x7AE0)) + QStringLiteral("zz"));
    QCOMPARE(gbkLength(edit->text()), 80);
    edit->setCursorPosition(5);
    typeText(edit, QStringLiteral("印章"));
    // The entry is full, so both insertions are refused and nothing after the cursor is pushed
    // out.
    QCOMPARE(edit->text(), QString(39, QChar(0x7AE0)) + QStringLiteral("zz"));
    edit->setCursorPosition(5);
    // Backspace at position 5 removes the fifth character and frees 2 bytes, so one two-byte
    // character fits there again, as the expected text shows.
    QTest::keyClick(edit, Qt::Key_Backspace);
    typeText(edit, QStringLiteral("印"));
    QCOMPARE(edit->text(),
             QString(4, QChar(0x7AE0)) + QStringLiteral("印") + QString(34, QChar(0x7AE0)) + QStringLiteral("zz"));
}

void TestFormatDialogs::saveIntoSlotThreeAndLoadItBack()
{
    SealController controller;
    SealCommandContext c = context(controller);
    {
        // The block ends the bulk change before the save command runs, so the saved format sees
        // 150.
        SealController::BulkChange bulk(controller, false);
        bulk.params().output.dpi = 150;
    }
    m_script = [](QDialog &d) {
        auto &dialog = static_cast<Tf_gs_save &>(d);
        clickRow(dialog.list(), 2);
        typeText(dialog.nameEdit(), QStringLiteral(" 检测专用章  "));
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    };
    QVERIFY(SaveAsFormatCommand(c));
    QVERIFY(m_errors.isEmpty());
    // The save label shows the slot number unpadded, while the load label below pads it to two
    // digits.
    QCOMPARE(m_label, QStringLiteral("保存为格式3:检测专用章"));
    {
        const TIniStore library(LibraryFilePath());
        QVERIFY(library.sectionExists(QStringLiteral("3")));
        QCOMPARE(library.readString(QStringLiteral("3"), QStringLiteral("name"), {}), QStringLiteral("检测专用章"));
        // The resolution is stored under the section's ImgQxd key.
        QCOMPARE(library.readInteger(QStringLiteral("3"), QStringLiteral("ImgQxd"), 0), 150);
    }
    QCOMPARE(FormatNames().at(2), row(3, QStringLiteral("检测专用章")));

    // Another resolution in force; loading slot 3 brings 150 back and generates once.
    {
        SealController::BulkChange bulk(controller, false);
        bulk.params().output.dpi = 300;
    }
    QSignalSpy generated(&controller, &SealController::generationStarted);
    m_script = [](QDialog &d) {
        auto &dialog = static_cast<Tf_gsxz &>(d);
        QCOMPARE(dialog.list()->item(2)->text(), row(3, QStringLiteral("检测专用章")));
        clickRow(dialog.list(), 2);
        QTest::mouseClick(dialog.chooseButton(), Qt::LeftButton);
    };
    QVERIFY(LoadFormatCommand(c));
    QVERIFY(m_errors.isEmpty());
    QCOMPARE(m_label, QStringLiteral("调用格式03:检测专用章"));
    // Loading slot 3 replaces the 300 set just before with the stored 150.
    QCOMPARE(controller.params().output.dpi, 150);
    QCOMPARE(generated.count(), 1);
    // The bitmap exists and the controller is idle once LoadFormatCommand returns, so generation
    // has finished by then.
    QVERIFY(!controller.sealBitmap().isNull());
    QVERIFY(!controller.isBusy());
}

void TestFormatDialogs::namesAreListedAsTheIniStoreReadsThem_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("listed");
    // Each row pairs a saved name with what the INI store gives back: text after a semicolon is
    // lost, blanks before it are trimmed, and enclosing quotes are removed.
    QTest::newRow("semicolon") << QStringLiteral("甲方;乙方") << QStringLiteral("甲方");
    QTest::newRow("blank before semicolon") << QStringLiteral("甲方 ;乙方") << QStringLiteral("甲方");
    QTest::newRow("double quotes") << QStringLiteral("\"公章\"") << QStringLiteral("公章");
    QTest::newRow("single quotes") << QStringLiteral("'公章'") << QStringLiteral("公章");
    QTest::newRow("quoted semicolon") << QStringLiteral("\"甲;乙\"") << QStringLiteral("甲;乙");
}

void TestFormatDialogs::namesAreListedAsTheIniStoreReadsThem()
{
    QFETCH(QString, name);
    QFETCH(QString, listed);
    SealController controller;
    SealCommandContext c = context(controller);
    m_script = [name](QDialog &d) {
        auto &dialog = static_cast<Tf_gs_save &>(d);
        clickRow(dialog.list(), 6);
        // setText avoids typeText so the quote characters and the semicolon go into the entry
        // directly.
        dialog.nameEdit()->setText(name);
        QTest::mouseClick(dialog.saveButton(), Qt::LeftButton);
    };
    QVERIFY(SaveAsFormatCommand(c));
    // The save label shows the name as entered, not as the store will later read it.
    QCOMPARE(m_label, QStringLiteral("保存为格式7:") + name);

    m_script = [listed](QDialog &d) {
        auto &dialog = static_cast<Tf_gsxz &>(d);
        QCOMPARE(dialog.list()->item(6)->text(), row(7, listed));
        doubleClickRow(dialog.list(), 6);
    };
    QVERIFY(LoadFormatCommand(c));
    // The load label is built from the listed row text, so it carries the form the INI store read
    // back.
    QCOMPARE(m_label, QStringLiteral("调用") + row(7, listed));
}

void TestFormatDialogs::leavingTheDialogsChangesNothing()
{
    SealController controller;
    SealCommandContext c = context(controller);
    QSignalSpy generated(&controller, &SealController::generationStarted);
    m_script = [](QDialog &d) {
        auto &dialog = static_cast<Tf_gs_save &>(d);
        clickRow(dialog.list(), 0);
        typeText(dialog.nameEdit(), QStringLiteral("公章"));
        QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
    };
    // Leaving the save dialog makes the command return false and creates no library file.
    QVERIFY(!SaveAsFormatCommand(c));
    QVERIFY(!QFileInfo::exists(LibraryFilePath()));

    m_script = [](QDialog &d) {
        auto &dialog = static_cast<Tf_gsxz &>(d);
        clickRow(dialog.list(), 0);
        QTest::mouseClick(dialog.exitButton(), Qt::LeftButton);
    };
    QVERIFY(!LoadFormatCommand(c));
    QVERIFY(m_label.isEmpty());
    QVERIFY(m_messages.isEmpty());
    QVERIFY(m_errors.isEmpty());
    // Neither cancelled dialog reported anything, set a label or started a generation.
    QCOMPARE(generated.count(), 0);
}

void TestFormatDialogs::failedLoadKeepsLabelAndDoesNotGenerate()
{
    // The color value is not a number, which makes loading slot 4 fail.
    writeIni(LibraryFilePath(), QStringLiteral("[4]\nname=坏格式\ncolor=abc\n"));
    SealController controller;
    SealCommandContext c = context(controller);
    QSignalSpy generated(&controller, &SealController::generationStarted);
    m_script = [](QDialog &d) { doubleClickRow(static_cast<Tf_gsxz &>(d).list(), 3); };
    QVERIFY(!LoadFormatCommand(c));
    QCOMPARE(m_errors.size(), 1);
    // The label is already set to the chosen slot even though the load then fails with exactly one
    // error.
    QCOMPARE(m_label, QStringLiteral("调用格式04:坏格式"));
    QCOMPARE(generated.count(), 0);
    QVERIFY(!controller.isBusy());
}

void TestFormatDialogs::exportMessages_data()
{
    QTest::addColumn<bool>("libraryExists");
    QTest::addColumn<QString>("target"); // "@" stands for the library's own folder
    QTest::addColumn<QString>("message");
    QTest::newRow("same path, other case")
        << true << QStringLiteral("@/vnstampary.INI") << QStringLiteral("源文件和目标文件相同,无须导出!");
    QTest::newRow("same path, blanks around")
        << true << QStringLiteral("  @/VnStampary.ini ") << QStringLiteral("源文件和目标文件相同,无须导出!");
    QTest::newRow("same file, other spelling") << true << QStringLiteral("@/../VnStampary/./VnStampary.ini")
                                               << QStringLiteral("源文件和目标文件相同,无须导出!");
    // With no library file, the missing-library message is expected no matter which target is
    // asked for.
    QTest::newRow("no library") << false << QStringLiteral("@/copy.ini") << QStringLiteral("格式文件不存在!");
    // folder.ini exists as a directory, created in every row, so a target of that name is refused
    // rather than replaced.
    QTest::newRow("target is a folder") << true << QStringLiteral("@/folder.ini")
                                        << QStringLiteral("目标文件已存在,不能被覆盖!");
    QTest::newRow("missing folder") << true << QStringLiteral("@/no/such/folder/copy.ini")
                                    << QStringLiteral("导出失败!");
}

void TestFormatDialogs::exportMessages()
{
    QFETCH(bool, libraryExists);
    QFETCH(QString, target);
    QFETCH(QString, message);
    const QString folder = QFileInfo(LibraryFilePath()).absolutePath();
    // The bytes writeIni produces for that text, used to prove a failed export leaves the library
    // unchanged.
    const QByteArray content = toGbk(QStringLiteral("[1]\r\nname=公章\r\n"));
    if (libraryExists)
        writeIni(LibraryFilePath(), QStringLiteral("[1]\nname=公章\n"));
    QDir(folder).mkpath(QStringLiteral("folder.ini/inside"));
    // copy.ini is removed first so the later check can tell whether this export created it.
    QFile::remove(folder + QStringLiteral("/copy.ini"));

    SealController controller;
    SealCommandContext c = context(controller);
    // For example "@/copy.ini" becomes the library folder followed by "/copy.ini".
    m_fileAnswer = target.replace(QLatin1Char('@'), folder);
    ExportFormatLibraryCommand(c);
    // Each case shows exactly one message, whether it is a refusal or a failure.
    QCOMPARE(m_messages, QStringList{message});
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/copy.ini")));
    QVERIFY(QFileInfo(folder + QStringLiteral("/folder.ini")).isDir());
    if (libraryExists)
        QCOMPARE(readAll(LibraryFilePath()), content);
    else
        QVERIFY(!QFileInfo::exists(LibraryFilePath()));
}

void TestFormatDialogs::exportCopiesTheLibrary()
{
    writeIni(LibraryFilePath(), QStringLiteral("[1]\nname=公章\n\n[2]\nname=私章\n"));
    QTemporaryDir out;
    const QString target = out.filePath(QStringLiteral("导出.ini"));
    // The target already holds other content, so the export must overwrite an existing file.
    writeIni(target, QStringLiteral("[old]\nx=1\n"));
    SealController controller;
    SealCommandContext c = context(controller);

    // m_fileAnswer is still empty here, so the prompt returns nothing and the command stops
    // without a message.
    ExportFormatLibraryCommand(c); // the file dialog is cancelled
    QVERIFY(m_messages.isEmpty());

    m_fileAnswer = target;
    ExportFormatLibraryCommand(c);
    QCOMPARE(m_messages, QStringList{QStringLiteral("导出成功!")});
    QCOMPARE(readAll(target), readAll(LibraryFilePath()));
    // After the export the target folder contains only the exported file.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{QStringLiteral("导出.ini")});
}

void TestFormatDialogs::importReplacesTheWholeLibrary()
{
    writeIni(LibraryFilePath(), QStringLiteral("[1]\nname=旧一\n\n[2]\nname=旧二\n"));
    QTemporaryDir in;
    const QString source = in.filePath(QStringLiteral("source.ini"));
    writeIni(source, QStringLiteral("[1]\nname=新一\n\n[5]\nname=新五\n"));
    SealController controller;
    SealCommandContext c = context(controller);

    // The upper-cased library path is still recognized as the library itself, so nothing is
    // imported.
    m_fileAnswer = LibraryFilePath().toUpper();
    ImportFormatLibraryCommand(c);
    QCOMPARE(m_messages, QStringList{QStringLiteral("源文件和目标文件相同,无须导入!")});

    m_messages.clear();
    m_fileAnswer = source;
    ImportFormatLibraryCommand(c);
    QCOMPARE(m_messages, QStringList{QStringLiteral("导入成功!")});
    const QStringList rows = FormatNames();
    QCOMPARE(rows.at(0), row(1, QStringLiteral("新一")));
    // Slot 2 existed only in the old library, so it is empty now and shows the library was
    // replaced, not merged.
    QCOMPARE(rows.at(1), row(2)); // not merged with the old library
    QCOMPARE(rows.at(4), row(5, QStringLiteral("新五")));
    QVERIFY(QFileInfo::exists(source));

    // The dialogs read the library afresh.
    m_script = [](QDialog &d) {
        // Slot 5 exists only in the imported file, so this row proves the dialog reads the library
        // when it opens.
        QCOMPARE(static_cast<Tf_gsxz &>(d).list()->item(4)->text(), row(5, QStringLiteral("新五")));
    };
    // The script leaves the dialog open, so exec rejects it and the load reports false.
    QVERIFY(!LoadFormatCommand(c));
}

void TestFormatDialogs::failedImportKeepsTheLibrary()
{
    writeIni(LibraryFilePath(), QStringLiteral("[3]\nname=保留\n"));
    QFile::remove(LibraryBackupPath()); // left by an earlier successful import
    const QByteArray before = readAll(LibraryFilePath());
    QTemporaryDir in;
    SealController controller;
    SealCommandContext c = context(controller);
    // The source file never exists, so the import must fail.
    m_fileAnswer = in.filePath(QStringLiteral("missing.ini"));
    ImportFormatLibraryCommand(c);
    QCOMPARE(m_messages, QStringList{QStringLiteral("导入失败!")});
    QCOMPARE(readAll(LibraryFilePath()), before);
    // No backup or temporary file is left next to the library after the failure.
    QCOMPARE(QDir(QFileInfo(LibraryFilePath()).absolutePath()).entryList(QDir::Files),
             QStringList{QStringLiteral("VnStampary.ini")});
}

// Creates the QApplication the widgets need and runs every private slot; the moc include that
// follows is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestFormatDialogs)
#include "test_formatdialogs.moc"
