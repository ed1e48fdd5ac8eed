/*
 * Covers a window with a child widget as barrier and lays the content on it. The static show is
 * the way in; it makes the content a child of the barrier, so both are deleted together on close.
 * An event filter on the window runs place again at each resize.
 */
#include "overlay_dialog.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

OverlayDialog::OverlayDialog(QWidget *window, QWidget *content, Options options)
    : QWidget(window)
    , m_content(content)
    , m_options(options)
{
    setObjectName(QStringLiteral("overlayDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    content->setParent(this);
    window->installEventFilter(this);
    place();
}

OverlayDialog *OverlayDialog::show(QWidget *context, QWidget *content)
{
    return show(context, content, Options());
}

OverlayDialog *OverlayDialog::show(QWidget *context, QWidget *content, Options options)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window) {
        // The content is owned from the call on, so it is deleted even when there is no window to
        // show it in.
        delete content;
        return nullptr;
    }
    auto *dialog = new OverlayDialog(window, content, options);
    // Named with its class because the static show overloads hide QWidget::show.
    dialog->QWidget::show();
    dialog->raise();
    content->show();
    // Without the focus, Escape would not reach keyPressEvent.
    dialog->setFocus();
    return dialog;
}

bool OverlayDialog::closeDialogOf(QWidget *inside)
{
    for (QWidget *w = inside; w; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<OverlayDialog *>(w))
            return dialog->close();
    }
    return false;
}

void OverlayDialog::place()
{
    setGeometry(parentWidget()->rect());
    const QRect area = rect().marginsRemoved(m_options.margins);
    if (m_options.fill) {
        m_content->setGeometry(area);
        return;
    }
    QSize size = m_content->sizeHint().boundedTo(area.size());
    // Wrapped content needs more height when narrower, so the height is asked for again at the
    // width already limited.
    if (m_content->hasHeightForWidth())
        size.setHeight(std::min(area.height(), m_content->heightForWidth(size.width())));
    QRect box(QPoint(0, 0), size);
    box.moveCenter(area.center());
    m_content->setGeometry(box);
}

bool OverlayDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        place();
    return QWidget::eventFilter(watched, event);
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    // Clicks the content leaves unhandled also arrive here, hence the test of the position.
    if (m_options.barrierDismissible &&
        !m_content->geometry().contains(event->position().toPoint()))
        close();
}

void OverlayDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_options.barrierDismissible) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OverlayDialog::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_options.barrierColor);
}
