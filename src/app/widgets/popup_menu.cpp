#include "popup_menu.h"

#include "app/components/shared/popup/popup_placement.h"
#include "app/widgets/popup_surface.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QEnterEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// A row of the menu, 48 high, holding the caller's view; pale blue under the pointer.
class PopupMenuRow : public QAbstractButton
{
public:
    PopupMenuRow(QWidget *view, QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedHeight(48);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        if (view) {
            view->setParent(this);
            view->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->addWidget(view);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (underMouse() || FocusLook::shows(this))
            QPainter(this).fillRect(rect(), QColor(AppColors::lightBlue));
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
    void keyPressEvent(QKeyEvent *event) override
    {
        // The arrows are the card's: a plain button would walk the whole
        // focus chain with them.
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->ignore();
            return;
        default:
            break;
        }
        // Enter chooses, as in any menu (the menu is a window of its own,
        // out of reach of the main window's Enter).
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            !event->isAutoRepeat()) {
            event->accept();
            click();
            return;
        }
        QAbstractButton::keyPressEvent(event);
    }
};

// The menu's card: white with corners of 8.
class PopupMenuCard : public QFrame
{
public:
    PopupMenuCard()
        : QFrame(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    {
        setObjectName(QStringLiteral("popupMenu"));
        PopupSurface::setUp(this, 8);
        setAttribute(Qt::WA_DeleteOnClose);
    }

protected:
    // Up and Down walk the enabled entries round, Home and End go to the
    // first and last; Escape closes (Qt's popup does that itself).
    void keyPressEvent(QKeyEvent *event) override
    {
        QList<QAbstractButton *> rows;
        for (QAbstractButton *row : findChildren<QAbstractButton *>())
            if (row->isEnabled())
                rows.append(row);
        const int at = rows.indexOf(qobject_cast<QAbstractButton *>(focusWidget()));
        int to = -1;
        switch (event->key()) {
        case Qt::Key_Down:
            to = at < 0 ? 0 : (at + 1) % rows.size();
            break;
        case Qt::Key_Up:
            to = at < 0 ? rows.size() - 1 : (at + rows.size() - 1) % rows.size();
            break;
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = rows.size() - 1;
            break;
        default:
            QFrame::keyPressEvent(event);
            return;
        }
        event->accept();
        if (to >= 0 && to < rows.size())
            rows.at(to)->setFocus(Qt::TabFocusReason);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.fillPath(card, Qt::white);
        p.setPen(QPen(QColor(AppColors::border), 1));
        p.drawPath(card);
    }
};

} // namespace

PopupMenu::PopupMenu(QWidget *child,
                     QList<Item> items,
                     QPoint offset,
                     std::function<void(const QString &)> onSelected,
                     QWidget *parent)
    : QAbstractButton(parent)
    , m_child(child)
    , m_items(std::move(items))
    , m_offset(offset)
    , m_onSelected(std::move(onSelected))
{
    setObjectName(QStringLiteral("popupMenuButton"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    if (m_child) {
        m_child->setParent(this);
        m_child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    connect(this, &QAbstractButton::clicked, this, [this] { open(); });
}

QFrame *PopupMenu::open()
{
    if (m_menu)
        return m_menu;
    auto *card = new PopupMenuCard;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);
    for (const Item &item : std::as_const(m_items)) {
        auto *row = new PopupMenuRow(item.build ? item.build() : nullptr, card);
        row->setObjectName(QStringLiteral("popupMenuItem_") + item.value);
        row->setEnabled(item.enabled);
        connect(row, &QAbstractButton::clicked, this, [this, card, value = item.value] {
            card->close();
            if (m_onSelected)
                m_onSelected(value);
        });
        column->addWidget(row);
    }
    // Polished first: the rows' fonts and margins from the style sheet set the
    // width that is then kept inside the window.
    card->ensurePolished();
    card->adjustSize();
    card->setMinimumWidth(std::max(card->width(), 112));
    card->adjustSize();
    // Kept inside the window, as a menu near the window's edges would leave it:
    // above its button when there is no room below, and clear of the window's
    // sides, where it would look cut.
    constexpr int kEdgeGap = 8;
    const QRect area = PopupPlacement::windowArea(this).adjusted(kEdgeGap, 0, -kEdgeGap, 0);
    QRect at(mapToGlobal(m_offset), card->size());
    if (at.bottom() > area.bottom()) {
        const int above = mapToGlobal(QPoint(0, 0)).y() - card->height();
        if (above >= area.top())
            at.moveTop(above);
    }
    // Its own area, not its frame, goes there.
    card->setGeometry(QRect(PopupPlacement::inside(at, area), card->size()));
    card->show();
    // A menu closes when its button moves with the window or the page.
    PopupPlacement::follow(card, this);
    m_menu = card;
    return card;
}

void PopupMenu::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QSize PopupMenu::sizeHint() const
{
    return m_child ? m_child->sizeHint() : QSize(24, 24);
}

void PopupMenu::paintEvent(QPaintEvent *)
{
    if (FocusLook::shows(this)) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(AppColors::primaryTint));
        p.drawRoundedRect(QRectF(rect()), 4, 4);
    }
}

void PopupMenu::resizeEvent(QResizeEvent *)
{
    if (m_child)
        m_child->setGeometry(rect());
}
