#pragma once

#include "mainwindowcontrols.h"

#include <QColor>
#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QCheckBox;
class QScrollArea;
class QTabWidget;

namespace vns::gui {

class ColourCommands;
class EditorBinder;
class FontCommands;
class PreviewSurface;
class SealController;

// The main window. It lays out the editor pages, the preview and the menus, runs the
// start-up task once after it is first shown, and saves the current parameters and the
// options when it closes. The seal parameters and the refresh rules live in the controller.
//
// The object names of its controls, kept for tests, styles and the saved window state (the
// wiring connects the typed MainWindowControls instead):
//   menu "文件":  act_save "保存图章", act_print "打印图章", act_save_binary
//                "按指定阀值对图章进行二值化保存", act_load_format "调用格式",
//                act_save_format "保存为格式", act_export_formats "格式文件另存",
//                act_import_formats "导入格式文件", act_exit "退出"
//   menu "格式":  act_background_color "底色", act_frame_color "边框颜色", act_line_color "线颜色",
//                act_arc_font "弧形文字字体", act_subtext_font "副文文字字体",
//                act_solid_star_font "实心五星字体", act_hollow_star_font "空心五星字体",
//                act_custom_font "自定义文字字体", act_star_color "五星颜色",
//                act_arc_color "弧形文字颜色", act_subtext_color "副文文字颜色",
//                act_custom_color "自定义文字颜色", act_all_color "五星/边框/线/弧形文字/副文/自定义文字颜色"
//   menu "系统":  act_no_skin "不使用皮肤外观" (check), act_desktop_shortcut "生成桌面快捷图标"
//                (check), act_restore_defaults "恢复默认设置"
//   menu "帮助":  act_help "帮助", act_seal_sizes "印章知识", act_licence "软件许可协议", act_about "关于"
//   top bar:     lb_format (current format label), btn_samples "查看图章示例", btn_exit "退出"
//   editor area: pgc_editors, btn_generate "生成图章", ck_refresh "实时刷新界面", Label279, Label280, E_path
//   left tabs:   pgc_main with ts_preview (pnl2) "图章预览", ts_samples "图章示例" (ImageEnView1),
//                ts_usage "使用说明" (mmo_usage), ts_changes "更新列表" (mmo_changes)
//   font and colour buttons of the pages (b_hx1.., BitBtn6.., b_fw1.., btn_sxwx, btn3, btn2, btn1,
//   BitBtn17.., btn5..btn12) and the tool buttons b_mosaic, SpeedButton1.
// The window connects the menu "格式", the font and colour buttons and the tool buttons itself
// (ConnectFormatCommands); the other items of "文件", "系统" and "帮助" are enabled by
// ConnectFileCommands and ConnectInfoCommands, which connect them.
class Tf_main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tf_main(QWidget *parent = nullptr);
    ~Tf_main() override;

    SealController &controller() const { return *m_controller; }
    EditorBinder &binder() const { return *m_binder; }
    PreviewSurface *surface() const { return m_surface; }
    QLabel *formatLabel() const { return m_formatLabel; }
    // The menu items and buttons by what they do.
    const MainWindowControls &controls() const { return m_controls; }
    // A menu item by object name, null when there is none (tests look items up this way).
    QAction *action(const QString &objectName) const;
    // Selects the left page "图章预览".
    void showPreviewPage();
    // The font and colour commands; tests replace their dialogs.
    FontCommands &fontCommands() const { return *m_fontCommands; }
    ColourCommands &colourCommands() const { return *m_colourCommands; }

    // Set by "恢复默认设置": closing then writes nothing.
    bool doNotSave() const { return m_doNotSave; }
    // Set only while the binarised save runs the save command; cleared when the window is shown.
    bool binarisedSave() const { return m_binarisedSave; }
    void setBinarisedSave(bool on) { m_binarisedSave = on; }

    // Shows the window in front of the others, restoring it when minimised (a second start
    // asks for this).
    void bringToFront();

    // "恢复默认设置": deletes the settings file, says so and closes without saving.
    void restoreDefaultSettings();

    // The tools of the effects page, shown modally over the window: "马赛克/柔化" and
    // "图像透明度". Both start from the preview picture.
    void openMosaicTool();
    void openOpacityTool();

signals:
    // The start-up task asks for the desktop shortcut when its option is checked.
    void desktopShortcutWanted();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    QWidget *buildTopBar();
    QWidget *buildLeftPages();
    QWidget *buildEditorArea();
    void readOptions();
    void startupTask();
    void layoutPreview();
    void updateUnitLabels();
    void onGenerationStarted();
    void onGenerationFinished();
    void onGenerated();
    void showError(const QString &message);

    std::unique_ptr<SealController> m_controller;
    MainWindowControls m_controls;
    EditorBinder *m_binder = nullptr;
    FontCommands *m_fontCommands = nullptr;
    ColourCommands *m_colourCommands = nullptr;
    PreviewSurface *m_surface = nullptr;
    QWidget *m_surfaceHolder = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_previewPage = nullptr;
    QTabWidget *m_leftPages = nullptr;
    QTabWidget *m_editorPages = nullptr;
    QTabWidget *m_elementPages = nullptr;
    QLabel *m_formatLabel = nullptr;
    QLabel *m_status = nullptr;
    QLabel *m_mmLabel = nullptr;
    QLabel *m_pointLabel = nullptr;
    QLineEdit *m_mainArcInput = nullptr;
    QListWidget *m_customList = nullptr;
    QCheckBox *m_refreshCheck = nullptr;
    QList<QLineEdit *> m_textInputs;
    QColor m_inputBackground = Qt::white;
    bool m_startupArmed = false;
    bool m_startupDone = false;
    bool m_doNotSave = false;
    bool m_binarisedSave = false;
};

} // namespace vns::gui
