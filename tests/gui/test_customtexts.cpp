/*
 * Checks the custom-text page of the main window. Its list holds kCustomTextCount entries with
 * always one selected, and the page's editors load the selected text and write back to it only.
 * The tests also cover the group font command, the per-text "..." font and colour buttons, and
 * what a text adds to the preview. start() replaces the font and colour dialogs with choosers that
 * record the value they opened with and return a preset optional, where an empty optional means
 * cancelled. Each test begins with an emptied data folder and a fresh window, and reaches every
 * editor by its object name.
 */
#include "commands/colourcommands.h"
#include "commands/fontcommands.h"
#include "editors/numberedit.h"
#include "mainwindow.h"
#include "sealcontroller.h"

#include "persist/settings.h"
#include "guitestsupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <optional>

using namespace vns;
using namespace vns::gui;

namespace {

// What the page's editors show, in the order of the custom text's fields.
struct Shown {
    // The fields follow the order of the custom text's fields, so expectedOf and shown build it by
    // position.
    QString text;
    int x, y, rotation;
    bool force;
    int weight, width, height;
    bool smooth;
    int fontPixels;
    QColor ink;

    // The defaulted comparison lets QCOMPARE check all eleven values at once.
    bool operator==(const Shown &) const = default;
};

// QTest uses this overload to print Shown values when QCOMPARE fails; the buffer comes from
// qstrdup, which QTest frees.
char *toString(const Shown &s)
{
    return qstrdup(QStringLiteral("%1 x%2 y%3 r%4 f%5 w%6 %7x%8 s%9 %10px %11")
                       .arg(s.text)
                       .arg(s.x)
                       .arg(s.y)
                       .arg(s.rotation)
                       .arg(s.force)
                       .arg(s.weight)
                       .arg(s.width)
                       .arg(s.height)
                       .arg(s.smooth)
                       .arg(s.fontPixels)
                       .arg(s.ink.name())
                       .toUtf8()
                       .constData());
}

// Maps a stored custom text to what the editors should show: the font by its pixel height, the
// colour through toQColor.
Shown expectedOf(const TCustomTextParams &c)
{
    return {c.text,
            c.x,
            c.y,
            c.rotationDeg,
            c.forceLook,
            c.forcedWeight,
            c.forcedWidth,
            c.forcedHeight,
            c.smooth,
            c.font.pixelHeight(),
            toQColor(c.font.color)};
}

QString fontText(const TFontSpec &f)
{
    // Only face, height, bold, colour and charset take part. Joined with '|', two specs compare as
    // strings, and a mismatch prints in readable form.
    return QStringLiteral("%1|%2|%3|%4|%5").arg(f.face).arg(f.height).arg(int(f.bold)).arg(f.color).arg(f.charset);
}

// The box of the pixels in which two pictures of one size differ.
QRect differenceBox(const QImage &a, const QImage &b)
{
    // Both pictures are converted to RGB32, so different formats compare by colour only. b is read
    // at a's size, so it must be at least as large.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col)
            if (x.pixel(col, row) != y.pixel(col, row))
                box |= QRect(col, row, 1, 1);
    return box;
}

} // namespace

class TestCustomTexts : public QObject {
    Q_OBJECT

private:
    // The choosers are installed before the window is shown, so every dialog the test opens goes
    // through them.
    std::unique_ptr<Tf_main> start()
    {
        auto w = std::make_unique<Tf_main>();
        // The record lists are cleared per window, but m_font and m_colour keep whatever value an
        // earlier test left.
        m_fontOpenedWith.clear();
        m_colourOpenedWith.clear();
        w->fontCommands().setChooser([this](QWidget *, const TFontSpec &initial) {
            m_fontOpenedWith << initial;
            return m_font;
        });
        w->colourCommands().setChooser([this](QWidget *, TColor initial) {
            m_colourOpenedWith << initial;
            return m_colour;
        });
        w->show();
        if (!QTest::qWaitFor([&] { return w->controller().isStarted() && !w->controller().preview().isNull(); }))
            qWarning("the start-up task did not run");
        return w;
    }

    // Looks a control up by object name; when it is missing, the warning names it.
    template <typename T> static T *child(const Tf_main &w, const char *name)
    {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        if (!c)
            qWarning("no control %s", name);
        return c;
    }

    static Shown shown(const Tf_main &w)
    {
        auto *text = child<QLineEdit>(w, "e_zywz");
        // Font pixels and ink come from the text field's own font and palette, so they show what
        // the page applied to the field.
        const auto number = [&w](const char *name) { return child<NumberEdit>(w, name)->value(); };
        return {text->text(),
                number("se4"),
                number("se5"),
                number("se6"),
                child<QCheckBox>(w, "chk1")->isChecked(),
                number("se1"),
                number("se2"),
                number("se3"),
                child<QCheckBox>(w, "chk2")->isChecked(),
                text->font().pixelSize(),
                text->palette().color(QPalette::Text)};
    }

    // Edits the selected custom text through the page's editors.
    static void edit(Tf_main &w, const Shown &s)
    {
        // Each setter writes at once into the selected custom text. Font and ink have no editor
        // here and stay untouched.
        child<QLineEdit>(w, "e_zywz")->setText(s.text);
        child<NumberEdit>(w, "se4")->setValue(s.x);
        child<NumberEdit>(w, "se5")->setValue(s.y);
        child<NumberEdit>(w, "se6")->setValue(s.rotation);
        child<QCheckBox>(w, "chk1")->setChecked(s.force);
        child<NumberEdit>(w, "se1")->setValue(s.weight);
        child<NumberEdit>(w, "se2")->setValue(s.width);
        child<NumberEdit>(w, "se3")->setValue(s.height);
        child<QCheckBox>(w, "chk2")->setChecked(s.smooth);
    }

    // The value the font chooser returns; empty means cancelled.
    std::optional<TFontSpec> m_font;
    std::optional<TColor> m_colour;
    // Every initial value the font chooser was opened with, in order.
    QList<TFontSpec> m_fontOpenedWith;
    QList<TColor> m_colourOpenedWith;

private slots:
    void initTestCase() { vns::test::useOwnDataFolder(); }

    void init() { QDir(DataFolder()).removeRecursively(); }

    void theListHoldsNinetyNineTextsAndAlwaysOneSelected()
    {
        auto w = start();
        auto *list = child<QListWidget>(*w, "lst1");
        // Item labels run from 文字1 to 文字99.
        QCOMPARE(list->count(), kCustomTextCount);
        QCOMPARE(list->item(0)->text(), QStringLiteral("文字1"));
        QCOMPARE(list->item(98)->text(), QStringLiteral("文字99"));
        QCOMPARE(list->currentRow(), 0);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>({list->item(0)}));

        // A control-click on the selected item and clearing the selection leave it selected.
        list->scrollToItem(list->item(0));
        // A control-click would normally deselect the clicked item; the list keeps one item
        // selected anyway.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(0)).center());
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>({list->item(0)}));
        // Clearing the selection from code is refused in the same way.
        list->clearSelection();
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>({list->item(0)}));

        // A click on another item selects it alone.
        list->scrollToItem(list->item(3));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>({list->item(3)}));
    }

    void selectingAnotherTextShowsItsValuesAndRegeneratesOnce()
    {
        auto w = start();
        auto *list = child<QListWidget>(*w, "lst1");
        {
            // The changes are made through the bulk object in their own block, and read back once
            // it has closed.
            SealController::BulkChange bulk(w->controller(), false);
            TCustomTextParams &five = bulk.params().customTexts[4];
            five.text = QStringLiteral("印");
            five.x = 50;
            five.y = 60;
            five.rotationDeg = 30;
            five.forceLook = true;
            five.forcedWeight = 3;
            five.forcedWidth = 25;
            five.forcedHeight = 26;
            five.smooth = true;
            five.font = TFontSpec::songti(20);
            five.font.face = QStringLiteral("黑体");
            five.font.color = makeColor(0, 128, 0);
        }
        // A copy of text 5, to prove later that neither editing nor loading changes it.
        const TCustomTextParams fiveBefore = w->controller().params().customTexts[4];

        // Row 2 is custom text 3.
        list->setCurrentRow(2);
        const Shown three{QStringLiteral("公章"), 30, 40, 15, true, 9, 20, 22, true, 35, QColor(255, 0, 0)};
        edit(*w, three);
        QCOMPARE(expectedOf(w->controller().params().customTexts[2]), three);
        // Editing text 3 left text 5 and text 1 as they were.
        QCOMPARE(expectedOf(w->controller().params().customTexts[4]), expectedOf(fiveBefore));
        QCOMPARE(w->controller().params().customTexts[0].text, QString());

        QSignalSpy made(&w->controller(), &SealController::generated);
        list->setCurrentRow(4);
        // Loading all the editors for another text causes a single regeneration, not one per
        // editor.
        QCOMPARE(made.count(), 1);
        QCOMPARE(shown(*w), expectedOf(fiveBefore));
        // Loading the editors wrote nothing back.
        QCOMPARE(expectedOf(w->controller().params().customTexts[4]), expectedOf(fiveBefore));
        QCOMPARE(expectedOf(w->controller().params().customTexts[2]), three);

        // A picture of the page for a person to look at.
        const QString out = qEnvironmentVariable("VNS_TEST_OUTPUT");
        // The picture is saved only when VNS_TEST_OUTPUT is set and its folder can be made; the
        // last editor page is shown for it.
        if (!out.isEmpty() && QDir().mkpath(out)) {
            auto *pages = child<QTabWidget>(*w, "pgc_editors");
            pages->setCurrentIndex(pages->count() - 1);
            QVERIFY(w->grab().save(out + QStringLiteral("/custom-texts.png")));
        }

        // The editors now act on text 5 only.
        child<NumberEdit>(*w, "se4")->setValue(77);
        // Text 3's x stays at 30, set earlier.
        QCOMPARE(w->controller().params().customTexts[4].x, 77);
        QCOMPARE(w->controller().params().customTexts[2].x, 30);

        made.clear();
        list->setCurrentRow(2);
        // Switching back regenerates once more and shows text 3's edited values again.
        QCOMPARE(made.count(), 1);
        QCOMPARE(shown(*w), three);
    }

    void theTextTakesAtMostThreeCharacters()
    {
        auto w = start();
        auto *text = child<QLineEdit>(*w, "e_zywz");
        text->setFocus();
        // Of four keys only three characters are kept, and the stored text follows at once.
        QTest::keyClicks(text, QStringLiteral("abcd"));
        QCOMPARE(text->text(), QStringLiteral("abc"));
        QCOMPARE(w->controller().params().customTexts[0].text, QStringLiteral("abc"));
    }

    void theGroupFontKeepsEachLetterBoxWhileTheButtonMeasures()
    {
        auto w = start();
        {
            SealController::BulkChange bulk(w->controller(), false);
            for (int i = 0; i < kCustomTextCount; ++i) {
                // Forced sizes differ for each text (width 10+i, height 200-i), so any overwrite
                // shows up.
                bulk.params().customTexts[size_t(i)].forcedWidth = 10 + i;
                bulk.params().customTexts[size_t(i)].forcedHeight = 200 - i;
            }
            bulk.params().customTexts[0].font = TFontSpec::songti(18, true);
        }
        auto *list = child<QListWidget>(*w, "lst1");
        // Row 6 is custom text 7.
        list->setCurrentRow(6);

        TFontSpec kai = TFontSpec::songti(30);
        kai.face = QStringLiteral("楷体");
        kai.color = makeColor(0, 0, 200);
        m_font = kai;
        QSignalSpy made(&w->controller(), &SealController::generated);
        w->action(QStringLiteral("act_custom_font"))->trigger();
        // A single regeneration covers the font change of all texts.
        QCOMPARE(made.count(), 1);
        // The dialog opened with custom text 1's font, not the selected one's.
        QCOMPARE(m_fontOpenedWith.size(), 1);
        QCOMPARE(fontText(m_fontOpenedWith[0]), fontText(TFontSpec::songti(18, true)));
        for (int i = 0; i < kCustomTextCount; ++i) {
            const TCustomTextParams &c = w->controller().params().customTexts[size_t(i)];
            // Every text takes the new font while keeping its own forced sizes.
            QCOMPARE(fontText(c.font), fontText(kai));
            QCOMPARE(c.forcedWidth, 10 + i);
            QCOMPARE(c.forcedHeight, 200 - i);
        }
        auto *button = child<QAbstractButton>(*w, "btn2");
        QCOMPARE(button->toolTip(), QStringLiteral("23号字体=31像素=7.66666666666667毫米"));
        QCOMPARE(shown(*w).fontPixels, 30);
        QCOMPARE(shown(*w).ink, QColor(0, 0, 200));
        // Text 7's forced width is 10+6, untouched by the group font.
        QCOMPARE(shown(*w).width, 16);

        // "..." measures "爱" for the selected text only.
        m_font = TFontSpec::songti(40);
        made.clear();
        button->click();
        QCOMPARE(made.count(), 1);
        // The second opening starts from text 7's current font, now kai.
        QCOMPARE(fontText(m_fontOpenedWith.value(1)), fontText(kai));
        const QSize love = MeasureLoveCharacter(*m_font);
        // For a 40-pixel songti the measured character is 40x40, which becomes text 7's forced
        // width and height.
        QCOMPARE(love, QSize(40, 40));
        QCOMPARE(w->controller().params().customTexts[6].forcedWidth, 40);
        QCOMPARE(w->controller().params().customTexts[6].forcedHeight, 40);
        QCOMPARE(fontText(w->controller().params().customTexts[6].font), fontText(*m_font));
        QCOMPARE(shown(*w).width, 40);
        QCOMPARE(shown(*w).height, 40);
        QCOMPARE(shown(*w).fontPixels, 40);
        // Sampled texts around and at both ends of the list keep their sizes and the group font.
        for (int i : {0, 5, 7, 98}) {
            QCOMPARE(w->controller().params().customTexts[size_t(i)].forcedWidth, 10 + i);
            QCOMPARE(fontText(w->controller().params().customTexts[size_t(i)].font), fontText(kai));
        }
        QCOMPARE(button->toolTip(), QStringLiteral("30号字体=40像素=10毫米"));
    }

    void theColourButtonInksTheSelectedTextOnly()
    {
        auto w = start();
        child<QListWidget>(*w, "lst1")->setCurrentRow(11);
        // Row 11 is custom text 12; only index 11 turns black, every other text stays clRed.
        m_colour = makeColor(0, 0, 0);
        QSignalSpy made(&w->controller(), &SealController::generated);
        child<QAbstractButton>(*w, "btn1")->click();
        QCOMPARE(made.count(), 1);
        for (int i = 0; i < kCustomTextCount; ++i)
            QCOMPARE(w->controller().params().customTexts[size_t(i)].font.color, i == 11 ? clBlack : clRed);
        QCOMPARE(shown(*w).ink, QColor(0, 0, 0));

        // Cancelled: nothing changes, nothing is made.
        m_colour.reset();
        child<QListWidget>(*w, "lst1")->setCurrentRow(12);
        made.clear();
        child<QAbstractButton>(*w, "btn1")->click();
        QCOMPARE(made.count(), 0);
        QCOMPARE(w->controller().params().customTexts[12].font.color, clRed);
        // The dialog opened with the colour it last returned.
        QCOMPARE(m_colourOpenedWith.last(), clBlack);
    }

    void aTextDrawsOnlyWithACaptionAndGrowsToItsForcedLetters()
    {
        auto w = start();
        // The preview before any custom text is drawn, used as the reference for each difference.
        const QImage plain = w->controller().preview();
        child<QListWidget>(*w, "lst1")->setCurrentRow(9);
        child<NumberEdit>(*w, "se4")->setValue(30);
        child<NumberEdit>(*w, "se5")->setValue(30);
        // Placed but without a caption: nothing to see.
        QVERIFY(differenceBox(plain, w->controller().preview()).isEmpty());

        // With a caption the text appears, at its natural size within 36x36 pixels.
        child<QLineEdit>(*w, "e_zywz")->setText(QStringLiteral("印"));
        const QRect natural = differenceBox(plain, w->controller().preview());
        QVERIFY(!natural.isEmpty());
        QVERIFY2(natural.width() <= 36 && natural.height() <= 36,
                 qPrintable(QStringLiteral("%1x%2").arg(natural.width()).arg(natural.height())));

        child<NumberEdit>(*w, "se2")->setValue(70);
        child<NumberEdit>(*w, "se3")->setValue(80);
        // With forced look on, the letter grows towards its forced 70x80 box; the upper bounds
        // allow one extra pixel each way.
        child<QCheckBox>(*w, "chk1")->setChecked(true);
        const QRect forced = differenceBox(plain, w->controller().preview());
        QVERIFY2(forced.width() > 50 && forced.height() > 60,
                 qPrintable(QStringLiteral("%1x%2").arg(forced.width()).arg(forced.height())));
        QVERIFY(forced.width() <= 71 && forced.height() <= 81);

        // Clearing the caption removes the drawing entirely, restoring the reference picture.
        child<QLineEdit>(*w, "e_zywz")->clear();
        QVERIFY(differenceBox(plain, w->controller().preview()).isEmpty());
    }
};

// QTEST_MAIN supplies main() and runs every private slot of this object as a test.
QTEST_MAIN(TestCustomTexts)
#include "test_customtexts.moc"
