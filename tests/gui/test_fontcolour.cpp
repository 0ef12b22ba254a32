/*
 * Drives the main window Tf_main through its font and colour commands, with the font and colour
 * dialogs replaced by the callbacks in DialogAnswers, and checks the effect of each command.
 * Fields that changed are found by diffing text snapshots of every FieldTable field taken before
 * and after the command. Tests also check button tooltips, input palettes, preview pixels and how
 * many times SealController::generated fired. start() builds each window and installs fresh
 * answers, and press() fires an action or clicks a button by object name. The choosers read
 * m_answers when called, so a test sets the answer before pressing.
 */
#include "commands/colourcommands.h"
#include "mainwindowwiring.h"
#include "commands/fontcommands.h"
#include "editors/editorbinder.h"
#include "editors/numberedit.h"
#include "info/infocommands.h"
#include "info/thememanager.h"
#include "mainwindow.h"
#include "sealcontroller.h"
#include "tools/mosaicwindow.h"
#include "tools/tmdwindow.h"

#include "elements/fontresolver.h"
#include "model/fieldtable.h"
#include "persist/settings.h"
#include "guitestsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

using namespace vns;
using namespace vns::gui;

namespace {

// Puts every part of a font into one string, so two fonts compare equal only when face, height,
// pixelsPerInch, the four style flags, charset and colour all match; the flags come out as four
// adjacent digits, e.g. bold alone gives "1000".
QString fontText(const TFontSpec &f)
{
    return QStringLiteral("%1|%2|%3|%4%5%6%7|%8|%9")
        .arg(f.face)
        .arg(f.height)
        .arg(f.pixelsPerInch)
        .arg(int(f.bold))
        .arg(int(f.italic))
        .arg(int(f.underline))
        .arg(int(f.strikeOut))
        .arg(f.charset)
        .arg(f.color);
}

// Every field of a parameter set as text, fonts with all their parts.
QHash<QString, QString> snapshot(const TSealParams &p)
{
    QHash<QString, QString> s;
    // Descriptors whose ref is empty are skipped, so such fields can never show up in
    // changedPaths.
    for (const FieldDescriptor &f : FieldTable::instance().fields()) {
        if (!f.ref)
            continue;
        const FieldValue v = fieldValue(p, f);
        // Fonts are written with fontText rather than fieldValueText, so changing only one part,
        // such as the colour, still marks the path as changed.
        const auto *font = std::get_if<TFontSpec>(&v);
        s.insert(f.path, font ? fontText(*font) : fieldValueText(v));
    }
    return s;
}

// Returns the keys of before whose text differs in after; a key absent from after compares against
// an empty string, and keys only in after are ignored.
QStringList changedPaths(const QHash<QString, QString> &before, const QHash<QString, QString> &after)
{
    QStringList changed;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (after.value(it.key()) != it.value())
            changed << it.key();
    // Sorting removes the hash order, so the result can be compared with a sorted expected list.
    changed.sort();
    return changed;
}

// Expands a one-placeholder pattern into count paths, e.g. paths("lines[%1].color", 3) gives
// lines[0].color, lines[1].color and lines[2].color; the pattern is read as Latin-1.
QStringList paths(const char *pattern, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QString::fromLatin1(pattern).arg(i);
    return list;
}

// Pixels of a colour, allowing for antialiased edges mixing with ink.
int pixelsNear(const QImage &image, QColor colour)
{
    // Converting first lets pixelColor read every source format the same way.
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // A pixel counts only when each channel is less than 40 away, e.g. (230, 20, 20)
            // counts as red (255, 0, 0) but (200, 0, 0) does not, its red being 55 off.
            n += qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40 &&
                 qAbs(c.blue() - colour.blue()) < 40;
        }
    return n;
}

// Builds on TFontSpec::songti for the size and weight, then overrides the face and the colour,
// which is red unless given.
TFontSpec font(const char *face, int pixels, bool bold = false, TColor colour = clRed)
{
    TFontSpec f = TFontSpec::songti(pixels, bold);
    f.face = QString::fromUtf8(face);
    f.color = colour;
    return f;
}

// Answers the font and colour dialogs, keeping what each was opened with.
struct DialogAnswers {
    // An empty optional is a cancelled dialog; the font chooser returns this value as it stands at
    // the moment of the call.
    std::optional<TFontSpec> font;
    std::optional<TColor> colour;
    // Each dialog opening appends its initial value, so the list size counts the openings.
    QList<TFontSpec> fontOpenedWith;
    QList<TColor> colourOpenedWith;
    // Texts passed to the colour commands' inform callback, in the order shown.
    QStringList informed;

    // The lambdas capture this, so the object must stay at one address while the window may call
    // them; start() keeps it in the member m_answers for that reason.
    void install(Tf_main &w)
    {
        w.fontCommands().setChooser([this](QWidget *, const TFontSpec &initial) {
            fontOpenedWith << initial;
            return font;
        });
        w.colourCommands().setChooser([this](QWidget *, TColor initial) {
            colourOpenedWith << initial;
            return colour;
        });
        w.colourCommands().setInform([this](QWidget *, const QString &text) { informed << text; });
    }
};

// True when the font database lists at least one family that supports Simplified Chinese.
bool cjkInstalled()
{
    return !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty();
}

} // namespace

class TestFontColour : public QObject {
    Q_OBJECT

private:
    // Creates, wires and shows a window, then waits until the controller has started and has a
    // preview. On timeout it only warns, and the test goes on to fail on its own checks.
    std::unique_ptr<Tf_main> start()
    {
        auto w = std::make_unique<Tf_main>();
        // Resetting first drops the answers and openings recorded by the previous test before the
        // new window gets the callbacks.
        m_answers = DialogAnswers();
        m_answers.install(*w);
        w->show();
        if (!QTest::qWaitFor([&] { return w->controller().isStarted() && !w->controller().preview().isNull(); }))
            qWarning("the start-up task did not run");
        return w;
    }

    // Actions take priority over buttons of the same name. A failed check returns from press only,
    // and the calling test carries on already marked failed.
    static void press(Tf_main &w, const QString &name)
    {
        if (QAction *a = w.action(name)) {
            QVERIFY2(a->isEnabled(), qPrintable(name));
            a->trigger();
            return;
        }
        auto *b = w.findChild<QAbstractButton *>(name);
        QVERIFY2(b, qPrintable(name));
        QVERIFY2(b->isEnabled(), qPrintable(name));
        b->click();
    }

    static int numberIn(Tf_main &w, const QString &editor)
    {
        auto *e = w.findChild<NumberEdit *>(editor);
        // -1 for a missing editor makes the caller's comparison fail instead of dereferencing
        // null.
        return e ? e->value() : -1;
    }

    DialogAnswers m_answers;

private slots:
    void initTestCase() { vns::test::useOwnDataFolder(); }

    // Runs before every test, so each one starts without files an earlier test left in
    // DataFolder().
    void init() { QDir(DataFolder()).removeRecursively(); }

    void elementFontWritesTheMeasuredLoveIntoTheForcedEditors_data()
    {
        // Columns: the button pressed, the element's array and index, the names of its two
        // NumberEdits, the chosen pixel size, the forced size expected in both editors, and the
        // expected tooltip.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("widthEditor");
        QTest::addColumn<QString>("heightEditor");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("expected"); // forced width and height after the command
        QTest::addColumn<QString>("hint");
        // A 40 px 宋体 (30 points) is one em wide and high in the Song cell.
        QTest::newRow("main arc") << "b_hx1"
                                  << "arcTexts" << 0 << "e_wz_w"
                                  << "e_wz_h" << 40 << 40 << "30号字体=40像素=10毫米";
        QTest::newRow("sub arc 2") << "b_hx3"
                                   << "arcTexts" << 2 << "e_hxwz_w3"
                                   << "e_hxwz_h3" << 20 << 20 << "15号字体=20像素=5毫米";
        QTest::newRow("sub text 5") << "b_fw5"
                                    << "subTexts" << 4 << "e_fw5_w"
                                    << "e_fw5_h" << 24 << 24 << "18号字体=24像素=6毫米";
        // The sub text editors take at least 5: a 3 px font's letter box is raised to it.
        QTest::newRow("sub text below the range") << "b_fw1"
                                                  << "subTexts" << 0 << "e_fw1_w"
                                                  << "e_fw1_h" << 3 << 5 << "2号字体=3像素=0.666666666666667毫米";
    }

    void elementFontWritesTheMeasuredLoveIntoTheForcedEditors()
    {
        QFETCH(QString, button);
        QFETCH(QString, array);
        QFETCH(int, index);
        QFETCH(QString, widthEditor);
        QFETCH(QString, heightEditor);
        QFETCH(int, pixels);
        QFETCH(int, expected);
        QFETCH(QString, hint);

        auto w = start();
        const TSealParams before = w->controller().params();
        // The path of the element's font field, e.g. "arcTexts[2].font" for the sub arc 2 row.
        const QString fontPath = QStringLiteral("%1[%2].font").arg(array).arg(index);
        const FieldValue old = fieldValue(before, FieldTable::instance().at(fontPath));
        m_answers.font = font("宋体", pixels, false, makeColor(0, 0, 160));
        // Spying only now means generations from start-up are not counted.
        QSignalSpy made(&w->controller(), &SealController::generated);
        press(*w, button);

        QCOMPARE(m_answers.fontOpenedWith.size(), 1);
        // The dialog opens once, with the element's font as it was before the press.
        QCOMPARE(fontText(m_answers.fontOpenedWith[0]), fontText(std::get<TFontSpec>(old)));
        // The measured box of the chosen 宋体 equals its pixel size; for the 3 px row this is 3 × 3,
        // while the editors show 5.
        QCOMPARE(MeasureLoveCharacter(*m_answers.font), QSize(pixels, pixels));
        QCOMPARE(numberIn(*w, widthEditor), expected);
        QCOMPARE(numberIn(*w, heightEditor), expected);
        const QStringList changed = changedPaths(snapshot(before), snapshot(w->controller().params()));
        // Exactly three fields change, listed in sorted order: "font" sorts before "forcedHeight"
        // ('n' < 'r'), and "forcedHeight" before "forcedWidth".
        QCOMPARE(changed, QStringList({QStringLiteral("%1[%2].font").arg(array).arg(index),
                                       QStringLiteral("%1[%2].forcedHeight").arg(array).arg(index),
                                       QStringLiteral("%1[%2].forcedWidth").arg(array).arg(index)}));
        QCOMPARE(w->findChild<QAbstractButton *>(button)->toolTip(), hint);
        QCOMPARE(made.count(), 1);
    }

    // The main arc's input takes the chosen size, weight and colour, and the font face is stored
    // in arcTexts[0].
    void theMainArcInputShowsTheChosenFont()
    {
        auto w = start();
        m_answers.font = font("黑体", 40, true, makeColor(0, 128, 0));
        press(*w, QStringLiteral("b_hx1"));
        auto *input = w->findChild<QLineEdit *>(QStringLiteral("e_hxwz1"));
        QCOMPARE(input->font().pixelSize(), 40);
        QVERIFY(input->font().bold());
        QCOMPARE(input->palette().color(QPalette::Text), QColor(0, 128, 0));
        QCOMPARE(w->controller().params().arcTexts[0].font.face, QStringLiteral("黑体"));
    }

    void groupFontsMeasureOnceAndShareTheLetterBox_data()
    {
        // Columns: the menu action, the element array, how many elements it holds, and the prefix
        // of their buttons, which are numbered from 1.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("array");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("buttonPrefix");
        QTest::newRow("副文文字字体") << "act_subtext_font"
                                      << "subTexts" << kSubTextCount << "b_fw";
        QTest::newRow("弧形文字字体") << "act_arc_font"
                                      << "arcTexts" << kArcTextCount << "b_hx";
    }

    void groupFontsMeasureOnceAndShareTheLetterBox()
    {
        QFETCH(QString, item);
        QFETCH(QString, array);
        QFETCH(int, count);
        QFETCH(QString, buttonPrefix);

        auto w = start();
        {
            // Different letter boxes and fonts beforehand, so that copying shows.
            SealController::BulkChange bulk(w->controller(), false);
            // Each element gets a width of 10 + i, a height of 30 + i and a font of 12 + i or 14 +
            // i px, so none already matches the chosen font or its measured box.
            for (int i = 0; i < kSubTextCount; ++i) {
                bulk.params().subTexts[size_t(i)].forcedWidth = 10 + i;
                bulk.params().subTexts[size_t(i)].forcedHeight = 30 + i;
                bulk.params().subTexts[size_t(i)].font = font("宋体", 12 + i);
            }
            for (int i = 0; i < kArcTextCount; ++i) {
                bulk.params().arcTexts[size_t(i)].forcedWidth = 10 + i;
                bulk.params().arcTexts[size_t(i)].font = font("楷体", 14 + i);
            }
        }
        const TSealParams before = w->controller().params();
        const TFontSpec chosen = font("楷体", 28, true, makeColor(0, 0, 200));
        m_answers.font = chosen;
        QSignalSpy made(&w->controller(), &SealController::generated);
        press(*w, item);

        QCOMPARE(m_answers.fontOpenedWith.size(), 1);
        const QString first = QStringLiteral("%1[0].font").arg(array);
        // A group command opens one dialog, with the font of element 0.
        QCOMPARE(fontText(m_answers.fontOpenedWith[0]),
                 fontText(std::get<TFontSpec>(fieldValue(before, FieldTable::instance().at(first)))));
        // The box is measured once here, and every element must hold these same numbers
        // afterwards.
        const QSize measured = MeasureLoveCharacter(chosen);
        const auto &table = FieldTable::instance();
        const TSealParams &after = w->controller().params();
        for (int i = 0; i < count; ++i) {
            const QString p = QStringLiteral("%1[%2].").arg(array).arg(i);
            QCOMPARE(fontText(std::get<TFontSpec>(fieldValue(after, table.at(p + "font")))), fontText(chosen));
            QCOMPARE(std::get<int>(fieldValue(after, table.at(p + "forcedWidth"))), measured.width());
            QCOMPARE(std::get<int>(fieldValue(after, table.at(p + "forcedHeight"))), measured.height());
            QCOMPARE(w->findChild<QAbstractButton *>(buttonPrefix + QString::number(i + 1))->toolTip(),
                     FontButtonHintText(chosen, 96));
        }
        // Nothing else changed, and the seal was made once.
        QStringList expected = paths((array + "[%1].font").toLatin1(), count) +
                               paths((array + "[%1].forcedWidth").toLatin1(), count) +
                               paths((array + "[%1].forcedHeight").toLatin1(), count);
        expected.sort();
        QCOMPARE(changedPaths(snapshot(before), snapshot(after)), expected);
        QCOMPARE(made.count(), 1);
    }

    void starFontsChangeTheStarOnly_data()
    {
        // Each star is reached both by its own button and by a menu action; both rows check that
        // button's tooltip.
        QTest::addColumn<QString>("control");
        QTest::addColumn<bool>("solid");
        QTest::addColumn<QString>("button");
        QTest::newRow("btn_sxwx") << "btn_sxwx" << true << "btn_sxwx";
        QTest::newRow("实心五星字体") << "act_solid_star_font" << true << "btn_sxwx";
        QTest::newRow("btn_kxwx") << "btn_kxwx" << false << "btn_kxwx";
        QTest::newRow("空心五星字体") << "act_hollow_star_font" << false << "btn_kxwx";
    }

    void starFontsChangeTheStarOnly()
    {
        QFETCH(QString, control);
        QFETCH(bool, solid);
        QFETCH(QString, button);
        auto w = start();
        const TSealParams before = w->controller().params();
        const TFontSpec chosen = font("宋体", 60);
        m_answers.font = chosen;
        QSignalSpy made(&w->controller(), &SealController::generated);
        press(*w, control);
        // The star whose font the dialog should have opened with.
        const TStarParams &old = solid ? before.solidStar : before.hollowStar;
        // value(0) returns a default font when no dialog opened, so the comparison fails instead
        // of reading out of range.
        QCOMPARE(fontText(m_answers.fontOpenedWith.value(0)), fontText(old.font));
        QCOMPARE(changedPaths(snapshot(before), snapshot(w->controller().params())),
                 QStringList({solid ? "solidStar.font" : "hollowStar.font"}));
        // The 60 px font gives this hint, whichever control was used.
        QCOMPARE(w->findChild<QAbstractButton *>(button)->toolTip(), QStringLiteral("45号字体=60像素=15毫米"));
        QCOMPARE(made.count(), 1);
    }

    void colourCommandsPaintTheirTargets_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("targets");
        QTest::addColumn<QString>("openedWith"); // field whose colour the dialog opens with; empty: last colour

        // Paths of every element each colour command can paint; star and text colours live inside
        // their fonts.
        const QStringList frames = paths("frames[%1].color", kFrameCount);
        const QStringList lines = paths("lines[%1].color", kLineCount);
        const QStringList arcs = paths("arcTexts[%1].font", kArcTextCount);
        const QStringList subs = paths("subTexts[%1].font", kSubTextCount);
        const QStringList stars = {"hollowStar.font", "solidStar.font"};
        const QStringList customs = paths("customTexts[%1].font", kCustomTextCount);

        QTest::newRow("边框颜色") << "act_frame_color" << frames << "frames[0].color";
        QTest::newRow("frame page button") << "BitBtn19" << frames << "frames[0].color";
        QTest::newRow("线颜色") << "act_line_color" << lines << "lines[0].color";
        QTest::newRow("line page button") << "btn9" << lines << "lines[0].color";
        QTest::newRow("五星颜色") << "act_star_color" << stars << "solidStar.font";
        QTest::newRow("弧形文字颜色") << "act_arc_color" << arcs << "arcTexts[0].font";
        QTest::newRow("副文文字颜色") << "act_subtext_color" << subs << "subTexts[0].font";
        QTest::newRow("自定义文字颜色") << "act_custom_color" << customs << "customTexts[0].font";
        // The all-colours command paints every group and opens with the colour of the first arc
        // text.
        QTest::newRow("all colours") << "act_all_color" << (frames + lines + arcs + subs + stars + customs)
                                     << "arcTexts[0].font";
        QTest::newRow("sub arc 2 button") << "BitBtn15" << QStringList{"arcTexts[2].font"} << "";
        QTest::newRow("sub text 4 button") << "BitBtn11" << QStringList{"subTexts[3].font"} << "";
        QTest::newRow("hollow star button") << "btn4" << QStringList{"hollowStar.font"} << "hollowStar.font";
        QTest::newRow("custom text button") << "btn1" << QStringList{"customTexts[0].font"} << "";
        QTest::newRow("底色") << "act_background_color" << QStringList{"backgroundColor"} << "backgroundColor";
    }

    void colourCommandsPaintTheirTargets()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, targets);
        QFETCH(QString, openedWith);

        auto w = start();
        {
            // Every colour different beforehand, so that the dialog's start colour tells its source.
            SealController::BulkChange bulk(w->controller(), false);
            TSealParams &p = bulk.params();
            // n starts at 1 and rises per field, so each field gets its own red channel with green
            // and blue at 0. No field can therefore equal last (7, 7, 7) or chosen (0, 90, 200).
            int n = 1;
            for (TFrameParams &f : p.frames)
                f.color = makeColor(n++, 0, 0);
            for (TLineParams &l : p.lines)
                l.color = makeColor(n++, 0, 0);
            for (TArcTextParams &a : p.arcTexts)
                a.font.color = makeColor(n++, 0, 0);
            for (TSubTextParams &s : p.subTexts)
                s.font.color = makeColor(n++, 0, 0);
            p.solidStar.font.color = makeColor(n++, 0, 0);
            p.hollowStar.font.color = makeColor(n++, 0, 0);
            for (TCustomTextParams &c : p.customTexts)
                c.font.color = makeColor(n++, 0, 0);
            p.backgroundColor = makeColor(n++, 0, 0);
        }
        const TColor last = makeColor(7, 7, 7);
        // The dialog remembers the colour it last returned.
        m_answers.colour = last;
        // Calling the command directly makes the dialog return last, so the commands' last colour
        // becomes (7, 7, 7). It also repaints the last sub text, which is why before is taken only
        // after this call.
        w->colourCommands().subTextColour(kSubTextCount - 1);
        // Forgets the opening made by the call above, so the check below counts only the press.
        m_answers.colourOpenedWith.clear();

        const TSealParams before = w->controller().params();
        const TColor chosen = makeColor(0, 90, 200);
        m_answers.colour = chosen;
        QSignalSpy made(&w->controller(), &SealController::generated);
        press(*w, control);

        QCOMPARE(m_answers.colourOpenedWith.size(), 1);
        // Rows with an empty openedWith expect the last colour; otherwise the named field's
        // colour, read directly for int fields or from the font's color for font fields.
        TColor expectedStart = last;
        if (!openedWith.isEmpty()) {
            const FieldValue v = fieldValue(before, FieldTable::instance().at(openedWith));
            expectedStart = std::holds_alternative<int>(v) ? std::get<int>(v) : std::get<TFontSpec>(v).color;
        }
        QCOMPARE(m_answers.colourOpenedWith[0], expectedStart);
        // The commands' last colour follows the answer just given.
        QCOMPARE(w->colourCommands().lastColour(), chosen);

        QStringList expected = targets;
        expected.sort();
        const TSealParams &after = w->controller().params();
        QCOMPARE(changedPaths(snapshot(before), snapshot(after)), expected);
        // Every target now holds exactly the chosen colour, not just a changed one.
        for (const QString &path : targets) {
            const FieldValue v = fieldValue(after, FieldTable::instance().at(path));
            const TColor c = std::holds_alternative<int>(v) ? std::get<int>(v) : std::get<TFontSpec>(v).color;
            QCOMPARE(c, chosen);
        }
        QCOMPARE(made.count(), 1);
    }

    void cancellingAnyDialogChangesNothing()
    {
        auto w = start();
        const TSealParams before = w->controller().params();
        QHash<QString, QString> hints;
        // Tooltips keyed by object name, to show later that no font hint was rewritten.
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            hints.insert(b->objectName(), b->toolTip());
        QSignalSpy made(&w->controller(), &SealController::generated);
        // Neither dialog answers OK.
        m_answers.font.reset();
        m_answers.colour.reset();
        // Font buttons, font menu actions, colour buttons and colour menu actions; each is
        // expected to open exactly one dialog.
        const QStringList controls = {"b_hx1",
                                      "b_hx4",
                                      "b_fw1",
                                      "b_fw7",
                                      "btn_sxwx",
                                      "btn_kxwx",
                                      "btn2",
                                      "act_arc_font",
                                      "act_subtext_font",
                                      "act_solid_star_font",
                                      "act_hollow_star_font",
                                      "act_custom_font",
                                      "BitBtn6",
                                      "BitBtn16",
                                      "BitBtn8",
                                      "BitBtn14",
                                      "btn3",
                                      "btn4",
                                      "btn1",
                                      "BitBtn17",
                                      "BitBtn2",
                                      "btn5",
                                      "btn12",
                                      "act_background_color",
                                      "act_frame_color",
                                      "act_line_color",
                                      "act_star_color",
                                      "act_arc_color",
                                      "act_subtext_color",
                                      "act_custom_color",
                                      "act_all_color"};
        for (const QString &c : controls)
            press(*w, c);
        // The sum equals the number of controls only when each press opened exactly one dialog.
        QCOMPARE(m_answers.fontOpenedWith.size() + m_answers.colourOpenedWith.size(), controls.size());
        QCOMPARE(changedPaths(snapshot(before), snapshot(w->controller().params())), QStringList());
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            QCOMPARE(b->toolTip(), hints.value(b->objectName()));
        // The background command does not warn on cancel, even though transparency is on by
        // default.
        QVERIFY(m_answers.informed.isEmpty());
        QCOMPARE(made.count(), 0);
    }

    void aCancelledColourDialogKeepsWhatItOpenedWith()
    {
        auto w = start();
        {
            SealController::BulkChange bulk(w->controller(), false);
            // Every frame gets the same colour, so any frame's colour matches the expected start.
            for (TFrameParams &f : bulk.params().frames)
                f.color = makeColor(0, 0, 99);
        }
        m_answers.colour.reset();
        press(*w, QStringLiteral("act_frame_color"));
        // The arc colour button opens with the dialog's last colour: the frame colour it showed.
        press(*w, QStringLiteral("BitBtn6"));
        // Both openings show (0, 0, 99): the cancelled frame dialog still left its start colour as
        // the last colour.
        QCOMPARE(m_answers.colourOpenedWith, QList<TColor>({makeColor(0, 0, 99), makeColor(0, 0, 99)}));
        // The arc text keeps the red the test expects at start-up, so the cancelled second dialog
        // wrote nothing.
        QCOMPARE(w->controller().params().arcTexts[0].font.color, clRed);
    }

    void backgroundWhileTransparentWarnsAndShowsOnlyAfterwards()
    {
        auto w = start();
        // The start-up parameters are transparent with a smooth main frame, and the first preview
        // has no blue.
        QVERIFY(w->controller().params().output.transparent);
        QVERIFY(w->controller().params().frames[0].smooth);
        const QColor blue(0, 0, 255);
        QCOMPARE(pixelsNear(w->controller().preview(), blue), 0);

        m_answers.colour = fromQColor(blue);
        QSignalSpy made(&w->controller(), &SealController::generated);
        press(*w, QStringLiteral("act_background_color"));
        // Choosing a background colour while transparent warns once but still stores the colour
        // and generates.
        QCOMPARE(m_answers.informed, QStringList({QStringLiteral("设置透明时,底色不起作用!")}));
        QCOMPARE(w->controller().params().backgroundColor, fromQColor(blue));
        QCOMPARE(made.count(), 1);
        // While transparent the stored colour still does not reach the preview.
        QCOMPARE(pixelsNear(w->controller().preview(), blue), 0);

        // Transparency off: the inside of the main frame takes the colour.
        w->findChild<QCheckBox *>(QStringLiteral("chk_tm"))->click();
        QVERIFY(!w->controller().params().output.transparent);
        // Clicking the checkbox clears transparency and generates a second time.
        QCOMPARE(made.count(), 2);
        const int filled = pixelsNear(w->controller().preview(), blue);
        // More than 5000 blue pixels shows the frame's inside was filled, not just a few edge
        // pixels.
        QVERIFY2(filled > 5000, qPrintable(QString::number(filled)));

        // Without "线条平滑" the plain drawing fills with the frame's own white.
        w->findChild<QCheckBox *>(QStringLiteral("chk_frame_ph1"))->click();
        QVERIFY(!w->controller().params().frames[0].smooth);
        QCOMPARE(pixelsNear(w->controller().preview(), blue), 0);

        // Not transparent: no warning.
        m_answers.colour = makeColor(0, 200, 0);
        press(*w, QStringLiteral("act_background_color"));
        QCOMPARE(m_answers.informed.size(), 1);
        QCOMPARE(m_answers.colourOpenedWith.last(), fromQColor(blue));
    }

    void theAllColoursCommandInksEveryElementWithOneGeneration()
    {
        auto w = start();
        {
            SealController::BulkChange bulk(w->controller(), false);
            bulk.params().customTexts[4].text = QStringLiteral("印");
            bulk.params().customTexts[4].x = 60;
            bulk.params().customTexts[4].y = 60;
            bulk.params().lines[0].visible = true;
        }
        // Drawing now makes the red count below reflect these changes.
        w->controller().generate();
        const QColor red(255, 0, 0);
        // More than 500 red pixels confirms the elements start in red before the command.
        QVERIFY(pixelsNear(w->controller().preview(), red) > 500);

        const QColor green(0, 160, 0);
        m_answers.colour = fromQColor(green);
        QSignalSpy made(&w->controller(), &SealController::generated);
        press(*w, QStringLiteral("act_all_color"));
        QCOMPARE(made.count(), 1);
        // No red pixel remaining shows that every drawn element was repainted in the single
        // generation.
        QCOMPARE(pixelsNear(w->controller().preview(), red), 0);
        QVERIFY(pixelsNear(w->controller().preview(), green) > 500);
        // The inputs show the new ink too.
        for (const char *name : {"e_hxwz1", "e_hxwz3", "e_fw1", "e_fw7", "e_zywz"})
            QCOMPARE(w->findChild<QLineEdit *>(QLatin1String(name))->palette().color(QPalette::Text), green);
    }

    void theFontDialogNamesTheChineseFaces()
    {
        // The rest depends on a Chinese face being installed, which ResolveFaceName needs.
        if (!cjkInstalled())
            QSKIP("no Chinese face installed");
        const TFontSpec initial = font("宋体", 29, true, makeColor(0, 0, 255));
        const std::unique_ptr<QFontDialog> dialog = MakeFontDialog(initial, nullptr);
        const QString song = ResolveFaceName(QStringLiteral("宋体"));
        QCOMPARE(dialog->currentFont().family(), song);
        // 29 px at 96 ppi is 21.75 points, shown as 22.
        QCOMPARE(dialog->currentFont().pointSize(), 22);
        QVERIFY(dialog->currentFont().bold());

        // The face list keeps the installed names and shows the Chinese ones.
        QListView *list = nullptr;
        // Finds the list view of the dialog whose string list holds the resolved 宋体 family.
        for (QListView *view : dialog->findChildren<QListView *>())
            if (qobject_cast<QStringListModel *>(view->model())->stringList().contains(song))
                list = view;
        QVERIFY(list);
        const auto *model = qobject_cast<QStringListModel *>(list->model());
        const int row = int(model->stringList().indexOf(song));
        auto *delegate = qobject_cast<QStyledItemDelegate *>(list->itemDelegate());
        QVERIFY(delegate);
        // The delegate shows the Chinese name for the installed family it stands for.
        QCOMPARE(delegate->displayText(model->index(row).data(), QLocale()), QStringLiteral("宋体"));
        // So does the line over the list.
        QStringList lines;
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            lines << edit->text();
        QVERIFY2(lines.contains(QStringLiteral("宋体")), qPrintable(lines.join(QLatin1Char(','))));
        // A picture of the dialog for a person to look at.
        const QString out = qEnvironmentVariable("VNS_TEST_OUTPUT");
        if (!out.isEmpty() && QDir().mkpath(out)) {
            dialog->show();
            list->scrollTo(model->index(row));
            QVERIFY(dialog->grab().save(out + QStringLiteral("/font-dialog.png")));
            dialog->hide();
        }

        // OK without changes gives back the same font: 22 points are 29 px at 96 ppi.
        TFontSpec back = FontSpecFromDialog(dialog->currentFont(), initial);
        QCOMPARE(fontText(back), fontText(initial));

        // Another installed stand-in maps back to its Chinese name; the initial name wins when
        // it stands for the chosen face.
        const QString kai = ResolveFaceName(QStringLiteral("楷体"));
        QFont chosen(kai);
        chosen.setPointSize(30);
        back = FontSpecFromDialog(chosen, initial);
        QCOMPARE(back.face, QStringLiteral("楷体"));
        // 30 points at 96 ppi are 40 px (30 × 96 / 72), which the test expects stored as -40; the
        // colour is kept from the initial font.
        QCOMPARE(back.height, -40);
        QCOMPARE(back.color, initial.color);
        // The second argument wins only when it resolves to the same family; otherwise the Chinese
        // name mapped from the family is returned.
        QCOMPARE(FaceNameForFamily(kai, QStringLiteral("隶书")),
                 kai == ResolveFaceName(QStringLiteral("隶书")) ? QStringLiteral("隶书") : QStringLiteral("楷体"));
        // A family that stands for no Chinese name passes through unchanged.
        QCOMPARE(FaceNameForFamily(QStringLiteral("DejaVu Sans"), QStringLiteral("宋体")),
                 QStringLiteral("DejaVu Sans"));
        // Only families standing for a Chinese face get a label.
        QVERIFY(ChineseFaceLabel(kai).contains(QStringLiteral("楷体")));
        QVERIFY(ChineseFaceLabel(QStringLiteral("DejaVu Sans")).isEmpty());
    }

    void everyMenuItemAndButtonIsConnected()
    {
        auto w = start();
        ThemeManager skin;
        // start() does not wire the file and info commands, so they are connected here before
        // looking for disabled entries.
        ConnectFileCommands(*w);
        ConnectInfoCommands(*w, skin);
        QStringList disabled;
        // Each top-level menu bar action is expected to carry a menu.
        for (QAction *menu : w->menuBar()->actions())
            for (QAction *a : menu->menu()->actions())
                if (!a->isSeparator() && !a->isEnabled())
                    disabled << a->text();
        for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
            if (!b->isEnabled() && !qobject_cast<QTabBar *>(b->parentWidget()))
                disabled << b->objectName();
        QCOMPARE(disabled, QStringList());
    }

    void theToolsOpenOverTheWindowWithThePreview()
    {
        auto w = start();
        QString opened;
        QImage shown;
        // Waits for the tool to be shown modally, notes what it shows and closes it.
        QTimer closer;
        closer.setInterval(20);
        connect(&closer, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            // Records which tool opened and the image it was given: the picture for the mosaic
            // tool, the source for the tmd tool.
            if (auto *mosaic = qobject_cast<Tf_mosaic *>(modal)) {
                opened = QStringLiteral("mosaic");
                shown = mosaic->picture();
            } else if (auto *tmd = qobject_cast<Tf_tmd *>(modal)) {
                opened = QStringLiteral("tmd");
                shown = tmd->source();
            }
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        // Converted once, so both tools' images compare pixel for pixel in the same format.
        const QImage preview = w->controller().preview().convertToFormat(QImage::Format_RGB32);

        closer.start();
        press(*w, QStringLiteral("b_mosaic"));
        QCOMPARE(opened, QStringLiteral("mosaic"));
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), preview);

        press(*w, QStringLiteral("SpeedButton1"));
        QCOMPARE(opened, QStringLiteral("tmd"));
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), preview);
        closer.stop();
        // Both tools were rejected, and no modal window is left open.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// QTEST_MAIN creates the application and runs each private slot in turn; the moc include is needed
// because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestFontColour)
#include "test_fontcolour.moc"
