/*
 * Draws and drives a sidebar that folds between a wide and a narrow form; groups open in place
 * when it is wide and in a floating menu when it is narrow. AppDrawer holds the shared state
 * (active key, hovered key, open groups, open menus); the tiles read it when they paint and hand
 * pointer and key events back to it. A change of items, active key, form or open groups runs
 * rebuild(), which replaces every tile, so tiles are found by key rather than kept. Actions that
 * may remove their sender are queued with a zero timer, carrying copied data and a guarded drawer
 * pointer.
 */
#include "app_drawer.h"

#include "app/widgets/icon_look.h"
#include "app/widgets/reading_focus_order.h"
#include "app_drawer_model.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/app/components/image/app_picture.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/app_timer.h"
#include "utils/font_family.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

const QColor kPrimary(AppColors::primary);
const QColor kGrey(AppColors::secondaryText);
const QColor kMuted(AppColors::hint);
const QColor kActiveFill(AppColors::lightBlue);
const QColor kBackground(AppColors::offWhite);

QColor hoverFill()
{
    QColor colour = kMuted;
    colour.setAlphaF(0.1);
    return colour;
}

// Pixel sizes keep the text in step with the pixel row heights used below; setPixelSize() takes
// whole numbers, hence the rounding. Weights are on Qt's 1 to 1000 scale, so 400 is normal and 500
// medium.
QFont poppins(double size, int weight)
{
    QFont font(FontFamily::poppins);
    font.setPixelSize(qRound(size));
    font.setWeight(QFont::Weight(weight));
    return font;
}

// Material icons of the app's icon set are tinted; any other picture is drawn as it is.
bool isTintedIcon(const QString &path)
{
    return path.startsWith(QLatin1String("assets/icons/"));
}

// Asset paths are stored without the resource prefix: "assets/a.png" is looked up as
// ":/assets/a.png" among the compiled-in resources, not on disk.
bool assetExists(const QString &path)
{
    return QFile::exists(QStringLiteral(":/") + path);
}

// Lays the title out in at most two lines; the second ends in an ellipsis when cut.
QList<QPair<QString, QPointF>>
titleLines(const QString &text, const QFont &font, int width, double lineHeight)
{
    // Each pair holds a line's text and the point of its baseline relative to the top left of the
    // title, ready for QPainter::drawText(). heightForWidth() counts these lines and paintEvent()
    // draws them, so both must pass the same width and line height.
    QList<QPair<QString, QPointF>> lines;
    QTextLayout layout(text, font);
    layout.beginLayout();
    double y = 0;
    const QFontMetricsF metrics(font);
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        QString part = text.mid(line.textStart(), line.textLength());
        // The second line is elided from everything that is left of the title, not just from what
        // the layout put on that line; otherwise the text would fit the width and no ellipsis
        // would appear.
        if (lines.size() == 1 && line.textStart() + line.textLength() < text.size())
            part = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
        // Centres the font in its line box. With a line height of 21 and a font 17 high with an
        // ascent of 13, the baselines fall at 0 + 2 + 13 = 15 and 21 + 2 + 13 = 36.
        const double baseline = y + (lineHeight - metrics.height()) / 2 + metrics.ascent();
        // A wrapped line keeps the space it was broken at, so it is trimmed before drawing.
        lines.append({part.trimmed(), QPointF(0, baseline)});
        y += lineHeight;
    }
    layout.endLayout();
    return lines;
}

} // namespace

// ---- Hover menu ---------------------------------------------------------------

/*
 * The entries of a group of the collapsed sidebar, beside its tile. A child of
 * the window rather than a popup window, so that the pointer's way from the
 * tile into it is seen by both; a press elsewhere closes it and goes no further.
 */
class DrawerHoverMenu : public QFrame
{
public:
    DrawerHoverMenu(AppDrawer *drawer, const DrawerItem &group, QWidget *window)
        : QFrame(window)
        , m_drawer(drawer)
        , m_groupKey(group.key)
    {
        setObjectName(QStringLiteral("drawerHoverMenu_") + group.key);
        setAttribute(Qt::WA_StyledBackground, true);
        setStyleSheet(QStringLiteral("DrawerHoverMenu, QFrame#%1 { background: white; "
                                     "border-radius: 8px; border: 1px solid %2; }")
                          .arg(objectName(), AppColors::css(AppColors::border)));
        setFixedWidth(200);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 6, 0, 6);
        column->setSpacing(0);
        for (const DrawerItem &child : group.children) {
            const bool active = drawer->activeKey() == child.key;
            auto *entry = new QLabel(child.title.value_or(QString()), this);
            entry->setObjectName(QStringLiteral("drawerHoverEntry_") + child.key);
            entry->setFont(poppins(12, active ? 500 : 400));
            entry->setCursor(Qt::PointingHandCursor);
            entry->setAttribute(Qt::WA_Hover, true);
            entry->setFocusPolicy(Qt::TabFocus);
            entry->setContentsMargins(14, 10, 14, 10);
            entry->setStyleSheet(
                QStringLiteral("QLabel { color: %1; background: transparent;"
                               " border: 2px solid transparent; border-radius: 6px; }"
                               "QLabel:hover { background: %2; }"
                               "QLabel:focus { background: %2; border-color: %3; }")
                    .arg((active ? kPrimary : kMuted).name(),
                         AppColors::css(AppColors::withAlpha(AppColors::hint, 26)),
                         AppColors::css(AppColors::primary)));
            entry->installEventFilter(this);
            m_entries.insert(entry, child);
            m_entryOrder.append(entry);
            column->addWidget(entry);
        }
        // The menu is an ordinary child widget, so Qt does not close it on a press elsewhere;
        // filtering the whole application is how it learns of such presses. Qt drops the filter
        // when the menu is destroyed.
        qApp->installEventFilter(this);
    }

    QString groupKey() const { return m_groupKey; }

    // The entry's press runs after this event: it may close the menu that
    // is delivering it.
    void pressLater(QObject *entry)
    {
        // Taken by value, because the menu and its m_entries may be gone by the time the queued
        // call runs.
        const DrawerItem child = m_entries.value(entry);
        QPointer<AppDrawer> drawer = m_drawer;
        QTimer::singleShot(0, drawer, [drawer, key = m_groupKey, child] {
            if (drawer)
                drawer->menuEntryPressed(key, child);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_entries.contains(watched)) {
            // By keyboard: the arrows walk the entries, Enter or Space
            // chooses, Escape and Tab close and go back to the group's tile.
            const auto *key = static_cast<QKeyEvent *>(event);
            const QList<QObject *> entries = m_entryOrder;
            const int at = entries.indexOf(watched);
            switch (key->key()) {
            case Qt::Key_Down:
            case Qt::Key_Up: {
                const int step = key->key() == Qt::Key_Down ? 1 : -1;
                // Adding the size before the modulo keeps the result from going negative, so the
                // walk wraps at both ends. With 3 entries, Up from 0 gives (0 - 1 + 3) % 3 = 2 and
                // Down from 2 gives (2 + 1 + 3) % 3 = 0. The list cannot be empty here, since the
                // watched entry is in it.
                const int to = (at + step + entries.size()) % entries.size();
                static_cast<QWidget *>(entries.at(to))->setFocus(Qt::TabFocusReason);
                return true;
            }
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space: {
                pressLater(watched);
                return true;
            }
            case Qt::Key_Escape:
            case Qt::Key_Tab:
            case Qt::Key_Backtab: {
                QPointer<AppDrawer> drawer = m_drawer;
                const QString group = m_groupKey;
                // The focus moves to the tile while the menu is still open; hiding a menu that
                // holds the focus would let Qt pick the next widget itself. The tile is looked up
                // by key because a rebuild may have replaced the one the menu was opened from.
                if (DrawerTile *tile = drawer ? drawer->tile(group) : nullptr)
                    tile->setFocus(Qt::TabFocusReason);
                QTimer::singleShot(0, drawer, [drawer, group] {
                    if (drawer)
                        drawer->menuLeft(group);
                });
                return true;
            }
            default:
                break;
            }
        }
        if (event->type() == QEvent::MouseButtonRelease && m_entries.contains(watched)) {
            pressLater(watched);
            return true;
        }
        // An application filter also sees the press on its way through the native window object,
        // which is not a widget; only the delivery to a widget tells what was hit.
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
            auto *target = static_cast<QWidget *>(watched);
            // Presses on the menu or its entries go on as usual. Presses in another top-level
            // window, such as a dialog, neither close the menu nor get swallowed.
            if (target != this && !isAncestorOf(target) && target->window() == window()) {
                // A tap outside closes the menu and reaches nothing below it.
                QPointer<AppDrawer> drawer = m_drawer;
                QTimer::singleShot(0, drawer, [drawer, key = m_groupKey] {
                    if (drawer)
                        drawer->menuLeft(key);
                });
                return true;
            }
        }
        return QFrame::eventFilter(watched, event);
    }
    // This can be called directly, unlike the leave below, because it only voids a pending close
    // and cannot remove the menu.
    void enterEvent(QEnterEvent *) override { m_drawer->menuEntered(m_groupKey); }
    void leaveEvent(QEvent *) override
    {
        // Moving onto one of its own entries is no leave: Qt keeps the frame under the pointer.
        QPointer<AppDrawer> drawer = m_drawer;
        QTimer::singleShot(0, drawer, [drawer, key = m_groupKey] {
            if (drawer)
                drawer->menuLeft(key);
        });
    }

private:
    // Not owned, and not the menu's parent either: the menu belongs to the window. Queued calls
    // therefore copy this into a QPointer, as they may run after the drawer has gone.
    AppDrawer *m_drawer;
    QString m_groupKey;
    // Maps each entry's label to its item. The event filter also uses it to tell events of the
    // entries from all others in the application.
    QHash<QObject *, DrawerItem> m_entries;
    // The entries from top to bottom, for the arrow keys; the hash above has no usable order.
    QList<QObject *> m_entryOrder;
};

// ---- View model ----------------------------------------------------------------

AppDrawerViewModel::AppDrawerViewModel(QObject *parent)
    : QObject(parent)
{}

void AppDrawerViewModel::setItems(std::optional<QList<DrawerItem>> items)
{
    // Only a missing list brings in the fallback menu; an empty list is kept and shows no items.
    // The signal goes out without comparing old and new, so each call redraws the sidebar.
    m_items = items ? *items : AppDrawerModel::defaultDrawer().items;
    Q_EMIT changed();
}

// ---- Sidebar ---------------------------------------------------------------------

AppDrawer::AppDrawer(std::optional<QList<DrawerItem>> items,
                     std::optional<QString> activeKey,
                     bool isExpanded,
                     std::function<void(const QString &)> onWebviewItemTap,
                     std::optional<QString> title,
                     QWidget *parent)
    : QWidget(parent)
    , m_onWebviewItemTap(std::move(onWebviewItemTap))
    , m_title(std::move(title))
    , m_expanded(isExpanded)
{
    setObjectName(QStringLiteral("appDrawer"));
    setAttribute(Qt::WA_StyledBackground, true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kBackground);
    setPalette(palette);
    // The first width is set directly; only later changes through setExpanded() are animated.
    setFixedWidth(isExpanded ? kExpandedWidth : kCollapsedWidth);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("appDrawerScroll"));
    // Not a stop of its own: its tiles are, and the list scrolls to the one
    // that takes the focus.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("appDrawerList"));
    m_list->setAutoFillBackground(false);
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 20, 0, 0);
    m_listLayout->setSpacing(0);
    scroll->setWidget(m_list);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    m_widthAnimation = new QVariantAnimation(this);
    m_widthAnimation->setDuration(250);
    m_widthAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    // A fixed width at every step makes the surrounding layout follow the animation, so the page
    // beside the sidebar moves along with it.
    connect(m_widthAnimation,
            &QVariantAnimation::valueChanged,
            this,
            [this](const QVariant &value) { setFixedWidth(value.toInt()); });

    connect(&m_viewModel, &AppDrawerViewModel::changed, this, &AppDrawer::rebuild);
    // setItems() below draws the tiles at once through the changed signal, so the list layout and
    // the active key must be in place before it is called.
    m_activeKey = std::move(activeKey);
    m_viewModel.setItems(std::move(items));
    // Opens the group that holds the active item, so that it is visible from the start. This
    // happens only here: a later setActiveKey() or new items leave the open groups as they are.
    // The tiles drawn by setItems() did not know of these groups yet, hence the rebuild() after
    // the loop.
    for (const DrawerItem &entry : m_viewModel.items()) {
        if (m_activeKey && std::any_of(entry.children.cbegin(),
                                       entry.children.cend(),
                                       [&](const DrawerItem &c) { return c.key == *m_activeKey; }))
            m_expandedGroups.insert(entry.key, true);
        // An entry with a null pointer means the same as no entry: hoverMenu() returns nullptr for
        // both.
        if (!entry.children.isEmpty())
            m_menuControllers.insert(entry.key, nullptr);
    }
    rebuild();
}

AppDrawer::~AppDrawer()
{
    // Open menus are children of the window and would outlive the drawer they point to. If the
    // window has already deleted a menu, its QPointer is null and the delete does nothing.
    for (const QPointer<DrawerHoverMenu> &menu : std::as_const(m_menuControllers))
        delete menu.data();
}

QList<DrawerItem> AppDrawer::items() const
{
    return m_viewModel.items();
}

// Turns the sidebar to its other form. The flag changes first, so the rebuild at the end draws the
// new form at once while the width still moves; open groups stay remembered in m_expandedGroups
// and show again when the sidebar unfolds.
void AppDrawer::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    // keys() returns a copy, so closeHoverMenu() may write to the hash during the loop.
    for (const QString &key : m_menuControllers.keys())
        closeHoverMenu(key);
    m_widthAnimation->stop();
    // Starts from the width on screen, not from the other end value: a sidebar turned back at 150
    // px goes on from 150 without a jump.
    m_widthAnimation->setStartValue(width());
    m_widthAnimation->setEndValue(expanded ? kExpandedWidth : kCollapsedWidth);
    m_widthAnimation->start();
    rebuild();
}

void AppDrawer::setActiveKey(std::optional<QString> key)
{
    if (key == m_activeKey)
        return;
    m_activeKey = std::move(key);
    rebuild();
}

DrawerTile *AppDrawer::tile(const QString &key) const
{
    for (DrawerTile *candidate : tiles()) {
        if (candidate->item().key == key)
            return candidate;
    }
    return nullptr;
}

// Returns the live tiles from top to bottom. Qt lists children in the order they were made, and
// rebuild() makes them in display order; the arrow keys rely on this.
QList<DrawerTile *> AppDrawer::tiles() const
{
    QList<DrawerTile *> shown;
    for (DrawerTile *each :
         m_list->findChildren<DrawerTile *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!each->property("retired").toBool())
            shown.append(each);
    }
    return shown;
}

QWidget *AppDrawer::hoverMenu(const QString &groupKey) const
{
    return m_menuControllers.value(groupKey).data();
}

void AppDrawer::rebuild()
{
    while (QLayoutItem *entry = m_listLayout->takeAt(0)) {
        if (QWidget *widget = entry->widget()) {
            // Hidden at once, deleted later: the caller may be one of these tiles.
            widget->hide();
            // deleteLater() leaves the old tiles among the children of m_list until the event loop
            // runs. Without this mark tiles() would still return them, and tile() would find the
            // old tile of a key before its new one.
            widget->setProperty("retired", true);
            widget->deleteLater();
        }
        // takeAt() hands the layout item over to the caller, and deleting it does not delete its
        // widget. The stretch at the end has no widget, so this is all the cleaning up it needs.
        delete entry;
    }
    if (m_title) {
        auto *heading = new QLabel(m_expanded ? *m_title : QString(), m_list);
        heading->setObjectName(QStringLiteral("appDrawerTitle"));
        heading->setFont(poppins(12, 500));
        heading->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(AppColors::hint)));
        heading->setContentsMargins(28, 0, 16, 12);
        heading->setWordWrap(true);
        m_listLayout->addWidget(heading);
    }
    for (const DrawerItem &entry : m_viewModel.items()) {
        const bool isGroup = !entry.children.isEmpty();
        addTile(entry, false, isGroup);
        // Open groups show their children as rows only in the wide form; in the narrow form the
        // same children are reached through the hover menu.
        if (isGroup && m_expanded && isGroupOpen(entry.key)) {
            for (const DrawerItem &child : entry.children)
                addTile(child, true, false);
        }
    }
    // Takes up the spare height, so that the rows stay packed at the top.
    m_listLayout->addStretch(1);
}

DrawerTile *AppDrawer::addTile(const DrawerItem &item, bool isChild, bool isParent)
{
    auto *tile = new DrawerTile(this, item, isChild, isParent, m_list);
    m_listLayout->addWidget(tile);
    // Shown now, not on the layout's next turn: the keys may move onto it
    // at once (Enter on a group opens it and goes to its first entry).
    tile->show();
    return tile;
}

void AppDrawer::tileEntered(const QString &key, bool isGroup)
{
    m_hoveredKey = key;
    if (isGroup && !m_expanded) {
        // Coming back within the grace must keep the menu: the pending close is voided first, and
        // openHoverMenu() then does nothing if the menu is still open.
        cancelCloseTimer(key);
        for (const DrawerItem &entry : m_viewModel.items()) {
            if (entry.key == key && !entry.children.isEmpty())
                openHoverMenu(entry);
        }
    }
    update();
    // The look of a tile depends on the shared hovered key, so the tile that lost the hover needs
    // a repaint as much as the one that gained it.
    for (DrawerTile *each : tiles())
        each->update();
}

void AppDrawer::tileLeft(const QString &key, bool isGroup)
{
    // Clears the hover only if it is still this tile's, so a late leave cannot wipe out the hover
    // of the tile entered since.
    if (m_hoveredKey == key)
        m_hoveredKey.reset();
    if (isGroup && !m_expanded && hoverMenu(key)) {
        // A later leave restarts the grace; an entry or a close cancels it.
        const quint64 ticket = ++m_closeTimers[key];
        AppTimer::singleShot(kHoverCloseDelayMs, this, [this, key, ticket] {
            if (m_closeTimers.value(key) == ticket)
                closeHoverMenu(key);
        });
    }
    for (DrawerTile *each : tiles())
        each->update();
}

void AppDrawer::tileTapped(const DrawerItem &item, bool isGroup)
{
    if (isGroup) {
        if (m_expanded) {
            // A group that was never touched has no entry and counts as closed, so its first tap
            // opens it.
            m_expandedGroups[item.key] = !isGroupOpen(item.key);
            rebuild();
        } else {
            openHoverMenu(item);
        }
        return;
    }
    activateLeaf(item);
}

// Runs a single item, from a tile or from a hover menu. A web-view item becomes active here and is
// highlighted before the host hears of it, so a setActiveKey() with the same key from the host
// then changes nothing. Any other item runs its own action and leaves the active key alone. The
// item must not be a reference into something that rebuild() destroys at once, as its key is read
// afterwards.
void AppDrawer::activateLeaf(const DrawerItem &item)
{
    if (item.isWebview) {
        m_activeKey = item.key;
        rebuild();
        if (m_onWebviewItemTap)
            m_onWebviewItemTap(item.key);
        return;
    }
    if (item.onTap)
        item.onTap(this);
}

void AppDrawer::menuEntered(const QString &groupKey)
{
    cancelCloseTimer(groupKey);
}

void AppDrawer::menuLeft(const QString &groupKey)
{
    // Closes with no grace, unlike tileLeft(); the pointer leaving the menu, a press outside and
    // Escape or Tab all end here.
    closeHoverMenu(groupKey);
}

void AppDrawer::menuEntryPressed(const QString &groupKey, const DrawerItem &child)
{
    // The menu goes first, because the item's action may lead away from the page.
    closeHoverMenu(groupKey);
    activateLeaf(child);
}

void AppDrawer::openHoverMenu(const DrawerItem &group)
{
    if (hoverMenu(group.key))
        return;
    DrawerTile *anchor = tile(group.key);
    if (!anchor)
        return;
    auto *menu = new DrawerHoverMenu(this, group, window());
    // No layout places the menu in the window, so it has to take its size from its entries before
    // it is shown.
    menu->adjustSize();
    // The collapsed tile is 80 px wide, so an offset of 75 overlaps it by 5 px and the pointer
    // meets no gap on its way into the menu. The 6 px upwards make up for the menu's top margin,
    // bringing the first entry level with the tile.
    menu->move(anchor->mapTo(window(), QPoint(75, -6)));
    menu->show();
    menu->raise();
    m_menuControllers.insert(group.key, menu);
}

void AppDrawer::closeHoverMenu(const QString &groupKey)
{
    // Voids a close that is still waiting, which could otherwise hit a menu opened for the same
    // group shortly after this one.
    cancelCloseTimer(groupKey);
    if (QPointer<DrawerHoverMenu> menu = m_menuControllers.value(groupKey)) {
        // Forgotten before it is deleted, so hoverMenu() reports the group as closed at once and a
        // new menu can open while the old one waits for the event loop.
        m_menuControllers.insert(groupKey, nullptr);
        menu->hide();
        menu->deleteLater();
    }
}

bool AppDrawer::focusNextPrevChild(bool next)
{
    // The tiles are made anew whenever a group opens or the sidebar folds, and
    // Qt chains new widgets last: Tab from a tile walks the frame as the eye
    // reads it, as Tab from the page does.
    return (parentWidget() && ReadingFocusOrder::moveFocus(parentWidget(), next)) ||
           QWidget::focusNextPrevChild(next);
}

void AppDrawer::cancelCloseTimer(const QString &groupKey)
{
    // The timer is not stopped; its ticket is made stale. A leave takes ticket 1, entering the
    // menu raises the count to 2, and when the 200 ms are over the callback finds 2 instead of 1
    // and does nothing. A group with no entry has never had a close pending.
    if (auto ticket = m_closeTimers.find(groupKey); ticket != m_closeTimers.end())
        ++*ticket;
}

// ---- Tile ------------------------------------------------------------------------

DrawerTile::DrawerTile(
    AppDrawer *drawer, DrawerItem item, bool isChild, bool isParent, QWidget *parent)
    : QWidget(parent)
    , m_drawer(drawer)
    , m_item(std::move(item))
    , m_isChild(isChild)
    , m_isParent(isParent)
{
    setObjectName(QStringLiteral("drawerTile_") + m_item.key);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover, true);
    // A Tab stop that a click does not focus: Enter or Space acts as a tap.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Collapsed, a single tile is named by its hint; a group's hover menu names it already.
    const bool hinted = !m_drawer->isExpanded() && !m_isParent;
    setToolTip(hinted ? m_item.title.value_or(QString()) : QString());
    setAccessibleName(m_item.title.value_or(QString()));
}

bool DrawerTile::hasActiveChild() const
{
    const std::optional<QString> active = m_drawer->activeKey();
    return m_isParent && active &&
           std::any_of(m_item.children.cbegin(), m_item.children.cend(), [&](const DrawerItem &c) {
               return c.key == *active;
           });
}

bool DrawerTile::isActive() const
{
    // In the narrow form a group stands in for its hidden children and lights up for an active
    // one; in the wide form only its own key counts. With no active key set, no tile is active.
    return m_drawer->activeKey() == m_item.key || (!m_drawer->isExpanded() && hasActiveChild());
}

bool DrawerTile::isHovered() const
{
    return m_drawer->hoveredKey() == m_item.key;
}

std::optional<QString> DrawerTile::shownImage() const
{
    return (isActive() || isHovered()) ? m_item.activeIcon : m_item.icon;
}

QRect DrawerTile::contentRect(int width) const
{
    // Outside 12 left and right, 2 above and below; inside 16 (28 for a child)
    // left, 16 right, 10 above and below.
    const int left = 12 + (m_isChild ? 28 : 16);
    // Only the left, top and width matter; the height is left at 0 because heightForWidth() works
    // it out. At 280 px a top-level row gets left 28 and width 280 - 28 - 28 = 224, a child row
    // left 40 and width 212.
    return QRect(left, 2 + 10, width - left - 12 - 16, 0);
}

int DrawerTile::titleWidth(int width) const
{
    const QRect content = contentRect(width);
    int used = 0;
    if (m_item.icon || m_item.activeIcon)
        used += 22 + 12;
    else
        used += 12;
    if (m_isParent)
        used += 20;
    // Room is taken off for the icon and its gap (34), or the gap alone (12), then 20 for a
    // group's mark and 12 at the end. At 280 px a group with an icon has 224 - 34 - 20 - 12 = 158.
    // The narrow form would come out negative, so 20 is the floor.
    return qMax(20, content.width() - used - 12);
}

// Adds the paddings to the tallest part: 24 + 22 = 46 for an icon or a one-line title, 24 + 28 =
// 52 for a logo, 24 + 42 = 66 for a two-line title. The 28 applies only when there is no icon and
// the picture exists.
int DrawerTile::heightForWidth(int width) const
{
    int content = 22;
    if (m_item.image && !m_item.icon && assetExists(*m_item.image))
        content = 28;
    if (m_drawer->isExpanded() && m_item.title && !m_item.title->isEmpty()) {
        const QFont font = poppins(14, 500);
        const auto lines = titleLines(*m_item.title, font, titleWidth(width), 21);
        content = qMax(content, int(lines.size()) * 21);
    }
    return 2 + 10 + content + 10 + 2;
}

QSize DrawerTile::sizeHint() const
{
    // Uses the width the sidebar is heading for, not the one it has in the middle of the
    // animation.
    const int w = m_drawer->isExpanded() ? AppDrawer::kExpandedWidth : AppDrawer::kCollapsedWidth;
    return {w, heightForWidth(w)};
}

void DrawerTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool expanded = m_drawer->isExpanded();
    const bool active = isActive();
    const QRectF box = QRectF(rect()).adjusted(12, 2, -12, -2);
    std::optional<QColor> fill;
    // In the wide form a group is active only by its own key, so the exception matters when one of
    // its children has that same key: the group's row then stays without a fill.
    if (active && !(m_isParent && expanded && hasActiveChild()))
        fill = kActiveFill;
    else if (!active && isHovered())
        fill = hoverFill();
    if (fill) {
        QPainterPath path;
        path.addRoundedRect(box, 12, 12);
        painter.fillPath(path, *fill);
    }

    const QRect content = contentRect(width());
    int x = content.left();
    const int top = content.top();
    if (const std::optional<QString> image = shownImage()) {
        if (isTintedIcon(*image)) {
            const IconLook look{
                sharedIcon(QStringLiteral(":/") + *image), 22, active ? kPrimary : kGrey};
            painter.drawPixmap(x, top, look.pixmap(devicePixelRatioF(), look.color));
        } else {
            const AppPicture picture = AppPicture::load(QStringLiteral(":/") + *image);
            picture.paint(painter, QRectF(x, top, 22, 22), AppBoxFit::contain);
        }
        x += 22;
    } else if (m_item.image && assetExists(*m_item.image)) {
        // A logo tile: the logo fills the row (our choice; the rules draw nothing).
        const AppPicture picture = AppPicture::load(QStringLiteral(":/") + *m_item.image);
        const QRectF area(x, top, expanded ? 160 : 32, 28);
        picture.paint(painter, area, AppBoxFit::contain);
    }
    if (FocusLook::shows(this)) {
        // The keyboard's place, drawn by the tile: the window's ring is for buttons.
        painter.setPen(QPen(kPrimary, 2));
        painter.setBrush(Qt::NoBrush);
        // The 2 px pen is centred 1 px outside the box, so above the row it covers 0 to 2, just
        // inside the tile, whose box starts at 2. The radius grows by the same 1 px, from 12 to
        // 13, to stay parallel to the fill.
        painter.drawRoundedRect(box.adjusted(-1, -1, 1, 1), 13, 13);
    }
    if (!expanded)
        return;
    x += 12;
    if (m_item.title && !m_item.title->isEmpty()) {
        QFont font = poppins(14, active ? 600 : (m_isChild ? 400 : 500));
        painter.setFont(font);
        painter.setPen(active ? kPrimary : kGrey);
        for (const auto &[text, origin] : titleLines(*m_item.title, font, titleWidth(width()), 21))
            painter.drawText(QPointF(x, top) + origin, text);
    }
    if (m_isParent) {
        const bool open = m_drawer->isGroupOpen(m_item.key);
        const QString name = open ? QStringLiteral("expand_less") : QStringLiteral("expand_more");
        const IconLook look{
            sharedIcon(QStringLiteral(":/assets/icons/%1.svg").arg(name)), 20, kGrey};
        // At 280 px the content's right edge is 251, so the mark starts at 231, clear of a title
        // that begins at 62 and is at most 158 wide. The 1 px downwards centres the 20 px mark on
        // the 22 px icon row.
        painter.drawPixmap(content.right() - 20, top + 1, look.pixmap(devicePixelRatioF(), kGrey));
    }
}

void DrawerTile::enterEvent(QEnterEvent *)
{
    m_drawer->tileEntered(m_item.key, m_isParent);
}

void DrawerTile::leaveEvent(QEvent *)
{
    m_drawer->tileLeft(m_item.key, m_isParent);
}

void DrawerTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the tile calls the tap off, as with a button.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    // The tap may rebuild the sidebar and delete this tile: run it afterwards.
    QPointer<AppDrawer> drawer = m_drawer;
    const DrawerItem item = m_item;
    const bool isGroup = m_isParent;
    QTimer::singleShot(0, drawer, [drawer, item, isGroup] {
        if (drawer)
            drawer->tileTapped(item, isGroup);
    });
}

void DrawerTile::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Down || key == Qt::Key_Up) && !event->modifiers()) {
        // The arrows walk the sidebar's entries as they stand, a group's
        // entries among them when it is open.
        const QList<DrawerTile *> shown = m_drawer->tiles();
        const qsizetype at = shown.indexOf(this) + (key == Qt::Key_Down ? 1 : -1);
        // Accepted even at the ends of the list, where the focus stays put, so the scroll area
        // does not take the arrow and scroll instead. Unlike in the hover menu, the walk does not
        // wrap.
        event->accept();
        if (at >= 0 && at < shown.size())
            shown.at(at)->setFocus(Qt::TabFocusReason);
        return;
    }
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key would otherwise open and close a group over and over; the repeats are accepted
    // above so that they go no further.
    if (event->isAutoRepeat())
        return;
    QPointer<AppDrawer> drawer = m_drawer;
    const DrawerItem item = m_item;
    const bool isGroup = m_isParent;
    QTimer::singleShot(0, drawer, [drawer, item, isGroup] {
        if (!drawer)
            return;
        drawer->tileTapped(item, isGroup);
        // The tap may have run code that removed the sidebar, so the pointer is checked again
        // before it is used.
        if (!drawer || !isGroup)
            return;
        // An opened group is drawn anew: the keys go on to its first entry
        // (the user's next step), or into its menu beside the collapsed
        // sidebar; a closed one keeps them.
        if (QWidget *menu = drawer->hoverMenu(item.key)) {
            // The labels were made in the group's order, so the first one found is the top entry.
            if (auto *first = menu->findChild<QLabel *>())
                first->setFocus(Qt::TabFocusReason);
            return;
        }
        // Looked up anew, because the rebuild has retired the tile that received the key press.
        DrawerTile *next = drawer->tile(item.key);
        if (drawer->isExpanded() && drawer->isGroupOpen(item.key) && !item.children.isEmpty()) {
            if (DrawerTile *first = drawer->tile(item.children.constFirst().key))
                next = first;
        }
        if (next)
            next->setFocus(Qt::TabFocusReason);
    });
}
