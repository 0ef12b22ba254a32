// The designer for keyboard and assistive-tool users and on small screens: accessible names,
// list selection through the accessibility interface, shortcuts and mnemonics, tab order,
// the window's size.

#include "commands/formatopendialog.h"
#include "commands/formatsavedialog.h"
#include "commands/sealprintdialog.h"
#include "editors/editorbinder.h"
#include "info/aboutdialog.h"
#include "info/helpwindow.h"
#include "info/samplewindow.h"
#include "mainwindow.h"
#include "sealcontroller.h"
#include "tools/mosaicwindow.h"
#include "tools/tmdwindow.h"

#include "persist/settings.h"
#include "guitestsupport.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace vns;
using namespace vns::gui;

namespace {

// Builds and shows the main window, then waits until the controller reports it has started and
// holds a non-empty preview. On timeout it only warns, so the calling test still runs, against a
// window whose start-up work may not have finished.
std::unique_ptr<Tf_main> startWindow()
{
    auto w = std::make_unique<Tf_main>();
    w->show();
    if (!QTest::qWaitFor([&] { return w->controller().isStarted() && !w->controller().preview().isNull(); }))
        qWarning("the start-up task did not run");
    return w;
}

// Reads the name assistive tools receive through Qt's accessibility interface. The name is
// trimmed, so a name of spaces only counts as missing; a widget without an interface yields an
// empty string.
QString accessibleName(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// The parts of a spin box or combo box take focus for their owner, which carries the name.
bool isInnerPart(const QWidget *w, const QWidget *root)
{
    // The walk starts at the parent, not at the widget, and stops at root. A spin box or combo box
    // reached directly is therefore still checked, while its line edit or buttons are skipped;
    // ancestors above root are never looked at.
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p))
            return true;
    return false;
}

// Every control a user can reach with the keyboard, described where it has no name.
QStringList unnamedControls(QWidget *root)
{
    // Each entry reads "objectName (ClassName)", so a failure message points to the control even
    // when it has no object name.
    QStringList unnamed;
    QList<QWidget *> all = root->findChildren<QWidget *>();
    // Root is checked too, not only its children.
    all.prepend(root);
    for (QWidget *w : all) {
        // Controls without tab focus cannot be reached by keyboard. Separate windows owned by root
        // are checked on their own, and inner parts are named by their owner.
        if (!(w->focusPolicy() & Qt::TabFocus) || w->isWindow() || isInnerPart(w, root))
            continue;
        if (accessibleName(w).isEmpty())
            unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(),
                                                     QString::fromLatin1(w->metaObject()->className()));
    }
    return unnamed;
}

} // namespace

// Every case runs against a private data folder, emptied before each test so that settings or
// formats written by one window never reach the next.
class TestAccess : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { vns::test::useOwnDataFolder(); }

    void init() { QDir(DataFolder()).removeRecursively(); }

    // Builds each dialog and tool window from the running controller's preview and parameters,
    // then collects the unnamed controls of the main window and of every window. The failure lists
    // all of them at once, each prefixed with its window's object name.
    void everyControlOfTheWindowAndItsDialogsHasAName()
    {
        auto w = startWindow();
        const SealController &c = w->controller();
        QPrinter printer;
        QTemporaryDir pageDir;
        // The sample window needs a real page to open, so a minimal HTML file is written into a
        // temporary folder first.
        QFile page(pageDir.filePath(QStringLiteral("index.html")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><p>seal</p></body></html>");
        page.close();

        // Declared after the printer and the page folder, so these windows are destroyed before
        // the objects they were built from.
        std::vector<std::unique_ptr<QWidget>> windows;
        windows.push_back(std::make_unique<Tf_gs_save>(QStringList{QStringLiteral("1 当前设置")}));
        windows.push_back(std::make_unique<Tf_gsxz>(QStringList{QStringLiteral("1 当前设置")}));
        windows.push_back(std::make_unique<Tf_help>(HelpPage::Help));
        windows.push_back(std::make_unique<Tf_about>());
        windows.push_back(std::make_unique<Tf_mosaic>(c.preview(), c.params(), c.mainFrameVertices()));
        windows.push_back(std::make_unique<Tf_tmd>(c.preview(), c.params().output.dpi));
        windows.push_back(std::make_unique<SealPrintDialog>(printer, c.preview(), c.params().output.dpi));
        windows.push_back(std::make_unique<SampleWindow>(page.fileName()));

        QStringList unnamed = unnamedControls(w.get());
        for (const auto &window : windows)
            for (const QString &control : unnamedControls(window.get()))
                unnamed << window->objectName() + QStringLiteral(": ") + control;
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));

        // Fields without a caption of their own are named by their element.
        QCOMPARE(accessibleName(w->findChild<QLineEdit *>(QStringLiteral("e_hxwz4"))),
                 QStringLiteral("副弧形文字3 文字"));
        // The object name's number does not follow the element's number: e_hxwz1 is the main arc
        // text, while e_hxwz4 above is the third sub arc text.
        QCOMPARE(accessibleName(w->findChild<QLineEdit *>(QStringLiteral("e_hxwz1"))),
                 QStringLiteral("主弧形文字 文字"));
        // Looked up as a plain QWidget, so the check holds whatever class the slider has.
        QCOMPARE(accessibleName(w->findChild<QWidget *>(QStringLiteral("TrackBar2"))), QStringLiteral("亮度"));
    }

    void selectingACustomTextThroughAccessibilitySelectsOneRowAndLoadsIt()
    {
        auto w = startWindow();
        auto *list = w->findChild<QListWidget *>(QStringLiteral("lst1"));
        QVERIFY(list);
        // Custom text 4 gets a text of its own first.
        list->setCurrentRow(3);
        // Row 3 is current, so this text goes into custom text 4 only.
        w->findChild<QLineEdit *>(QStringLiteral("e_zywz"))->setText(QStringLiteral("章"));
        // Moving back to row 0 means the accessible action below must change the selection and
        // reload the editor by itself.
        list->setCurrentRow(0);

        // The list is exposed to assistive tools as a table; cellAt(3, 0) is its fourth row.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
        QVERIFY(table && table->tableInterface());
        QAccessibleInterface *cell = table->tableInterface()->cellAt(3, 0);
        QVERIFY(cell && cell->actionInterface());
        // The toggle must select only that row, move the current row, set the binder's index and
        // reload the editor with the text stored in step one.
        cell->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());

        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>({list->item(3)}));
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(w->binder().customTextIndex(), 3);
        QCOMPARE(w->findChild<QLineEdit *>(QStringLiteral("e_zywz"))->text(), QStringLiteral("章"));

        // The table's own row selection behaves the same.
        QVERIFY(table->tableInterface()->selectRow(6));
        // selectRow replaces the earlier selection rather than adding to it.
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>({list->item(6)}));
        QCOMPARE(w->binder().customTextIndex(), 6);
    }

    void shortcutsTriggerTheirCommands_data()
    {
        // Each row pairs an action's object name with the key sequence that must trigger it.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("save") << "act_save" << QKeySequence(Qt::CTRL | Qt::Key_S);
        QTest::newRow("print") << "act_print" << QKeySequence(Qt::CTRL | Qt::Key_P);
        QTest::newRow("load format") << "act_load_format" << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("save format") << "act_save_format" << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
        QTest::newRow("help") << "act_help" << QKeySequence(Qt::Key_F1);
        QTest::newRow("quit") << "act_exit" << QKeySequence(Qt::CTRL | Qt::Key_Q);
    }

    void shortcutsTriggerTheirCommands()
    {
        QFETCH(QString, action);
        QFETCH(QKeySequence, key);
        auto w = startWindow();
        // The window must be active for its shortcuts to take the key events sent below.
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QAction *a = w->action(action);
        QVERIFY(a);
        // The commands themselves are connected by the program's entry; here the key counts.
        a->setEnabled(true);
        QSignalSpy triggered(a, &QAction::triggered);
        QTest::keySequence(w.get(), key);
        // A count of exactly one shows that the key reached this action and triggered it only
        // once.
        QCOMPARE(triggered.count(), 1);
    }

    void f5GeneratesAndTheMenusOpenFromTheKeyboard()
    {
        auto w = startWindow();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QSignalSpy generated(&w->controller(), &SealController::generated);
        QTest::keyClick(w.get(), Qt::Key_F5);
        // F5 must regenerate exactly once, not once per handler.
        QCOMPARE(generated.count(), 1);

        const QList<QAction *> menus = w->menuBar()->actions();
        QStringList titles;
        for (QAction *m : menus)
            titles << m->text();
        // The titles carry the mnemonics F, G, S and H in this order; menus[0] is the file menu
        // and menus[3] the help menu.
        QCOMPARE(titles, QStringList({"文件(&F)", "格式(&G)", "系统(&S)", "帮助(&H)"}));

        // Alt+H opens "帮助"; F10 opens the first menu.
        QTest::keyClick(w.get(), Qt::Key_H, Qt::AltModifier);
        // The popup opens through the event loop, hence the retrying check.
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget(), menus[3]->menu());
        // Closing the menu and waiting for it to go ensures F10 opens a menu afresh instead of
        // acting inside the open one.
        QApplication::activePopupWidget()->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTest::keyClick(w.get(), Qt::Key_F10);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget(), menus[0]->menu());
        QApplication::activePopupWidget()->close();
    }

    void theTabOrderReadsTheWindowFromTopToBottom()
    {
        auto w = startWindow();
        // From the top bar the keyboard reaches the preview side, then the editors with the
        // generate button, and the main arc text line last.
        QStringList chain;
        // The walk records only named widgets that take tab focus. It stops on returning to the
        // start, at a null link, or after 2000 entries, which ends a chain that loops without
        // coming back.
        QWidget *start = w->findChild<QWidget *>(QStringLiteral("btn_samples"));
        QVERIFY(start);
        QWidget *at = start;
        do {
            if ((at->focusPolicy() & Qt::TabFocus) && !at->objectName().isEmpty())
                chain << at->objectName();
            at = at->nextInFocusChain();
        } while (at && at != start && chain.size() < 2000);
        // indexOf yields -1 for a name missing from the chain, so a missing widget fails each
        // check in which it stands on the left.
        const auto pos = [&](const char *name) { return chain.indexOf(QString::fromLatin1(name)); };
        QVERIFY(pos("btn_exit") > pos("btn_samples"));
        // The page control may be absent from the chain; if present, it must come after the top
        // bar.
        QVERIFY(pos("pgc_main") < 0 || pos("pgc_main") > pos("btn_exit"));
        QVERIFY(pos("chk_star_s") > pos("btn_exit"));
        QVERIFY(pos("e_width") > pos("chk_star_s"));
        QVERIFY(pos("btn_generate") > pos("e_zywz"));
        QVERIFY(pos("ck_refresh") > pos("btn_generate"));
        QVERIFY(pos("e_hxwz1") > pos("ck_refresh"));
        // Within a page the fields follow their rows.
        QVERIFY(pos("e_fw1_x") > pos("e_fw1"));
        QVERIFY(pos("e_fw1_y") > pos("e_fw1_x"));
        QVERIFY(pos("e_fw2") > pos("e_fw1_y"));
    }

    void theWindowFitsASmallScreen()
    {
        // The window is not shown yet, so its size is still the designed one.
        auto w = std::make_unique<Tf_main>();
        // The design size stays where it fits.
        QCOMPARE(w->size(), QSize(1066, 630));
        const QSize screen(1280, 720);
        // Room for a title bar and a panel on the screen.
        const QSize room = screen - QSize(0, 70);
        // The larger of the layout's minimum hint and the explicit minimum, per dimension, is the
        // smallest size the window can take.
        const QSize minimum = w->minimumSizeHint().expandedTo(w->minimumSize());
        QVERIFY2(minimum.width() <= room.width() && minimum.height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(minimum.width()).arg(minimum.height())));
        // The preferred size must fit as well, so the window opens without being clipped.
        QVERIFY2(w->sizeHint().width() <= room.width() && w->sizeHint().height() <= room.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(w->sizeHint().width()).arg(w->sizeHint().height())));

        // Every tab row shows its tabs in full or has its scroll arrows.
        w->show();
        // Resized to its minimum; the short wait lets the layouts settle.
        w->resize(minimum);
        QTest::qWait(20);
        for (QTabWidget *tabs : w->findChildren<QTabWidget *>()) {
            QTabBar *bar = tabs->tabBar();
            // Tab widgets on hidden pages are skipped.
            if (!bar->isVisibleTo(w.get()) || !tabs->isVisibleTo(w.get()))
                continue;
            bool allShown = true;
            // A tab counts as shown when the bar covers its width less one pixel. For example, a
            // tab 80 pixels wide passes with 79 pixels visible.
            for (int i = 0; i < bar->count(); ++i)
                if (bar->isTabVisible(i))
                    allShown = allShown && // tabs share their border pixels
                               bar->rect().intersected(bar->tabRect(i)).width() >= bar->tabRect(i).width() - 1;
            // Otherwise the bar must offer scroll arrows and keep its texts whole. The message
            // compares the bar's width with the last tab's right edge.
            QVERIFY2(allShown || (bar->usesScrollButtons() && bar->elideMode() == Qt::ElideNone),
                     qPrintable(QStringLiteral("%1: %2 of %3 px")
                                    .arg(tabs->objectName())
                                    .arg(bar->width())
                                    .arg(bar->tabRect(bar->count() - 1).right())));
        }
    }
};

// QTEST_MAIN supplies main(), which creates the application and runs every private slot as a test.
QTEST_MAIN(TestAccess)
#include "test_access.moc"
