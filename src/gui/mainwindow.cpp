/*
 * Builds and runs the main window: menus, a top bar, the left tab pages with the preview surface
 * and element pages, the right editor area and the main arc's input line, all tied to one
 * SealController through an EditorBinder. The controller's generation signals drive the status
 * text, the text inputs' background and the preview's picture and placement. Changes to the
 * resolution or the main frame's size redo the unit labels and the layout. The first
 * program-driven show arms a one-shot start-up task that fills the work area, loads the saved
 * current format and generates once. Closing writes that format and the options back, unless
 * defaults were just restored or start-up never ran.
 */
#include "mainwindow.h"

#include "export/sealartwork.h"

#include "appinfo.h"
#include "commands/colourcommands.h"
#include "commands/fontcommands.h"
#include "editors/editorbinder.h"
#include "editors/pages.h"
#include "editors/qtfont.h"
#include "info/infotabs.h"
#include "info/thememanager.h"
#include "mainwindowwiring.h"
#include "previewsurface.h"
#include "sealcontroller.h"
#include "tools/mosaicwindow.h"
#include "tools/tmdwindow.h"

#include "model/error.h"
#include "model/fieldtable.h"
#include "model/units.h"
#include "persist/settings.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace vns::gui {

namespace {

// Width in pixels the editor area starts with and may not go below; the splitter gives the rest of
// the window to the left pages.
constexpr int kEditorAreaWidth = 398;

// The tallest height an editor page asks for; a taller page scrolls instead of pushing the
// window off a 1280 x 720 screen.
constexpr int kPageHintHeight = 320;

// Keeps its content's width hint but caps the height it asks for, e.g. a page hinting 500 pixels
// high asks for 320; the real height still follows the layout.
class PageScroll : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        const QSize hint = QScrollArea::sizeHint();
        return {hint.width(), qMin(hint.height(), kPageHintHeight)};
    }
};

// An editor page scrolls when the window is too low for it (small screens, large scale
// factors). The page's fields take the focus, and the area shows the focused one.
QScrollArea *scrollable(QWidget *page)
{
    auto *scroll = new PageScroll;
    scroll->setObjectName(page->objectName() + QStringLiteral("_scroll"));
    // The page stretches to the area's width and only scrolls once it is taller than the area.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area itself stays out of the tab chain, so Tab moves straight between the page's
    // fields.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(page);
    return scroll;
}

// Tab rows show every tab or scroll with visible arrows; no caption is cut short.
void showEveryTab(QTabWidget *tabs)
{
    tabs->setUsesScrollButtons(true);
    tabs->setElideMode(Qt::ElideNone);
}

// The row of element pages is as tall as its tallest box asks for.
void fitElementPages(QTabWidget *pages)
{
    int boxHeight = 0;
    for (QGroupBox *box : pages->findChildren<QGroupBox *>())
        boxHeight = qMax(boxHeight, box->sizeHint().height());
    // Example: boxes hinting 150 and 180 high with a 24-pixel tab bar give a fixed height of 180 +
    // 24 + 12 = 216.
    pages->setFixedHeight(boxHeight + pages->tabBar()->sizeHint().height() + 12);
}

} // namespace

// The order matters: menus fill m_controls' actions first, the binder exists before any page
// builder takes it, and the editor area is built before the left pages.
Tf_main::Tf_main(QWidget *parent) : QMainWindow(parent), m_controller(std::make_unique<SealController>())
{
    setObjectName(QStringLiteral("f_main"));
    setWindowTitle(tr(kAppTitle));
    setFont(qtFont(TFontSpec::songti(13)));
    // Menus open as windows of their own and would not take the window's face.
    QApplication::setFont(font(), "QMenu");
    resize(1066, 630);

    m_binder = new EditorBinder(*m_controller, this);

    buildMenus();
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());

    auto *splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setChildrenCollapsible(false);
    // The editor area is built first: the preview's element pages bind after the editors exist.
    m_mainArcInput = new QLineEdit(central);
    const FieldTable &table = FieldTable::instance();
    // The line takes the editor name the field table lists for the first arc text, so the
    // findChild lookup below finds it among the text inputs.
    m_mainArcInput->setObjectName(table.field(&TSealParams::arcTexts, 0, &TArcTextParams::text).editor);
    m_mainArcInput->setFixedHeight(75);
    m_mainArcInput->setAccessibleName(tr("主弧形文字 文字"));
    QWidget *editors = buildEditorArea();
    splitter->addWidget(buildLeftPages());
    splitter->addWidget(editors);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    // Splits the current width, 1066 after the resize above, as 668 for the left pages and 398 for
    // the editors; the stretch factors then give later width changes to the left side.
    splitter->setSizes({width() - kEditorAreaWidth, kEditorAreaWidth});
    column->addWidget(splitter, 1);

    // Bound only after the arc page was built with it, and added last so it runs across the bottom
    // under the splitter.
    m_binder->bindText(m_mainArcInput);
    column->addWidget(m_mainArcInput);
    setCentralWidget(central);

    m_status = new QLabel(tr(kStatusIdle), this);
    m_status->setObjectName(QStringLiteral("lb_status"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setFixedHeight(28);
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(m_status, 1);

    // Created once every page exists; both take the binder, and the font commands also the pages
    // collection the builders were given.
    m_fontCommands = new FontCommands(this, *m_binder, m_controls.pages, this);
    m_colourCommands = new ColourCommands(this, *m_binder, this);
    ConnectFormatCommands(*this);

    // Gathers the input lines of every arc and sub text by the editor names the field table gives;
    // a name with no matching QLineEdit is skipped. These lines take the seal's background in
    // onGenerationStarted.
    QStringList textEditors;
    for (int i = 0; i < kArcTextCount; ++i)
        textEditors << table.field(&TSealParams::arcTexts, i, &TArcTextParams::text).editor;
    for (int i = 0; i < kSubTextCount; ++i)
        textEditors << table.field(&TSealParams::subTexts, i, &TSubTextParams::text).editor;
    for (const QString &name : std::as_const(textEditors))
        if (auto *input = findChild<QLineEdit *>(name))
            m_textInputs << input;

    connect(m_controller.get(), &SealController::generationStarted, this, &Tf_main::onGenerationStarted);
    connect(m_controller.get(), &SealController::generationFinished, this, &Tf_main::onGenerationFinished);
    connect(m_controller.get(), &SealController::generated, this, &Tf_main::onGenerated);
    connect(m_controller.get(), &SealController::generationFailed, this, &Tf_main::showError);
    // After all parameters are reset, the unit labels and the preview's place are redone, since
    // resolution and frame size may have changed with them.
    connect(m_controller.get(), &SealController::paramsReset, this, [this] {
        updateUnitLabels();
        layoutPreview();
    });
    // The unit labels and the preview's place follow the resolution and the main frame's size.
    const QStringList sizePaths{table.field(&TSealParams::output, &TSealOutputParams::dpi).path,
                                table.field(&TSealParams::frames, 0, &TFrameParams::width).path,
                                table.field(&TSealParams::frames, 0, &TFrameParams::height).path};
    connect(m_controller.get(), &SealController::fieldChanged, this, [this, sizePaths](const QString &path) {
        if (sizePaths.contains(path)) {
            updateUnitLabels();
            layoutPreview();
        }
    });

    // The keyboard reads the window like the eye: the top bar, the preview side, the editors
    // and last the main arc's input line that runs across the bottom.
    setTabOrder(m_controls.programFolder, m_mainArcInput);

    // Options are read before the first layout so the skin, shortcut and white-border settings
    // hold the saved values; the saved seal format itself loads later, in startupTask.
    readOptions();
    updateUnitLabels();
    layoutPreview();
}

Tf_main::~Tf_main()
{
    // The editors go first: they talk to the controller while they are torn down.
    delete takeCentralWidget();
}

// Finds a menu or key action by object name, e.g. "act_save"; gives null when no action has that
// name.
QAction *Tf_main::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

void Tf_main::showPreviewPage()
{
    // Index 0 is the "图章预览" tab, the first one buildLeftPages adds.
    m_leftPages->setCurrentIndex(0);
}

// Every listed item starts disabled and its QAction is stored in the MainWindowControls member its
// slot names; only exit and restore defaults are enabled and connected here.
void Tf_main::buildMenus()
{
    using C = MainWindowControls;
    struct Item {
        const char *name;
        const char *caption;
        QAction *C::*slot;
    };
    // An all-null item stands for a separator; fill tests only the name.
    const Item separator{nullptr, nullptr, nullptr};
    auto fill = [this](const char *title, std::initializer_list<Item> items) {
        QMenu *menu = menuBar()->addMenu(tr(title));
        for (const Item &item : items) {
            if (!item.name) {
                menu->addSeparator();
                continue;
            }
            QAction *a = menu->addAction(tr(item.caption));
            a->setObjectName(QString::fromLatin1(item.name));
            a->setEnabled(false);
            // Writes the action into the member the item points at, e.g. &C::saveSeal fills
            // m_controls.saveSeal.
            m_controls.*item.slot = a;
        }
        return menu;
    };
    // Alt and the marked letter open a menu; the letter belongs to the caption, so that each
    // language marks one of its own words.
    fill(QT_TR_NOOP("文件(&F)"), {{"act_save", QT_TR_NOOP("保存图章"), &C::saveSeal},
                                  {"act_print", QT_TR_NOOP("打印图章"), &C::printSeal},
                                  {"act_save_binary", QT_TR_NOOP("按指定阀值对图章进行二值化保存"), &C::saveBinarised},
                                  separator,
                                  {"act_load_format", QT_TR_NOOP("调用格式"), &C::loadFormat},
                                  {"act_save_format", QT_TR_NOOP("保存为格式"), &C::saveFormat},
                                  {"act_export_formats", QT_TR_NOOP("格式文件另存"), &C::exportFormats},
                                  {"act_import_formats", QT_TR_NOOP("导入格式文件"), &C::importFormats},
                                  separator,
                                  {"act_exit", QT_TR_NOOP("退出"), &C::exit}});
    fill(QT_TR_NOOP("格式(&G)"),
         {{"act_background_color", QT_TR_NOOP("底色"), &C::backgroundColour},
          {"act_frame_color", QT_TR_NOOP("边框颜色"), &C::frameColour},
          {"act_line_color", QT_TR_NOOP("线颜色"), &C::lineColour},
          separator,
          {"act_arc_font", QT_TR_NOOP("弧形文字字体"), &C::arcFonts},
          {"act_subtext_font", QT_TR_NOOP("副文文字字体"), &C::subTextFonts},
          {"act_solid_star_font", QT_TR_NOOP("实心五星字体"), &C::solidStarFont},
          {"act_hollow_star_font", QT_TR_NOOP("空心五星字体"), &C::hollowStarFont},
          {"act_custom_font", QT_TR_NOOP("自定义文字字体"), &C::customTextFonts},
          separator,
          {"act_star_color", QT_TR_NOOP("五星颜色"), &C::starColours},
          {"act_arc_color", QT_TR_NOOP("弧形文字颜色"), &C::arcColours},
          {"act_subtext_color", QT_TR_NOOP("副文文字颜色"), &C::subTextColours},
          {"act_custom_color", QT_TR_NOOP("自定义文字颜色"), &C::customTextColours},
          separator,
          {"act_all_color", QT_TR_NOOP("五星/边框/线/弧形文字/副文/自定义文字颜色"), &C::allColours}});
    fill(QT_TR_NOOP("系统(&S)"), {{"act_no_skin", QT_TR_NOOP("不使用皮肤外观"), &C::noSkin},
                                  {"act_desktop_shortcut", QT_TR_NOOP("生成桌面快捷图标"), &C::desktopShortcut},
                                  separator,
                                  {"act_restore_defaults", QT_TR_NOOP("恢复默认设置"), &C::restoreDefaults}});
    fill(QT_TR_NOOP("帮助(&H)"), {{"act_help", QT_TR_NOOP("帮助"), &C::help},
                                  {"act_seal_sizes", QT_TR_NOOP("印章知识"), &C::sealSizes},
                                  {"act_licence", QT_TR_NOOP("软件许可协议"), &C::licence},
                                  separator,
                                  {"act_about", QT_TR_NOOP("关于"), &C::about}});

    // Both are options saved on close; the shortcut item starts checked until readOptions sets the
    // stored value.
    m_controls.noSkin->setCheckable(true);
    m_controls.desktopShortcut->setCheckable(true);
    m_controls.desktopShortcut->setChecked(true);

    // Keys of the common commands; the menus show them beside the items.
    const std::pair<QAction *, QKeySequence> shortcuts[] = {
        {m_controls.saveSeal, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {m_controls.printSeal, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {m_controls.loadFormat, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {m_controls.saveFormat, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {m_controls.exit, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {m_controls.help, QKeySequence(Qt::Key_F1)},
    };
    for (const auto &[item, key] : shortcuts)
        item->setShortcut(key);
    // F10 opens the menu bar as on other desktops.
    auto *menuKey = new QAction(this);
    menuKey->setObjectName(QStringLiteral("act_menu"));
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] {
        // On an empty menu bar value(0) gives null and F10 does nothing.
        if (QAction *first = menuBar()->actions().value(0))
            menuBar()->setActiveAction(first);
    });

    m_controls.exit->setEnabled(true);
    connect(m_controls.exit, &QAction::triggered, this, &QWidget::close);
    m_controls.restoreDefaults->setEnabled(true);
    connect(m_controls.restoreDefaults, &QAction::triggered, this, &Tf_main::restoreDefaultSettings);
}

QWidget *Tf_main::buildTopBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("pnl_top"));
    bar->setFixedHeight(41);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    m_formatLabel = new QLabel(tr(kNoFormatLabel), bar);
    m_formatLabel->setObjectName(QStringLiteral("lb_format"));
    QFont big = m_formatLabel->font();
    big.setBold(true);
    m_formatLabel->setFont(big);
    auto *samples = new QPushButton(tr("查看图章示例"), bar);
    samples->setObjectName(QStringLiteral("btn_samples"));
    // The samples button starts disabled; here it is only stored in m_controls, while the exit
    // button closes the window like the exit menu item.
    samples->setEnabled(false);
    m_controls.showSamples = samples;
    auto *exit = new QPushButton(tr("退出"), bar);
    exit->setObjectName(QStringLiteral("btn_exit"));
    m_controls.exitButton = exit;
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(m_formatLabel, 1);
    row->addWidget(samples);
    row->addWidget(exit);
    return bar;
}

QWidget *Tf_main::buildLeftPages()
{
    m_leftPages = new QTabWidget;
    m_leftPages->setObjectName(QStringLiteral("pgc_main"));
    m_leftPages->setAccessibleName(tr("图章预览和说明"));

    // "图章预览": hint strip, the scrollable surface and the row of element pages.
    m_previewPage = new QWidget;
    m_previewPage->setObjectName(QStringLiteral("pnl2"));
    auto *column = new QVBoxLayout(m_previewPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *hint = new QLabel(tr("如果使用中有问题,请先看帮助"), m_previewPage);
    hint->setObjectName(QStringLiteral("lb_hint"));
    hint->setContentsMargins(6, 3, 6, 3);
    hint->setAutoFillBackground(true);
    QPalette hintColours = hint->palette();
    hintColours.setColor(QPalette::Window, QColor(0xff, 0xf8, 0xd8));
    hintColours.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xc0));
    // Setting its own palette marks the hint WA_SetPalette, so the skin keeps these two colours
    // and fills the other roles from its own palette.
    hint->setPalette(hintColours);
    column->addWidget(hint);

    m_scroll = new QScrollArea(m_previewPage);
    m_scroll->setObjectName(QStringLiteral("sb_preview"));
    m_scroll->setAccessibleName(tr("图章预览"));
    m_scroll->setWidgetResizable(true);
    // The holder, not the surface, is the scroll area's widget: layoutPreview places the surface
    // inside it and sizes the holder so the scroll bars reach the whole surface.
    m_surfaceHolder = new QWidget;
    m_surface = new PreviewSurface(m_surfaceHolder);
    // The window skin leaves the preview alone.
    m_surfaceHolder->setProperty("tag", ThemeManager::kSkipTag);
    m_scroll->setWidget(m_surfaceHolder);
    connect(m_surface, &PreviewSurface::zoomChanged, this, &Tf_main::layoutPreview);
    column->addWidget(m_scroll, 1);

    m_elementPages = buildElementPages(*m_binder, m_controls.pages);
    showEveryTab(m_elementPages);
    m_elementPages->setAccessibleName(tr("五星、外部图片和线"));
    for (QGroupBox *box : m_elementPages->findChildren<QGroupBox *>()) {
        // The boxes lie outside any layout: they take the size of their contents whenever the
        // skin or the language changes it, and are centred again (the resize filter).
        box->layout()->setSizeConstraint(QLayout::SetFixedSize);
        box->installEventFilter(this);
    }
    fitElementPages(m_elementPages);
    column->addWidget(m_elementPages);
    // Resizes of each element page and of the preview page also reach eventFilter, which centres
    // the boxes and places the surface again.
    for (int i = 0; i < m_elementPages->count(); ++i)
        m_elementPages->widget(i)->installEventFilter(this);
    m_previewPage->installEventFilter(this);
    m_leftPages->addTab(m_previewPage, tr("图章预览"));

    auto *samples = new QWidget;
    samples->setObjectName(QStringLiteral("ts_samples"));
    auto *view = new QLabel(samples);
    view->setObjectName(QStringLiteral("ImageEnView1"));
    (new QVBoxLayout(samples))->addWidget(view);
    m_leftPages->addTab(samples, tr("图章示例"));

    m_leftPages->addTab(CreateUsageTab(), tr("使用说明"));
    m_leftPages->addTab(CreateChangeListTab(), tr("更新列表"));
    return m_leftPages;
}

QWidget *Tf_main::buildEditorArea()
{
    auto *area = new QWidget;
    area->setObjectName(QStringLiteral("pnl_editors"));
    area->setMinimumWidth(kEditorAreaWidth);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(4, 4, 4, 4);

    m_editorPages = new QTabWidget(area);
    // All six page tabs stay in sight; the area widens a little if the style needs it.
    m_editorPages->setUsesScrollButtons(false);
    m_editorPages->setElideMode(Qt::ElideNone);
    m_editorPages->setObjectName(QStringLiteral("pgc_editors"));
    m_editorPages->addTab(scrollable(buildOutputPage(*m_binder)), tr("输出参数"));
    m_editorPages->addTab(scrollable(buildFramePage(*m_binder, m_controls.pages)), tr("边框"));
    m_editorPages->addTab(scrollable(buildArcPage(*m_binder, m_mainArcInput, m_controls.pages)), tr("弧形文字"));
    m_editorPages->addTab(scrollable(buildSubTextPage(*m_binder, m_controls.pages)), tr("副文"));
    m_editorPages->addTab(scrollable(buildEffectsPage(*m_binder, m_controls.pages)), tr("特效"));
    m_editorPages->addTab(scrollable(buildCustomTextPage(*m_binder, m_controls.pages)), tr("自定义文字"));
    m_editorPages->setAccessibleName(tr("参数页"));
    // A page holding a tab widget of its own gives it the outer tab's caption as accessible name
    // and the same visible-tabs rule.
    for (int i = 0; i < m_editorPages->count(); ++i)
        if (auto *scroll = qobject_cast<QScrollArea *>(m_editorPages->widget(i)))
            if (auto *inner = qobject_cast<QTabWidget *>(scroll->widget())) {
                inner->setAccessibleName(m_editorPages->tabText(i));
                showEveryTab(inner);
            }
    // Looked up by object name; stays null when no page holds a "lst1" list.
    m_customList = m_editorPages->findChild<QListWidget *>(QStringLiteral("lst1"));
    column->addWidget(m_editorPages, 1);

    auto *row = new QHBoxLayout;
    auto *generate = new QPushButton(tr("生成图章"), area);
    generate->setObjectName(QStringLiteral("btn_generate"));
    generate->setMinimumHeight(30);
    m_controls.generate = generate;
    connect(generate, &QPushButton::clicked, m_controller.get(), &SealController::generate);
    auto *generateKey = new QAction(this);
    generateKey->setObjectName(QStringLiteral("act_generate"));
    generateKey->setShortcut(QKeySequence(Qt::Key_F5));
    addAction(generateKey);
    // The button and F5 both call generate directly; the action sits on the window, so the key
    // works wherever the focus is inside it.
    connect(generateKey, &QAction::triggered, m_controller.get(), &SealController::generate);
    generate->setToolTip(tr("生成图章 (F5)"));
    m_refreshCheck = new QCheckBox(tr("实时刷新界面"), area);
    m_refreshCheck->setObjectName(QStringLiteral("ck_refresh"));
    // This first check does not reach the controller: the toggled connection is made only on the
    // next line.
    m_refreshCheck->setChecked(true);
    // Switching live refresh on does not generate by itself; the next edit or press does.
    connect(m_refreshCheck, &QCheckBox::toggled, m_controller.get(), &SealController::setLiveRefresh);
    row->addWidget(generate, 1);
    row->addWidget(m_refreshCheck);
    column->addLayout(row);

    m_mmLabel = new QLabel(area);
    m_mmLabel->setObjectName(QStringLiteral("Label279"));
    m_pointLabel = new QLabel(area);
    m_pointLabel->setObjectName(QStringLiteral("Label280"));
    column->addWidget(m_mmLabel);
    column->addWidget(m_pointLabel);

    // Shows the application folder with a "/" added; the constructor's tab order also starts from
    // this field.
    auto *path = new QLineEdit(QCoreApplication::applicationDirPath() + QLatin1Char('/'), area);
    path->setObjectName(QStringLiteral("E_path"));
    path->setReadOnly(true);
    path->setToolTip(tr("双击打开路径所在目录"));
    path->setAccessibleName(tr("程序所在目录"));
    path->setAccessibleDescription(tr("双击打开路径所在目录"));
    m_controls.programFolder = path;
    column->addWidget(path);
    return area;
}

void Tf_main::readOptions()
{
    // A VnsError from preparing the data folder or reading the options is shown, and the items
    // keep the values buildMenus gave them.
    try {
        EnsureDataFolder();
        const AppOptions options = ReadAppOptions();
        m_controls.noSkin->setChecked(options.noSkin);
        m_controls.desktopShortcut->setChecked(options.desktopShortcut);
        SealController::BulkChange bulk(*m_controller, false);
        bulk.params().output.cutWhiteBorder = options.cutWhiteBorder;
    } catch (const VnsError &e) {
        showError(e.message());
    }
}

void Tf_main::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // A spontaneous show, such as the desktop restoring the window, changes nothing here.
    if (event->spontaneous())
        return;
    m_binarisedSave = false;
    m_doNotSave = false;
    setWindowTitle(tr(kAppTitle));
    for (QTabWidget *tabs : findChildren<QTabWidget *>())
        tabs->setCurrentIndex(0);
    if (!m_startupArmed) {
        m_startupArmed = true;
        // The task runs from the event loop after this show has been handled, once per window.
        QTimer::singleShot(1, this, &Tf_main::startupTask);
    }
}

void Tf_main::startupTask()
{
    if (m_startupDone)
        return;
    m_startupDone = true;
    // Hides the second left tab, the "图章示例" page.
    m_leftPages->setTabVisible(1, false);

    // The whole work area, without entering the maximised state.
    if (const QScreen *s = screen()) {
        const QRect work = s->availableGeometry();
        // frame is the title bar and border around the client area; e.g. a 1920 x 1040 work area
        // with a 2 x 32 frame gives a client size of 1918 x 1008.
        const QSize frame = frameGeometry().size() - geometry().size();
        move(work.topLeft());
        resize(work.size() - frame);
    }

    fillCustomTextList(m_customList);
    if (m_controls.desktopShortcut->isChecked())
        emit desktopShortcutWanted();
    // From here on closeEvent writes the current parameters back.
    m_controller->setStarted(true);
    // Without a settings file (first run, or after "恢复默认设置") the built-in defaults stay.
    if (QFile::exists(SettingsFilePath())) {
        try {
            m_controller->loadFormat(QString::fromLatin1(kCurrentSection));
        } catch (const VnsError &e) {
            showError(e.message());
        }
    }
    // Lets pending events, such as those from the move and resize above, be handled before the
    // labels and the first generation.
    QCoreApplication::processEvents();
    updateUnitLabels();
    m_controller->generate();
}

void Tf_main::closeEvent(QCloseEvent *event)
{
    // Nothing is written after "恢复默认设置", nor before the start-up task has loaded the
    // current parameters (the defaults would overwrite what the settings file holds).
    if (!m_doNotSave && m_controller->isStarted()) {
        try {
            m_controller->saveFormat(QString::fromLatin1(kCurrentSection), QString::fromUtf8(kCurrentName));
            AppOptions options;
            options.noSkin = m_controls.noSkin->isChecked();
            options.desktopShortcut = m_controls.desktopShortcut->isChecked();
            options.cutWhiteBorder = m_controller->params().output.cutWhiteBorder;
            WriteAppOptions(options);
        } catch (const VnsError &e) {
            showError(e.message());
        }
    }
    // The window closes whether or not saving succeeded.
    event->accept();
}

void Tf_main::bringToFront()
{
    // Clears only the minimised bit, so a maximised window comes back maximised.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void Tf_main::restoreDefaultSettings()
{
    try {
        RestoreDefaultSettings();
    } catch (const VnsError &e) {
        showError(e.message());
        return;
    }
    QMessageBox::information(this, tr("提示"), tr("设置成功,退出程序!"));
    // The error path above returns before this; on success the flag stops closeEvent from writing
    // the current parameters over the restored defaults.
    m_doNotSave = true;
    close();
}

void Tf_main::openMosaicTool()
{
    // Runs modally on the controller's preview picture, parameters and main frame vertices;
    // control comes back when the tool closes.
    Tf_mosaic tool(m_controller->preview(), m_controller->params(), m_controller->mainFrameVertices(), this);
    tool.exec();
}

void Tf_main::openOpacityTool()
{
    // The page pictured behind the result is the usage text the window shows.
    QString usage;
    // With no "mmo_usage" text edit the tool gets an empty text.
    if (const auto *memo = findChild<QPlainTextEdit *>(QStringLiteral("mmo_usage")))
        usage = memo->toPlainText();
    Tf_tmd tool(m_controller->preview(), m_controller->params().output.dpi, this, usage);
    tool.exec();
}

bool Tf_main::eventFilter(QObject *watched, QEvent *event)
{
    // Any watched resize places the preview again; a group box's resize first refits the element
    // pages' height, since the box follows its content's size. The event is then passed on to the
    // base class.
    if (event->type() == QEvent::Resize) {
        if (qobject_cast<QGroupBox *>(watched))
            fitElementPages(m_elementPages);
        layoutPreview();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Tf_main::layoutPreview()
{
    if (!m_surface)
        return;
    const TSealParams &p = m_controller->params();
    const QSize picture = m_controller->preview().size();
    // Zoomed, the surface grows with the seal; "fit" makes the seal fill the visible panel.
    if (!picture.isEmpty()) {
        // Fit zoom is the smaller ratio after a 4-pixel margin: a 600 x 400 picture in a 304 x 404
        // viewport gives min(300/600, 400/400) = 0.5. An empty picture leaves the fit zoom as it
        // was.
        const QSize panel = m_scroll->viewport()->size() - QSize(4, 4);
        m_surface->setFitZoom(
            std::min(panel.width() / double(picture.width()), panel.height() / double(picture.height())));
    }
    const double zoom = m_surface->zoom();
    // At zoom 1 surfacePlacement decides from the seal's surface size, the picture, the preview
    // page and the element pages' height; otherwise the surface sits at (1, 1) sized to the scaled
    // picture, e.g. 600 x 400 at 0.5 gives 300 x 200.
    const QRect place = zoom == 1.0 ? surfacePlacement(QSize(int(p.surfaceWidth()), int(p.surfaceHeight())), picture,
                                                       m_previewPage->size(), m_elementPages->height())
                                    : QRect(QPoint(1, 1), (QSizeF(picture) * zoom).toSize());
    // The holder reaches the surface's right and bottom edges plus 2: a place at (1, 1) of 300 x
    // 200 has right 300 and bottom 200, so 302 x 202.
    m_surfaceHolder->setMinimumSize(place.right() + 2, place.bottom() + 2);
    m_surface->setGeometry(place);
    // The element pages' group boxes stay centred across the tab.
    for (int i = 0; i < m_elementPages->count(); ++i) {
        QWidget *page = m_elementPages->widget(i);
        if (auto *box = page->findChild<QGroupBox *>())
            box->move(qMax(0, (page->width() - box->width()) / 2), 2);
    }
    // The preview page's size becomes the controller's sub-frame limit, which onGenerated hands on
    // to the artwork.
    m_controller->setSubFrameLimit(m_previewPage->size());
}

void Tf_main::updateUnitLabels()
{
    // Both labels depend only on the output dpi; the point label also uses the fixed
    // kScreenPixelsPerInch.
    const int dpi = m_controller->params().output.dpi;
    m_mmLabel->setText(pixelsPerMmText(dpi));
    m_pointLabel->setText(pointSizeText(kScreenPixelsPerInch, dpi));
}

void Tf_main::onGenerationStarted()
{
    m_status->setText(tr(kStatusBusy));
    // repaint draws the busy text at once rather than waiting for the event loop.
    m_status->repaint();
    // The text inputs take the seal's background.
    const TSealParams &p = m_controller->params();
    // A transparent seal gives white inputs; the palettes are only touched when the colour differs
    // from the last one applied.
    const QColor background = p.output.transparent ? QColor(Qt::white) : toQColor(p.backgroundColor);
    if (background != m_inputBackground) {
        m_inputBackground = background;
        for (QLineEdit *input : std::as_const(m_textInputs)) {
            QPalette pal = input->palette();
            pal.setColor(QPalette::Base, background);
            // Setting the palette marks the input WA_SetPalette, and restoreWidget keeps a Base
            // that differs from what the skin gave it.
            input->setPalette(pal);
        }
    }
}

void Tf_main::onGenerationFinished()
{
    m_status->setText(tr(kStatusIdle));
}

void Tf_main::onGenerated()
{
    // The surface gets both the raster preview and an artwork built from the parameters of that
    // generation at preview extent, then is placed again since the picture size may have changed.
    m_surface->setPicture(m_controller->preview());
    m_surface->setArtwork(std::make_shared<const SealArtwork>(
        m_controller->generatedParams(), SealArtwork::Extent::Preview, m_controller->subFrameLimit()));
    layoutPreview();
}

void Tf_main::showError(const QString &message)
{
    // Not modal: an error raised inside an edit must not stop the edit in a nested loop.
    auto *box = new QMessageBox(QMessageBox::Critical, tr(kAppTitle), message, QMessageBox::Ok);
    box->setObjectName(QStringLiteral("errorBox"));
    // The box deletes itself when closed, so repeated errors leave nothing behind.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

} // namespace vns::gui
