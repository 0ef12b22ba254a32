/*
 * Checks that SaveFormState writes a window's position, size and control values into an INI file,
 * and that LoadFormState puts them back. The saved file has one section per window, with a nested
 * dialog in its own section, and keys in the order the controls were created. The tests also cover
 * how loading copes with missing or malformed values, how the stored position is kept on the
 * screen's work area, and how FormStateFilePath resolves file names. Every slot builds a fresh
 * TestWindow and writes its INI file into the shared temporary folder. It then reads the result
 * back through TIniStore, or loads it into a second TestWindow.
 */
#include "formstate.h"

#include "model/error.h"
#include "persist/encodings.h"
#include "persist/inifile.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace vns;
using namespace vns::gui;

namespace {

// A window with one control of every kind, a nested window in the middle and a few
// things that are never stored.
struct TestWindow {
    // Owns the whole widget tree: every pointer below is a child destroyed with it, so those
    // pointers are valid only while this TestWindow exists.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit *name;
    QLineEdit *password;
    QSpinBox *spin;
    QDoubleSpinBox *dspin;
    QComboBox *list;
    QComboBox *text;
    QCheckBox *check;
    QRadioButton *rb1;
    QRadioButton *rb2;
    QToolButton *speed;
    QSlider *slider;
    QLineEdit *skipped;
    QLabel *label;
    QDialog *inner;
    QCheckBox *innerCheck;
    QCheckBox *after;
    QMenu *menu;
    // Created by the menu rather than added to the layout; savesEveryKindInOrder shows it is saved
    // under a key joining the menu name and the action name, "pm_N1".
    QAction *menuItem;

    // The order of the add calls fixes the key order that savesEveryKindInOrder expects. chk_after
    // comes after the nested dialog, so the test can show that the dialog's controls go to their
    // own section without breaking the outer sequence.
    TestWindow()
    {
        QWidget *w = window.get();
        w->setObjectName(QStringLiteral("f_test"));
        auto *layout = new QVBoxLayout(w);
        name = add<QLineEdit>(layout, "e_name");
        password = add<QLineEdit>(layout, "e_pwd");
        // With the password echo mode set, the saved value of this edit is stored in encoded form,
        // as savesEveryKindInOrder checks.
        password->setEchoMode(QLineEdit::Password);
        auto *group = new QGroupBox(w); // nameless container: its controls still count
        auto *groupLayout = new QVBoxLayout(group);
        layout->addWidget(group);
        spin = add<QSpinBox>(groupLayout, "se_n");
        spin->setRange(-100, 100);
        dspin = add<QDoubleSpinBox>(groupLayout, "se_d");
        list = add<QComboBox>(layout, "cb_list");
        list->addItems({"a", "b", "c"});
        text = add<QComboBox>(layout, "cb_text");
        text->setEditable(true);
        text->addItems({"x", "y"});
        check = add<QCheckBox>(layout, "chk_a");
        rb1 = add<QRadioButton>(layout, "rb_1");
        rb2 = add<QRadioButton>(layout, "rb_2");
        rb1->setChecked(true);
        speed = add<QToolButton>(layout, "SpeedButton1");
        // For this tool button the tooltip is the stored value; both the save and the restore
        // tests compare it.
        speed->setToolTip(QStringLiteral("打开图片"));
        slider = add<QSlider>(layout, "TrackBar1");
        slider->setRange(0, 50);
        skipped = add<QLineEdit>(layout, "e_skip");
        // With the "tag" property set to 1, e_skip never appears among the saved keys, and loading
        // leaves its text untouched.
        skipped->setProperty("tag", 1);
        // Labels are not saved: lb_caption is missing from the expected key list.
        label = add<QLabel>(layout, "lb_caption");
        // A QDialog child is treated as a window of its own, with its own section "f_inner" and
        // its own four geometry keys.
        inner = new QDialog(w);
        inner->setObjectName(QStringLiteral("f_inner"));
        innerCheck = new QCheckBox(inner);
        innerCheck->setObjectName(QStringLiteral("chk_inner"));
        after = add<QCheckBox>(layout, "chk_after");
        menu = new QMenu(w);
        menu->setObjectName(QStringLiteral("pm"));
        menuItem = menu->addAction(QStringLiteral("item"));
        menuItem->setObjectName(QStringLiteral("N1"));
        menuItem->setCheckable(true);
    }

    // The widget is created without a parent; addWidget reparents it to the layout's widget. The
    // object name set here becomes the widget's INI key.
    template <typename T> T *add(QVBoxLayout *layout, const char *objectName)
    {
        auto *t = new T;
        t->setObjectName(QString::fromLatin1(objectName));
        layout->addWidget(t);
        return t;
    }
};

} // namespace

// All slots share m_dir, so each slot uses its own file name inside it.
class TestFormState : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    // Joins a bare file name to the temporary folder with a forward slash, which Qt accepts on
    // every platform.
    QString file(const QString &name) const { return m_dir.path() + QLatin1Char('/') + name; }

private slots:
    // Sets a non-default value on each saved control, saves once, then reads the raw INI file.
    // This checks the section order, the exact key order and a few stored forms.
    void savesEveryKindInOrder()
    {
        TestWindow t;
        t.window->move(30, 40);
        t.window->resize(300, 200);
        t.name->setText(QStringLiteral(" 名字;x "));
        t.password->setText(QStringLiteral("secret"));
        t.spin->setValue(-7);
        t.dspin->setValue(2.5);
        t.list->setCurrentIndex(2);
        t.text->setCurrentText(QStringLiteral("free"));
        t.check->setChecked(true);
        t.slider->setValue(33);
        t.menuItem->setChecked(true);
        SaveFormState(t.window.get(), file("order.ini"), 1);

        const TIniStore ini(file("order.ini"));
        // The outer window's section comes first, ahead of the nested dialog that is created
        // inside it.
        QCOMPARE(ini.sections(), QStringList({"f_test", "f_inner"}));
        QCOMPARE(ini.keys("f_test"),
                 QStringList({"left", "top", "width", "height", "e_name", "e_pwd", "se_n", "se_d", "cb_list", "cb_text",
                              "chk_a", "rb_1", "rb_2", "SpeedButton1", "TrackBar1", "chk_after", "pm_N1"}));
        QCOMPARE(ini.keys("f_inner"), QStringList({"left", "top", "width", "height", "chk_inner"}));
        QCOMPARE(ini.readInteger("f_test", "left", 0), 30);
        QCOMPARE(ini.readInteger("f_test", "width", 0), 300);
        // The list combo is stored as its index, not its text: index 2 gives "2".
        QCOMPARE(ini.value("f_test", "cb_list"), QStringLiteral("2"));
        // Each radio button is stored as 1 or 0; rb_1 starts checked in the TestWindow
        // constructor.
        QCOMPARE(ini.value("f_test", "rb_1"), QStringLiteral("1"));
        QCOMPARE(ini.value("f_test", "SpeedButton1"), QStringLiteral("打开图片"));
        QCOMPARE(ini.value("f_test", "pm_N1"), QStringLiteral("1"));
        // The password is stored encoded, never as plain text.
        const QString pwd = ini.value("f_test", "e_pwd").value_or(QString());
        QVERIFY(!pwd.contains(QStringLiteral("secret")));
        QCOMPARE(DecodeUserText(pwd), QStringLiteral("secret"));
    }

    // The saving window lives in its own block and is destroyed before the loading window is
    // built. Every comparison therefore starts from fresh constructor defaults and proves the
    // load, not leftover state.
    void restoresWhatWasSaved()
    {
        const QString path = file("restore.ini");
        {
            TestWindow t;
            t.name->setText(QStringLiteral("宋体"));
            // The space and the semicolon check that the encoding round-trips characters that
            // could clash with the INI syntax.
            t.password->setText(QStringLiteral("p w;d"));
            t.spin->setValue(42);
            t.dspin->setValue(1.25);
            t.list->setCurrentIndex(1);
            t.text->setCurrentText(QStringLiteral("typed"));
            t.check->setChecked(true);
            t.rb2->setChecked(true);
            t.speed->setToolTip(QStringLiteral("新提示"));
            t.slider->setValue(17);
            t.skipped->setText(QStringLiteral("not stored"));
            t.innerCheck->setChecked(true);
            t.after->setChecked(true);
            t.menuItem->setChecked(true);
            SaveFormState(t.window.get(), path, 1);
        }
        TestWindow t;
        // Loading must not touch this excluded edit, so its own text "mine" has to survive.
        t.skipped->setText(QStringLiteral("mine"));
        // With the third argument false the stored geometry is not applied, and with the last
        // argument false the window is not maximised; the position test shows both.
        LoadFormState(t.window.get(), path, false, 1, false);
        QCOMPARE(t.name->text(), QStringLiteral("宋体"));
        QCOMPARE(t.password->text(), QStringLiteral("p w;d"));
        QCOMPARE(t.spin->value(), 42);
        QCOMPARE(t.dspin->value(), 1.25);
        QCOMPARE(t.list->currentIndex(), 1);
        QCOMPARE(t.text->currentText(), QStringLiteral("typed"));
        QVERIFY(t.check->isChecked());
        QVERIFY(t.rb2->isChecked());
        // Restoring rb_2 as checked unchecks rb1, because radio buttons with the same parent are
        // exclusive.
        QVERIFY(!t.rb1->isChecked());
        QCOMPARE(t.speed->toolTip(), QStringLiteral("新提示"));
        QCOMPARE(t.slider->value(), 17);
        QCOMPARE(t.skipped->text(), QStringLiteral("mine"));
        QVERIFY(t.innerCheck->isChecked());
        QVERIFY(t.after->isChecked());
        QVERIFY(t.menuItem->isChecked());
        // Confirms from the file itself that the excluded edit was never written, not merely
        // skipped on load.
        QVERIFY(!TIniStore(path).keyExists("f_test", "e_skip"));
    }

    // Each case writes raw INI text with CRLF line ends, prepares a fresh window with before(),
    // loads, and tests the result with check(). Traced: a missing cb_list or -1 selects index 0
    // even after index 2 was chosen, 9 is past the three items so index 2 stays, and "$1" selects
    // index 1. A password that does not decode keeps "old", while blanks clear the edit. For se_n,
    // "abc" keeps 5 and 500 is clamped to the maximum of 100. For chk_a, 2 checks the box and
    // "yes" leaves it as it was.
    void missingAndOddValues()
    {
        struct Case {
            const char *content;
            std::function<void(TestWindow &)> before;
            std::function<bool(TestWindow &)> check;
        };
        const Case cases[] = {
            // a list combo without a stored index selects its first item
            {"[f_test]\r\n", [](TestWindow &t) { t.list->setCurrentIndex(2); },
             [](TestWindow &t) { return t.list->currentIndex() == 0; }},
            {"[f_test]\r\ncb_list=-1\r\n", [](TestWindow &t) { t.list->setCurrentIndex(2); },
             [](TestWindow &t) { return t.list->currentIndex() == 0; }},
            {"[f_test]\r\ncb_list=9\r\n", [](TestWindow &t) { t.list->setCurrentIndex(2); },
             [](TestWindow &t) { return t.list->currentIndex() == 2; }},
            {"[f_test]\r\ncb_list=$1\r\n", [](TestWindow &) {},
             [](TestWindow &t) { return t.list->currentIndex() == 1; }},
            // other missing keys keep the current values
            {"[f_test]\r\n",
             [](TestWindow &t) {
                 t.name->setText("kept");
                 t.check->setChecked(true);
             },
             [](TestWindow &t) { return t.name->text() == "kept" && t.check->isChecked(); }},
            // a password that does not decode leaves the edit as it is
            {"[f_test]\r\ne_pwd=ZZ\r\n", [](TestWindow &t) { t.password->setText("old"); },
             [](TestWindow &t) { return t.password->text() == "old"; }},
            {"[f_test]\r\ne_pwd=   \r\n", [](TestWindow &t) { t.password->setText("old"); },
             [](TestWindow &t) { return t.password->text().isEmpty(); }},
            {"[f_test]\r\nse_n=abc\r\n", [](TestWindow &t) { t.spin->setValue(5); },
             [](TestWindow &t) { return t.spin->value() == 5; }},
            {"[f_test]\r\nse_n=500\r\n", [](TestWindow &) {}, [](TestWindow &t) { return t.spin->value() == 100; }},
            {"[f_test]\r\nchk_a=2\r\n", [](TestWindow &) {}, [](TestWindow &t) { return t.check->isChecked(); }},
            {"[f_test]\r\nchk_a=yes\r\n", [](TestWindow &t) { t.check->setChecked(true); },
             [](TestWindow &t) { return t.check->isChecked(); }},
        };
        const QString path = file("odd.ini");
        // QIODevice::WriteOnly truncates, so each case replaces the previous file's content
        // completely.
        for (const Case &c : cases) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(c.content);
            f.close();
            TestWindow t;
            c.before(t);
            LoadFormState(t.window.get(), path, false, 1, false);
            // The file content is the failure message, so a failing case can be identified.
            QVERIFY2(c.check(t), c.content);
        }
    }

    // Stored geometry is loaded with position restoring turned on and compared with what the
    // window ends up at. Traced: (-20,-5) is moved to (0,0) and 50x20 is enlarged to 100x80. A
    // window placed past the bottom-right corner is pulled back so that its 300x200 ends at the
    // area's edge. A size larger than the area is cut to the area's size while left and top stay
    // at 5.
    void positionIsKeptOnTheWorkArea()
    {
        TestWindow probe;
        // A separate window reads the work area, so the expectations match the screen the test
        // windows open on.
        const QRect area = probe.window->screen()->availableGeometry();
        struct Case {
            int left, top, width, height;
            QRect expected;
        };
        const Case cases[] = {
            {-20, -5, 50, 20, QRect(0, 0, 100, 80)},
            {10, 20, 300, 200, QRect(10, 20, 300, 200)},
            {area.width(), area.height() + 5, 300, 200, QRect(area.width() - 300, area.height() - 200, 300, 200)},
            {5, 5, area.width() + 100, area.height() + 100, QRect(5, 5, area.width(), area.height())},
        };
        const QString path = file("pos.ini");
        for (const Case &c : cases) {
            // The file is removed so that each case's TIniStore starts empty rather than merging
            // with the previous case.
            QFile::remove(path);
            TIniStore ini(path);
            ini.writeInteger("f_test", "left", c.left);
            ini.writeInteger("f_test", "top", c.top);
            ini.writeInteger("f_test", "width", c.width);
            ini.writeInteger("f_test", "height", c.height);
            // close() writes the values to disk before LoadFormState reads the same path.
            ini.close();
            TestWindow t;
            LoadFormState(t.window.get(), path, true, 1, false);
            QCOMPARE(QRect(t.window->pos(), t.window->size()), c.expected);
        }
        // Without position restoring the stored geometry is ignored.
        TestWindow t;
        t.window->move(7, 8);
        t.window->resize(210, 110);
        // Reuses the last case's file, whose oversized geometry would clearly show if it were
        // applied.
        LoadFormState(t.window.get(), path, false, 1, false);
        QCOMPARE(QRect(t.window->pos(), t.window->size()), QRect(7, 8, 210, 110));
        // ... and maximising covers the work area.
        LoadFormState(t.window.get(), path, false, 1, true);
        // Maximising places the window at (0,0) with the full work-area size, whatever the file
        // holds.
        QCOMPARE(QRect(t.window->pos(), t.window->size()), QRect(QPoint(0, 0), area.size()));
    }

    // An empty name resolves to the program's folder plus the executable's base name with ".ini",
    // and a bare name is returned unchanged.
    void emptyFileNameMeansTheProgramsIni()
    {
        QCOMPARE(FormStateFilePath(QString()),
                 QCoreApplication::applicationDirPath() + QStringLiteral("/test_formstate.ini"));
        QCOMPARE(FormStateFilePath(QStringLiteral("VnStampary0.ini")), QStringLiteral("VnStampary0.ini"));
        // A bare name lives in the current folder.
        const QString old = QDir::currentPath();
        // The current folder is switched to the temporary one and restored before the check, so a
        // failing save cannot leave later tests in the wrong folder.
        QDir::setCurrent(m_dir.path());
        TestWindow t;
        SaveFormState(t.window.get(), QStringLiteral("VnStampary0.ini"), 1);
        QDir::setCurrent(old);
        QVERIFY(QFile::exists(file("VnStampary0.ini")));
    }

    // Saving into a folder that does not exist must raise VnsError rather than fail silently.
    void unwritableFileIsReported()
    {
        TestWindow t;
        bool thrown = false;
        try {
            SaveFormState(t.window.get(), file("no/such/folder/x.ini"), 1);
        } catch (const VnsError &) {
            thrown = true;
        }
        QVERIFY(thrown);
    }
};

// QTEST_MAIN creates the QApplication that the widgets need. The moc include is required because
// TestFormState declares Q_OBJECT in this .cpp file.
QTEST_MAIN(TestFormState)
#include "test_formstate.moc"
