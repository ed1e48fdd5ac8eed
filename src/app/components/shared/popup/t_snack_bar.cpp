/*
 * Paints rounded message bars and plays them one at a time per window. tSnackBar::show and
 * tSuccessSnackBar only build a bar; it appears once it is passed to the messenger that
 * SnackBarMessenger::of finds or makes for the window. showSnackBar queues the bar, showNext
 * places it on the overlay and starts its timer, and the end of that timer removes it and calls
 * showNext again. m_current is the gate between these steps: while it is set, new bars wait in
 * m_queue.
 */
#include "t_snack_bar.h"

#include "app/widgets/message_label.h"
#include "app/widgets/text_style.h"
#include "style_kit/system/popup/app_overlay.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/app_timer.h"
#include "utils/font_family.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The toolkit's floating snackbar: 15 from the sides, 10 above the bottom.
const QMargins kFloatingMargin(15, 5, 15, 10);

} // namespace

SnackBar::SnackBar(const QString &message, Look look, int durationMs)
    : m_label(new MessageLabel(message, this))
    , m_look(look)
    , m_durationMs(durationMs)
{
    setObjectName(QStringLiteral("snackBar"));
    m_label->setObjectName(QStringLiteral("snackBarMessage"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    TextStyle{FontFamily::poppins, 14, 400, look.text}.applyTo(m_label);
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(16, 14, 16, 14);
    box->addWidget(m_label);
}

QString SnackBar::message() const
{
    return m_label->text();
}

void SnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of half a pixel keeps the 1 px border whole and inside the widget: a 300 wide bar
    // runs from 0.5 to 299.5, so its stroke covers 0 to 300 and is not cut at the edge.
    const QRectF bar = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(m_look.background);
    if (m_look.border)
        painter.setPen(QPen(*m_look.border, 1));
    else
        painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(bar, 25, 25);
}

SnackBar *tSnackBar::show(const QString &message)
{
    return new SnackBar(message,
                        {QColor(AppColors::lightBlue),
                         QColor(AppColors::lightBlueBorder),
                         QColor(AppColors::primary)});
}

SnackBar *tSuccessSnackBar(const QString &message)
{
    return new SnackBar(message,
                        {QColor(AppColors::materialGreen), std::nullopt, QColor(Qt::white)});
}

namespace {

// A panel open over the window (a date range's, a filter's) is a window of its
// own and stays above the window's overlay: a message at the window's foot
// under it could not be read, so it rises above the panel while there is room.
QRect clearOfOpenPanels(QRect place, const QWidget *surface, const QRect &room)
{
    // Without a parent there is no overlay to measure against, so the place is returned unchanged.
    const QWidget *overlay = surface->parentWidget();
    if (!overlay)
        return place;
    const QWidget *window = overlay->window();
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowType() != Qt::Popup || !top->isVisible() || !top->parentWidget() ||
            top->parentWidget()->window() != window)
            continue;
        // The panel is a window of its own, so its corner goes through global coordinates into the
        // overlay's, the space that place is given in.
        const QRect panel(overlay->mapFromGlobal(top->mapToGlobal(QPoint(0, 0))), top->size());
        if (!panel.intersects(place))
            continue;
        // A QRect's bottom is its last row, hence the 1. With a panel top at 400 the bar ends on
        // row 389, leaving rows 390 to 399 free; a 50 high bar then starts at 340. If that start
        // would be above the room, the bar keeps its place.
        const int bottom = panel.top() - kFloatingMargin.bottom() - 1;
        if (bottom + 1 - place.height() >= room.top())
            place.moveBottom(bottom);
    }
    return place;
}

} // namespace

SnackBarMessenger::SnackBarMessenger(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("snackBarMessenger"));
}

SnackBarMessenger *SnackBarMessenger::of(QWidget *context)
{
    if (!context)
        return nullptr;
    QWidget *window = context->window();
    // The constructor makes the messenger a child of the window, which is how later calls find it
    // again. Only direct children count, so one belonging to a window nested deeper is not taken
    // by mistake.
    if (auto *found = window->findChild<SnackBarMessenger *>(QString(), Qt::FindDirectChildrenOnly))
        return found;
    return new SnackBarMessenger(window);
}

void SnackBarMessenger::showSnackBar(SnackBar *snackBar)
{
    // Owned by the window (and hidden) while it waits its turn.
    snackBar->setParent(m_window);
    snackBar->hide();
    m_queue.append(snackBar);
    if (!m_current)
        showNext();
}

void SnackBarMessenger::showNext()
{
    // The entries are guarded pointers: a bar deleted while it waited reads as null, leaves
    // m_current empty and is passed over.
    while (!m_queue.isEmpty() && !m_current)
        m_current = m_queue.takeFirst();
    if (!m_current)
        return;
    SnackBar *bar = m_current;
    AppOverlay::of(m_window)->insert(bar, [](const QRect &area, const QWidget *surface) {
        const QRect room = area.marginsRemoved(kFloatingMargin);
        // The message wraps, so the height depends on the width given. A result of zero or less
        // means there is no such height, and the size hint is used.
        const int height = surface->heightForWidth(room.width()) > 0
                               ? surface->heightForWidth(room.width())
                               : surface->sizeHint().height();
        return clearOfOpenPanels(
            QRect(room.left(), room.bottom() + 1 - height, room.width(), height), surface, room);
    });
    AppTimer::singleShot(bar->durationMs(), bar, [this, bar] {
        bar->hide();
        bar->deleteLater();
        // This must come before showNext: deleteLater has not destroyed the bar yet, so m_current
        // would still hold it and showNext would insert the same bar again.
        m_current.clear();
        showNext();
    });
}
