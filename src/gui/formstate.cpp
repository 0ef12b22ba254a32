/*
 * Saves and restores a window's geometry and control values in an INI file. forEachComponent walks
 * the object tree, kindOf classifies each object, and saveComponent or loadComponent writes or
 * reads its single value under the window's section; nested windows recurse through the public
 * functions into their own sections. Saving writes the geometry keys first, then each control.
 * Loading applies the geometry clamped to the work area, lets pending events run, then sets the
 * controls.
 */
#include "formstate.h"

#include "model/color.h"
#include "model/error.h"
#include "persist/encodings.h"
#include "persist/inifile.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QErrorMessage>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <memory>

namespace vns::gui {

namespace {

// How one object takes part in the walk: entered, skipped whole, treated as a nested window, or
// stored as one value of the listed sort.
enum class Kind {
    Descend, // a container or plain object: its children are visited
    Opaque,  // not stored, and its insides are its own
    Window,
    LineEdit,
    PasswordEdit,
    SpinBox,
    DoubleSpinBox,
    ListCombo,
    TextCombo,
    CheckState,
    SpeedButton,
    Slider,
    ColorDialog,
    Menu,
};

// These dialogs are skipped whole, so their inner controls never reach the file.
bool isStandardDialog(QObject *o)
{
    return qobject_cast<QFileDialog *>(o) || qobject_cast<QMessageBox *>(o) || qobject_cast<QFontDialog *>(o) ||
           qobject_cast<QInputDialog *>(o) || qobject_cast<QProgressDialog *>(o) || qobject_cast<QErrorMessage *>(o);
}

// Order matters: menus, colour dialogs and standard dialogs are top-level widgets, so they are
// tested before isWindow; QCheckBox and QRadioButton come before the general QAbstractButton, and
// QSpinBox and QSlider before the abstract bases that mark the rest Opaque.
Kind kindOf(QObject *o)
{
    if (qobject_cast<QMenu *>(o))
        return Kind::Menu;
    if (qobject_cast<QColorDialog *>(o))
        return Kind::ColorDialog;
    if (isStandardDialog(o))
        return Kind::Opaque;
    auto *w = qobject_cast<QWidget *>(o);
    if (!w)
        return Kind::Descend;
    // Any other top-level widget is a nested window with its own section.
    if (w->isWindow())
        return Kind::Window;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->echoMode() == QLineEdit::Password || e->echoMode() == QLineEdit::PasswordEchoOnEdit
                   ? Kind::PasswordEdit
                   : Kind::LineEdit;
    if (qobject_cast<QSpinBox *>(w))
        return Kind::SpinBox;
    if (qobject_cast<QDoubleSpinBox *>(w))
        return Kind::DoubleSpinBox;
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->isEditable() ? Kind::TextCombo : Kind::ListCombo;
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
        return Kind::CheckState;
    if (qobject_cast<QAbstractButton *>(w))
        return Kind::SpeedButton;
    if (qobject_cast<QSlider *>(w))
        return Kind::Slider;
    // Scroll bars, dials, tab bars, item views and text edits are not stored, and their internal
    // children are not walked.
    if (qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QTabBar *>(w) ||
        qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w))
        return Kind::Opaque;
    return Kind::Descend;
}

bool storable(QObject *o)
{
    const QString name = o->objectName();
    // An object without a name would have no key, and "qt_" names belong to Qt's own internal
    // children.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

int tagOf(QObject *o)
{
    // A missing or non-numeric property reads as 0, so with skipTag 0 every untagged control is
    // left out.
    return o->property("tag").toInt();
}

QString sectionOf(QWidget *window)
{
    const QString name = window->objectName();
    // A nameless window uses its class name as its section.
    return name.isEmpty() ? QString::fromLatin1(window->metaObject()->className()) : name;
}

// Calls visit(object, kind) for every object the window owns that is stored or is a
// nested window, depth first in children() order.
void forEachComponent(QObject *parent, const std::function<void(QObject *, Kind)> &visit)
{
    const QObjectList children = parent->children(); // a copy: visiting may change the tree
    for (QObject *child : children) {
        const Kind kind = kindOf(child);
        switch (kind) {
        case Kind::Descend:
            forEachComponent(child, visit);
            break;
        case Kind::Opaque:
            break;
        case Kind::Window:
            visit(child, kind);
            break;
        default:
            // Nested windows are visited whatever their name; other objects only when storable.
            if (storable(child))
                visit(child, kind);
            break;
        }
    }
}

QRect workArea(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed 1024×768 rectangle at the origin stands in.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void saveComponent(TIniStore &ini, const QString &section, QObject *o, Kind kind)
{
    const QString name = o->objectName();
    switch (kind) {
    case Kind::LineEdit:
        ini.writeString(section, name, static_cast<QLineEdit *>(o)->text());
        break;
    case Kind::PasswordEdit:
        ini.writeString(section, name, EncodeUserText(static_cast<QLineEdit *>(o)->text()));
        break;
    case Kind::SpinBox:
        ini.writeInteger(section, name, static_cast<QSpinBox *>(o)->value());
        break;
    case Kind::DoubleSpinBox:
        // QString::number keeps six significant digits by default, so 3.14159265 is stored as
        // 3.14159.
        ini.writeString(section, name, QString::number(static_cast<QDoubleSpinBox *>(o)->value()));
        break;
    case Kind::ListCombo:
        ini.writeInteger(section, name, static_cast<QComboBox *>(o)->currentIndex());
        break;
    case Kind::TextCombo:
        ini.writeString(section, name, static_cast<QComboBox *>(o)->currentText());
        break;
    case Kind::CheckState:
        ini.writeBool(section, name, static_cast<QAbstractButton *>(o)->isChecked());
        break;
    case Kind::SpeedButton:
        // Buttons other than check and radio buttons store their tool tip as their value.
        ini.writeString(section, name, static_cast<QAbstractButton *>(o)->toolTip());
        break;
    case Kind::Slider:
        ini.writeInteger(section, name, static_cast<QSlider *>(o)->value());
        break;
    case Kind::ColorDialog:
        ini.writeInteger(section, name, fromQColor(static_cast<QColorDialog *>(o)->currentColor()));
        break;
    case Kind::Menu:
        // Each named action gets its own key, e.g. menu "mnuView" with action "actGrid" is stored
        // as "mnuView_actGrid".
        for (QAction *a : static_cast<QMenu *>(o)->actions())
            if (storable(a))
                ini.writeBool(section, name + QLatin1Char('_') + a->objectName(), a->isChecked());
        break;
    case Kind::Descend:
    case Kind::Opaque:
    case Kind::Window:
        break;
    }
}

void loadComponent(const TIniStore &ini, const QString &section, QObject *o, Kind kind)
{
    const QString name = o->objectName();
    // Read as an optional so an absent key differs from an empty one; the branches that call
    // readInteger or readBool instead fall back to the control's current value.
    const std::optional<QString> value = ini.value(section, name);
    switch (kind) {
    case Kind::LineEdit:
        if (value)
            static_cast<QLineEdit *>(o)->setText(*value);
        break;
    case Kind::PasswordEdit:
        if (value) {
            try {
                // An empty stored string becomes an empty text without being decoded.
                static_cast<QLineEdit *>(o)->setText(value->isEmpty() ? QString() : DecodeUserText(*value));
            } catch (const VnsError &) {
                // a value that does not decode leaves the edit as it is
            }
        }
        break;
    case Kind::SpinBox:
        if (value)
            if (const std::optional<int> n = TIniStore::parseInteger(*value))
                static_cast<QSpinBox *>(o)->setValue(*n);
        break;
    case Kind::DoubleSpinBox:
        if (value) {
            bool ok = false;
            const double d = value->toDouble(&ok);
            if (ok)
                static_cast<QDoubleSpinBox *>(o)->setValue(d);
        }
        break;
    case Kind::ListCombo: {
        auto *combo = static_cast<QComboBox *>(o);
        // A missing key gives 0 and a stored -1 (no selection) is turned into 0 too; an index
        // outside 0 .. count - 1 leaves the selection alone, e.g. 5 on a three-item box.
        int index = ini.readInteger(section, name, 0);
        if (index == -1)
            index = 0;
        if (index >= 0 && index < combo->count())
            combo->setCurrentIndex(index);
        break;
    }
    case Kind::TextCombo:
        if (value)
            static_cast<QComboBox *>(o)->setCurrentText(*value);
        break;
    case Kind::CheckState: {
        auto *button = static_cast<QAbstractButton *>(o);
        button->setChecked(ini.readBool(section, name, button->isChecked()));
        break;
    }
    case Kind::SpeedButton:
        if (value)
            static_cast<QAbstractButton *>(o)->setToolTip(*value);
        break;
    case Kind::Slider: {
        auto *slider = static_cast<QSlider *>(o);
        slider->setValue(ini.readInteger(section, name, slider->value()));
        break;
    }
    case Kind::ColorDialog: {
        auto *dialog = static_cast<QColorDialog *>(o);
        dialog->setCurrentColor(toQColor(ini.readInteger(section, name, fromQColor(dialog->currentColor()))));
        break;
    }
    case Kind::Menu:
        for (QAction *a : static_cast<QMenu *>(o)->actions())
            if (storable(a))
                a->setChecked(ini.readBool(section, name + QLatin1Char('_') + a->objectName(), a->isChecked()));
        break;
    case Kind::Descend:
    case Kind::Opaque:
    case Kind::Window:
        break;
    }
}

} // namespace

QString FormStateFilePath(const QString &file)
{
    // An explicit path wins; otherwise a program /opt/app/editor.bin gives /opt/app/editor.ini,
    // and completeBaseName strips only the last suffix, so "a.b.exe" gives "a.b".
    if (!file.isEmpty())
        return file;
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + program.completeBaseName() +
           QStringLiteral(".ini");
}

void SaveFormState(QWidget *window, const QString &file, int skipTag)
{
    const QString path = FormStateFilePath(file);
    const QString section = sectionOf(window);
    // Held through a pointer so it can be closed and reopened around each nested window.
    auto ini = std::make_unique<TIniStore>(path);
    ini->writeInteger(section, QStringLiteral("left"), window->x());
    ini->writeInteger(section, QStringLiteral("top"), window->y());
    ini->writeInteger(section, QStringLiteral("width"), window->width());
    ini->writeInteger(section, QStringLiteral("height"), window->height());
    forEachComponent(window, [&](QObject *o, Kind kind) {
        if (kind == Kind::Window) {
            // The nested window writes the file itself, so what is set so far goes first.
            ini->close();
            SaveFormState(static_cast<QWidget *>(o), file, skipTag);
            ini = std::make_unique<TIniStore>(path);
            return;
        }
        // The tag is checked only after the window test, so a nested window is saved even when its
        // tag equals skipTag.
        if (tagOf(o) == skipTag)
            return;
        saveComponent(*ini, section, o, kind);
    });
    ini->close();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void LoadFormState(QWidget *window, const QString &file, bool restorePosition, int skipTag, bool maximise)
{
    // Opened once for this window; each nested window opens its own store in the recursive call.
    const TIniStore ini(FormStateFilePath(file));
    const QString section = sectionOf(window);
    const QRect area = workArea(window);
    if (restorePosition) {
        int left = ini.readInteger(section, QStringLiteral("left"), window->x());
        int top = ini.readInteger(section, QStringLiteral("top"), window->y());
        int width = ini.readInteger(section, QStringLiteral("width"), window->width());
        int height = ini.readInteger(section, QStringLiteral("height"), window->height());
        // Width and height are clamped first because the pull-back of left and top uses them.
        // Example: work area 1920×1040, stored width 2500 and left 2000 give width 1920 and left
        // 1920 - 1920 = 0; a stored width of 50 becomes 100.
        width = width > area.width() ? area.width() : std::max(width, 100);
        height = height > area.height() ? area.height() : std::max(height, 80);
        if (left < 0)
            left = 0;
        else if (left >= area.width())
            left = area.width() - width;
        if (top < 0)
            top = 0;
        else if (top >= area.height())
            top = area.height() - height;
        window->move(left, top);
        window->resize(width, height);
    } else if (maximise) {
        window->move(0, 0);
        window->resize(area.width(), area.height());
    }
    // Pending non-input events, such as those of the move and resize, run before the controls are
    // loaded.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    forEachComponent(window, [&](QObject *o, Kind kind) {
        if (kind == Kind::Window) {
            // The nested window gets the same file and flags and reads its own section.
            LoadFormState(static_cast<QWidget *>(o), file, restorePosition, skipTag, maximise);
            return;
        }
        if (tagOf(o) == skipTag)
            return;
        loadComponent(ini, section, o, kind);
    });
}

} // namespace vns::gui
