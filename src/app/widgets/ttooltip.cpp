/*
 * Shows hint bubbles by two routes that meet in showNextTo. TTooltip filters the events of its one
 * child: entering starts a wait, after which showBubble sizes, places and shows a bubble that is
 * kept for the next time. AppToolTips filters the whole application and answers Qt's own ToolTip
 * events for the widgets of its window, adding no wait itself. In both, the bubble must have its
 * final size before it is placed, and a leave, press, hide or wheel turn takes it away.
 */
#include "ttooltip.h"

#include "app/widgets/popup_surface.h"

#include "app/components/shared/popup/popup_placement.h"
#include "app/styles/elevation.h"
#include "app/widgets/painted_button.h"
#include "app/widgets/text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/app_timer.h"
#include "utils/font_family.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kShadowRoom = 3; // shadow: 1 down, blur 2
constexpr int kShowDelayMs = 500;
} // namespace

TooltipBubble::TooltipBubble(const QString &message, QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_label(new QLabel(message, this))
{
    setObjectName(QStringLiteral("tooltipBubble"));
    PopupSurface::setUp(this, 2, kShadowRoom);
    // Keeps the active window active, so a hint appearing does not take the keyboard from what the
    // user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_label->setTextFormat(Qt::PlainText);
    TextStyle{FontFamily::mulish, 10, 500, QColor(AppColors::secondaryText)}.applyTo(m_label);
    auto *layout = new QVBoxLayout(this);
    // The shadow's room comes on top of the inner space: 3 + 8 = 11 at the sides, 3 + 4 = 7 above
    // and below.
    layout->setContentsMargins(kShadowRoom + 8, kShadowRoom + 4, kShadowRoom + 8, kShadowRoom + 4);
    layout->addWidget(m_label);
}

QRect TooltipBubble::boxRect() const
{
    return rect().marginsRemoved(QMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom));
}

void TooltipBubble::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on whole pixels, so it stays sharp and
    // inside the box.
    const QRectF box = QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = CornerRadii::all(2).path(box);
    Elevation::paintShadow(painter, shape, QColor(0, 0, 0, 26), QPointF(0, 1), 2);
    painter.fillPath(shape, Qt::white);
    painter.setPen(QPen(QColor(AppColors::border), 1.0));
    painter.drawPath(shape);
}

TTooltip::TTooltip(const QString &message,
                   QWidget *child,
                   bool preferBelow,
                   double verticalOffset,
                   QWidget *parent)
    : QWidget(parent)
    , m_message(message)
    , m_child(child)
    , m_preferBelow(preferBelow)
    , m_verticalOffset(verticalOffset)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // The pointer must reach the child for the hint to show: a child made
    // transparent for the mouse (an elided label, say) would never hear it.
    child->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Makes Qt send the HoverEnter and HoverLeave events that eventFilter handles beside Enter and
    // Leave.
    child->setAttribute(Qt::WA_Hover);
    child->installEventFilter(this);
    // An icon-only control is named by its hint for screen readers.
    if (child->accessibleName().isEmpty())
        child->setAccessibleName(message);
}

TTooltip::~TTooltip()
{
    // The bubble is created without a parent, so it must be deleted here; the QPointer is null if
    // it is already gone.
    delete m_bubble;
}

// Picks the side, then the left edge. With a child at y 100, 20 high, an offset of 24 and a box 30
// high, the middle is 110, so the box would start at 134 below or 56 above. If the screen ends at
// 150, below does not fit (164) and the box goes above. When neither side fits, the preferred one
// is used.
QRect TTooltip::placeBubble(const QRect &child,
                            const QSize &box,
                            const QRect &screen,
                            bool preferBelow,
                            double verticalOffset)
{
    const int middle = child.y() + child.height() / 2;
    const int offset = qRound(verticalOffset);
    const int belowTop = middle + offset;
    const int aboveTop = middle - offset - box.height();
    const bool fitsBelow = belowTop + box.height() <= screen.bottom();
    const bool fitsAbove = aboveTop >= screen.top();
    const bool below = preferBelow ? (fitsBelow || !fitsAbove) : !fitsAbove && fitsBelow;
    int left = child.x() + child.width() / 2 - box.width() / 2;
    // QRect::right() is the last column inside, hence the + 1: on a screen from 0 to 199, a box 50
    // wide starts at 150 at most. The qMax keeps the bounds in order for a box wider than the
    // screen, which then starts at the left edge.
    left = qBound(screen.left(), left, qMax(screen.left(), screen.right() - box.width() + 1));
    return QRect(QPoint(left, below ? belowTop : aboveTop), box);
}

namespace {

// Shows the bubble by its child, inside the window the user sees (not the
// screen, which is larger); it goes, as a menu does, when the child moves or
// the window moves or changes size under it.
void showNextTo(TooltipBubble *bubble, QWidget *child, bool preferBelow, double verticalOffset)
{
    const QRect childRect(child->mapToGlobal(QPoint(0, 0)), child->size());
    // The shadow's room is part of the bubble's window: it keeps inside too.
    const QMargins shadow(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);
    const QRect placed = TTooltip::placeBubble(childRect,
                                               bubble->boxRect().size(),
                                               PopupPlacement::windowArea(child) - shadow,
                                               preferBelow,
                                               verticalOffset);
    // The placement was worked out for the visible box, but the window starts a shadow's room
    // earlier: a box at (50, 134) needs its window at (47, 131).
    bubble->move(placed.topLeft() - QPoint(kShadowRoom, kShadowRoom));
    bubble->show();
    PopupPlacement::follow(bubble, child);
}

} // namespace

void TTooltip::showBubble()
{
    if (!m_bubble)
        m_bubble = new TooltipBubble(m_message);
    m_bubble->adjustSize();
    showNextTo(m_bubble, m_child, m_preferBelow, m_verticalOffset);
}

// Also cancels a show that is still waiting: the raised ticket no longer matches the one its timer
// holds, so that timer does nothing when it fires.
void TTooltip::hideBubble()
{
    m_showPending = false;
    ++m_showTicket;
    if (m_bubble)
        m_bubble->hide();
}

bool TTooltip::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_child) {
        switch (event->type()) {
        case QEvent::HoverEnter:
        case QEvent::Enter:
            // One entry can bring both Enter and HoverEnter; the flag lets only the first start a
            // timer.
            if (!m_showPending) {
                m_showPending = true;
                const quint64 ticket = ++m_showTicket;
                AppTimer::singleShot(kShowDelayMs, this, [this, ticket] {
                    if (ticket != m_showTicket)
                        return;
                    m_showPending = false;
                    showBubble();
                });
            }
            break;
        case QEvent::HoverLeave:
        case QEvent::Leave:
        case QEvent::MouseButtonPress:
        case QEvent::Hide:
        // The wheel moves the child from under the pointer without a leave:
        // the hint would stay over whatever row comes there.
        case QEvent::Wheel:
            hideBubble();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

AppToolTips::AppToolTips(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    qApp->installEventFilter(this);
}

AppToolTips::~AppToolTips()
{
    qApp->removeEventFilter(this);
    delete m_bubble.data();
}

TooltipBubble *AppToolTips::bubble() const
{
    // A hidden bubble is kept for reuse, so its existence alone does not mean it is showing.
    return m_bubble && m_bubble->isVisible() ? m_bubble.data() : nullptr;
}

void AppToolTips::hide()
{
    if (m_bubble)
        m_bubble->hide();
    m_owner = nullptr;
}

bool AppToolTips::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The filter sits on the application, so events of other windows and of objects that are
        // not widgets arrive here too and are passed on.
        if (!widget || !m_window || widget->window() != m_window->window())
            break;
        // Without a hint of its own the event goes on to the parent, which may have one.
        const QString message = widget->toolTip();
        if (message.isEmpty())
            break;
        // The message is fixed when a bubble is made, so another widget gets a new one.
        if (!m_bubble || m_owner != widget) {
            delete m_bubble.data();
            m_bubble = new TooltipBubble(message);
        }
        m_owner = widget;
        m_bubble->adjustSize();
        showNextTo(m_bubble, widget, true, 24);
        // Stops the event here, so Qt does not show its own tooltip as well.
        return true;
    }
    case QEvent::Leave:
    case QEvent::HoverLeave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
    case QEvent::Wheel:
        // Leaves and presses on other widgets also pass through; only those of the bubble's owner
        // hide it.
        if (watched == m_owner)
            hide();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
