/*
 * Tf_gs_save takes a slot and a name for saving. Selecting a row shows its slot number and
 * proposes the row's name without its slot prefix. Typing is held to kFormatNameMaxBytes GBK
 * bytes. "保存" trims the name, refuses an empty one through the message hook, and accepts with the
 * slot. m_shownName and m_previousName keep the entry's last two texts so the length limit can
 * find what was just inserted.
 */
#include "formatsavedialog.h"

#include "formatdialoglayout.h"
#include "formatslots.h"

#include "persist/gbkcodec.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

namespace vns::gui {

namespace {
// A row's name as proposed for the entry is cut to this many bytes.
constexpr int kProposedNameMaxBytes = 100;
} // namespace

Tf_gs_save::Tf_gs_save(const QStringList &rows, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("f_gs_save"));
    QHBoxLayout *bar = nullptr;
    m_list = buildFormatDialogFrame(*this, QCoreApplication::translate("Tf_gs_save", "图章格式保存"), rows, bar);

    auto *slotCaption = new QLabel(QCoreApplication::translate("Tf_gs_save", "格式序号"), this);
    // "-1" is shown until a row is selected.
    m_slotDisplay = new QLabel(QStringLiteral("-1"), this);
    m_slotDisplay->setObjectName(QStringLiteral("lb_xh"));
    m_slotDisplay->setMinimumWidth(24);
    auto *nameCaption = new QLabel(QCoreApplication::translate("Tf_gs_save", "格式名称"), this);
    m_nameEdit = new QLineEdit(this);
    m_nameEdit->setObjectName(QStringLiteral("e_name"));
    nameCaption->setBuddy(m_nameEdit);
    m_btnSave = new QPushButton(QCoreApplication::translate("Tf_gs_save", "保存"), this);
    m_btnSave->setObjectName(QStringLiteral("BitBtn1"));
    m_btnSave->setAutoDefault(false);
    m_btnExit = new QPushButton(QCoreApplication::translate("Tf_gs_save", "退出"), this);
    m_btnExit->setObjectName(QStringLiteral("BitBtn2"));
    m_btnExit->setAutoDefault(false);
    bar->addWidget(slotCaption);
    bar->addWidget(m_slotDisplay);
    bar->addWidget(nameCaption);
    bar->addWidget(m_nameEdit, 1);
    bar->addWidget(m_btnSave);
    bar->addWidget(m_btnExit);

    // The default message hook; setMessageHook replaces it.
    m_message = [](QWidget *p, const QString &text) {
        QMessageBox::information(p, QCoreApplication::translate("Tf_gs_save", "提示"), text, QMessageBox::Ok);
    };

    // itemClicked lets a click on the already selected row propose its name again, and
    // itemSelectionChanged covers selection by keyboard.
    connect(m_list, &QListWidget::itemClicked, this, &Tf_gs_save::proposeSelectedSlot);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &Tf_gs_save::proposeSelectedSlot);
    connect(m_btnSave, &QPushButton::clicked, this, &Tf_gs_save::saveToSelected);
    connect(m_btnExit, &QPushButton::clicked, this, &Tf_gs_save::leave);
    // textEdited fires only for edits by the user, so a name set with setText here is not cut by
    // the limit.
    connect(m_nameEdit, &QLineEdit::textEdited, this, &Tf_gs_save::limitNameLength);
    // textChanged fires on every change, including setText, so the two fields always hold the
    // latest two texts.
    connect(m_nameEdit, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_previousName = m_shownName;
        m_shownName = text;
    });
}

QString Tf_gs_save::formatName() const
{
    return m_nameEdit->text();
}

void Tf_gs_save::setMessageHook(std::function<void(QWidget *, const QString &)> hook)
{
    m_message = std::move(hook);
}

void Tf_gs_save::proposeSelectedSlot()
{
    // Cleared first, so no stale number is left when no row is selected.
    m_slotDisplay->clear();
    const int row = selectedRow(*m_list);
    if (row < 0)
        return;
    m_slotDisplay->setNum(row + 1);
    const QString rowText = m_list->item(row)->text();
    // Row 4 is slot 5: the length of FormatSlotPrefix(5) is skipped, and the rest of the row is
    // cut to 100 bytes.
    const QString name = CutToGbkBytes(rowText.mid(FormatSlotPrefix(row + 1).size()), kProposedNameMaxBytes);
    // An empty slot leaves the entry's current text in place.
    if (!name.isEmpty())
        m_nameEdit->setText(name);
}

void Tf_gs_save::saveToSelected()
{
    const int row = selectedRow(*m_list);
    if (row < 0)
        return;
    // The trimmed text is written back, so formatName returns the name as it will be stored.
    m_nameEdit->setText(TrimBlanks(m_nameEdit->text()));
    if (m_nameEdit->text().isEmpty()) {
        if (m_message)
            m_message(this, QCoreApplication::translate("Tf_gs_save", "请输入格式名称!"));
        return;
    }
    m_slot = row + 1;
    accept();
}

void Tf_gs_save::leave()
{
    reject();
}

void Tf_gs_save::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
}

// Typing and pasting stop at 80 bytes: of what was inserted, only as much is kept as fits,
// and the rest of the entry stays as it was.
void Tf_gs_save::limitNameLength(const QString &text)
{
    // Edits that fit are left alone.
    if (gbkLength(text) <= kFormatNameMaxBytes)
        return;
    // textChanged may have run before this handler or not yet.
    const QString old = m_shownName == text ? m_previousName : m_shownName;
    // Finds the common start and end of the old and new texts: old "abc" and new "abXYZc" give
    // prefix 2, suffix 1 and the inserted text "XYZ".
    qsizetype prefix = 0;
    while (prefix < old.size() && prefix < text.size() && old[prefix] == text[prefix])
        ++prefix;
    qsizetype suffix = 0;
    // The bounds keep the suffix from overlapping the prefix in either text.
    while (suffix < old.size() - prefix && suffix < text.size() - prefix &&
           old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix])
        ++suffix;
    // Never split a surrogate pair at the edges of the inserted part.
    if (prefix > 0 && text[prefix - 1].isHighSurrogate())
        --prefix;
    if (suffix > 0 && text[text.size() - suffix].isLowSurrogate())
        --suffix;
    const QString head = text.left(prefix);
    const QString tail = text.right(suffix);
    const QString inserted = text.mid(prefix, text.size() - prefix - suffix);
    // room is the byte budget left for the inserted part; at zero or below none of it is kept.
    const int room = kFormatNameMaxBytes - gbkLength(head) - gbkLength(tail);
    const QString kept = room > 0 ? CutToGbkBytes(inserted, room) : QString();
    QString result = head + kept + tail;
    if (gbkLength(result) > kFormatNameMaxBytes)
        result = old; // the old text itself was too long (a proposed name): keep it unchanged
    m_nameEdit->setText(result);
    // The cursor goes right after the kept part of the insertion.
    m_nameEdit->setCursorPosition(int(head.size() + kept.size()));
}

} // namespace vns::gui
