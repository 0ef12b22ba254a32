/*
 * A fixed 96×48 framed label that shows a file's picture scaled to fit, falls back to its empty
 * text when the file is missing or unreadable, and emits doubleClicked after the usual label
 * handling of a double click.
 */
#include "picturebox.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace vns::gui {

PictureBox::PictureBox(const QString &emptyText, QWidget *parent) : QLabel(parent), m_emptyText(emptyText)
{
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(96, 48);
    setWordWrap(true);
    setToolTip(emptyText);
    // Starts in the empty state, with the empty text shown.
    showFile({});
}

void PictureBox::showFile(const QString &path)
{
    QImage image;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QImageReader reader(path);
        image = reader.read();
    }
    if (image.isNull()) {
        setPixmap({});
        setText(m_emptyText);
        return;
    }
    setText({});
    // The picture is scaled to the label's fixed size with its aspect ratio kept, so a wide
    // picture leaves bands above and below.
    setPixmap(QPixmap::fromImage(image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace vns::gui
