// The window skin: on and off at run time, never on widgets tagged 99.

#include "info/thememanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace vns::gui;

namespace {

// Follows the same counting rule as the other tests, but both images are converted to RGB32 first,
// so a difference in image format or in alpha does not count. A size mismatch returns a's area
// plus one: a 420x360 image against any other size gives 151201.
int differentPixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int r = 0; r < x.height(); ++r) {
        // Reads whole scan lines as QRgb arrays. This is valid only because both copies are RGB32,
        // with one 32-bit value per pixel.
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(r));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(r));
        for (int c = 0; c < x.width(); ++c)
            n += p[c] != q[c];
    }
    return n;
}

// Stands in for the preview surface: paints itself and holds a label element.
class Surface : public QWidget {
public:
    explicit Surface(QWidget *parent) : QWidget(parent)
    {
        // Tag 99 marks the surface for the skin to leave alone. The child label is there to check
        // that widgets inside a tagged widget are left alone too.
        setProperty("tag", 99);
        setAutoFillBackground(true);
        auto *element = new QLabel(QStringLiteral("澄岚"), this);
        element->setGeometry(10, 10, 80, 30);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A red ellipse inset by 4 pixels gives the surface painted content of its own, for the
        // grabs to compare.
        p.setPen(QPen(Qt::red, 3));
        p.drawEllipse(rect().adjusted(4, 4, -4, -4));
    }
};

// A window laid out like the main window's parts: skinned controls, the surface and a
// tagged check box, plus a label with colours of its own.
struct Window {
    // Owns the whole tree. Every widget below is parented to top, directly or through layouts and
    // tabs, and is deleted with it.
    std::unique_ptr<QWidget> top = std::make_unique<QWidget>();
    QWidget *surface = nullptr;
    QCheckBox *taggedBox = nullptr;
    QPushButton *button = nullptr;
    QLabel *redLabel = nullptr;

    // Shows the window at once. Each test waits for exposure before its first grab.
    Window()
    {
        top->resize(420, 360);
        auto *layout = new QVBoxLayout(top.get());
        auto *tabs = new QTabWidget;
        auto *page = new QWidget;
        auto *pageLayout = new QVBoxLayout(page);
        button = new QPushButton(QStringLiteral("生成图章"));
        pageLayout->addWidget(button);
        pageLayout->addWidget(new QLineEdit(QStringLiteral("澄岚软件工作室")));
        auto *combo = new QComboBox;
        combo->addItem(QStringLiteral("圆形(椭圆)"));
        pageLayout->addWidget(combo);
        auto *group = new QGroupBox(QStringLiteral("图章输出参数设置"));
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(new QCheckBox(QStringLiteral("实时刷新界面")));
        taggedBox = new QCheckBox(QStringLiteral("线条平滑"));
        taggedBox->setProperty("tag", 99);
        groupLayout->addWidget(taggedBox);
        pageLayout->addWidget(group);
        // The label's own WindowText colour is red. ownColoursSurviveTheSkin checks that the skin
        // keeps it.
        redLabel = new QLabel(QStringLiteral("如果使用中有问题,请先看帮助"));
        QPalette pal = redLabel->palette();
        pal.setColor(QPalette::WindowText, Qt::red);
        redLabel->setPalette(pal);
        pageLayout->addWidget(redLabel);
        tabs->addTab(page, QStringLiteral("边框"));
        layout->addWidget(tabs);
        surface = new Surface(top.get());
        surface->setMinimumSize(161, 100);
        layout->addWidget(surface);
        top->show();
    }

    QImage grab() const { return top->grab().toImage(); }
    QImage grabOf(QWidget *w) const { return w->grab().toImage(); }
};

} // namespace

class TestInfoTheme : public QObject {
    Q_OBJECT

private slots:
    void togglesTwiceBackToTheSameLook();
    void taggedWidgetsKeepTheirLook();
    void windowsOpenedLaterAreSkinned();
    void ownColoursSurviveTheSkin();
    void endingTheManagerTakesTheSkinOff();
};

void TestInfoTheme::togglesTwiceBackToTheSameLook()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.top.get()));
    ThemeManager skin;
    // A new manager starts with the skin off.
    QVERIFY(!skin.isEnabled());
    const QImage plain = w.grab();

    skin.setEnabled(true);
    QVERIFY(skin.isEnabled());
    const QImage skinned = w.grab();
    // At least a quarter of the window must change. The window is 420x360 = 151200 pixels, so that
    // means more than 37800.
    QVERIFY(differentPixels(plain, skinned) > plain.width() * plain.height() / 4);
    // When on, the skin gives widgets its own style object and gives the window its palette. When
    // off, the button goes back to the application style.
    QCOMPARE(w.button->style(), skin.skinStyle());
    QCOMPARE(w.top->palette().color(QPalette::Window), skin.skinPalette().color(QPalette::Window));

    skin.setEnabled(false);
    QCOMPARE(differentPixels(plain, w.grab()), 0);
    QCOMPARE(w.button->style(), QApplication::style());

    skin.setEnabled(true);
    QCOMPARE(differentPixels(skinned, w.grab()), 0);
    // Enabling the skin a second time must change nothing.
    skin.setEnabled(true); // no change
    QCOMPARE(differentPixels(skinned, w.grab()), 0);

    skin.setEnabled(false);
    QCOMPARE(differentPixels(plain, w.grab()), 0);
    // Turning the skin off unsets the palette rather than setting a copy of the old one.
    QVERIFY(!w.top->testAttribute(Qt::WA_SetPalette));
}

void TestInfoTheme::taggedWidgetsKeepTheirLook()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.top.get()));
    ThemeManager skin;
    const QImage surface = w.grabOf(w.surface);
    const QImage box = w.grabOf(w.taggedBox);
    const QStyle *boxStyle = w.taggedBox->style();

    // Runs two full on/off rounds. Each time, the tagged surface, its label and the tagged check
    // box must match their first grabs and keep their own style.
    for (bool on : {true, false, true, false}) {
        skin.setEnabled(on);
        QCOMPARE(differentPixels(surface, w.grabOf(w.surface)), 0);
        QCOMPARE(differentPixels(box, w.grabOf(w.taggedBox)), 0);
        QCOMPARE(w.taggedBox->style(), boxStyle);
        for (QWidget *child : w.surface->findChildren<QWidget *>())
            QVERIFY(child->style() != skin.skinStyle());
        QVERIFY(ThemeManager::isExcluded(w.surface->findChild<QLabel *>()));
    }
}

void TestInfoTheme::windowsOpenedLaterAreSkinned()
{
    ThemeManager skin;
    // The skin is on before the dialog exists, so the dialog must be skinned when it shows. The
    // tagged check box is the exception and keeps the application palette for its class.
    skin.setEnabled(true);
    QDialog dialog;
    auto *ok = new QPushButton(QStringLiteral("退出"), &dialog);
    auto *tagged = new QCheckBox(QStringLiteral("显示"), &dialog);
    tagged->move(0, 40);
    tagged->setProperty("tag", 99);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(ok->style(), skin.skinStyle());
    QCOMPARE(dialog.palette().color(QPalette::Window), skin.skinPalette().color(QPalette::Window));
    QVERIFY(tagged->style() != skin.skinStyle());
    QCOMPARE(tagged->palette().color(QPalette::Window), QApplication::palette(tagged).color(QPalette::Window));

    // A widget added to a skinned window later follows when it shows.
    auto *late = new QLineEdit(&dialog);
    // A child made and shown after the skin went on also gets the skin style, and loses it when
    // the skin goes off.
    late->show();
    QCOMPARE(late->style(), skin.skinStyle());

    skin.setEnabled(false);
    QCOMPARE(ok->style(), QApplication::style());
    QCOMPARE(late->style(), QApplication::style());
    QCOMPARE(dialog.palette().color(QPalette::Window), QApplication::palette(&dialog).color(QPalette::Window));
}

void TestInfoTheme::ownColoursSurviveTheSkin()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.top.get()));
    ThemeManager skin;
    skin.setEnabled(true);
    // The label keeps its own red text while its Window colour follows the skin. With the skin
    // off, the Window colour goes back to the application palette's.
    QCOMPARE(w.redLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(w.redLabel->palette().color(QPalette::Window), skin.skinPalette().color(QPalette::Window));
    skin.setEnabled(false);
    QCOMPARE(w.redLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(w.redLabel->palette().color(QPalette::Window), QApplication::palette(w.redLabel).color(QPalette::Window));
}

void TestInfoTheme::endingTheManagerTakesTheSkinOff()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(w.top.get()));
    const QImage plain = w.grab();
    {
        ThemeManager skin;
        skin.setEnabled(true);
    }
    QCOMPARE(w.button->style(), QApplication::style());
    QCOMPARE(differentPixels(plain, w.grab()), 0);
}

QTEST_MAIN(TestInfoTheme)
#include "test_info_theme.moc"
