#pragma once

#include "system/route/drawer_item.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;
class QVariantAnimation;
class DrawerTile;
class DrawerHoverMenu;

// The items a sidebar shows: the page's own, or a copy of the fallback menu.
class AppDrawerViewModel : public QObject
{
    Q_OBJECT

public:
    explicit AppDrawerViewModel(QObject *parent = nullptr);

    QList<DrawerItem> items() const { return m_items; }
    void setItems(std::optional<QList<DrawerItem>> items);

Q_SIGNALS:
    void changed();

private:
    QList<DrawerItem> m_items;
};

/*
 * The left sidebar of a signed-in page: a section menu (one level of groups),
 * 280 px wide expanded and 80 px collapsed. It highlights the active item,
 * opens and closes groups, and in the collapsed form shows a group's entries
 * in a menu beside the group that opens while the pointer rests on it and
 * stays while the pointer travels into it (a 200 ms grace). An item runs its
 * own tap action, or, with the web-view flag, becomes active and reports its
 * key (a portal address) to the host page.
 */
class AppDrawer : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kExpandedWidth = 280;
    static constexpr int kCollapsedWidth = 80;
    static constexpr int kHoverCloseDelayMs = 200;

    AppDrawer(std::optional<QList<DrawerItem>> items,
              std::optional<QString> activeKey,
              bool isExpanded,
              std::function<void(const QString &)> onWebviewItemTap = {},
              std::optional<QString> title = std::nullopt,
              QWidget *parent = nullptr);
    ~AppDrawer() override;

    bool isExpanded() const { return m_expanded; }
    // Animates to the new width; titles, group marks and open children follow at once.
    void setExpanded(bool expanded);
    std::optional<QString> activeKey() const { return m_activeKey; }
    // What the parent's redraw hands in; a change highlights the new item.
    void setActiveKey(std::optional<QString> key);
    // A page whose menu changed (the tutorial topics once they arrive).
    void setItems(QList<DrawerItem> items) { m_viewModel.setItems(std::move(items)); }

    QList<DrawerItem> items() const;
    bool isGroupOpen(const QString &key) const { return m_expandedGroups.value(key, false); }
    std::optional<QString> hoveredKey() const { return m_hoveredKey; }
    // The tile of the item with that key (the first one drawn), or nullptr.
    DrawerTile *tile(const QString &key) const;
    QList<DrawerTile *> tiles() const;
    // The open hover menu of the group, or nullptr.
    QWidget *hoverMenu(const QString &groupKey) const;

    // Pointer events of the tiles and hover menus.
    void tileEntered(const QString &key, bool isGroup);
    void tileLeft(const QString &key, bool isGroup);
    void tileTapped(const DrawerItem &item, bool isGroup);
    void menuEntered(const QString &groupKey);
    void menuLeft(const QString &groupKey);
    void menuEntryPressed(const QString &groupKey, const DrawerItem &child);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    void rebuild();
    void openHoverMenu(const DrawerItem &group);
    void closeHoverMenu(const QString &groupKey);
    void cancelCloseTimer(const QString &groupKey);
    void activateLeaf(const DrawerItem &item);
    DrawerTile *addTile(const DrawerItem &item, bool isChild, bool isParent);

    AppDrawerViewModel m_viewModel;
    std::optional<QString> m_activeKey;
    std::optional<QString> m_hoveredKey;
    QHash<QString, bool> m_expandedGroups;
    QHash<QString, QPointer<DrawerHoverMenu>> m_menuControllers;
    // Per group, the pending close's ticket; a new ticket voids the older ones.
    QHash<QString, quint64> m_closeTimers;
    std::function<void(const QString &)> m_onWebviewItemTap;
    std::optional<QString> m_title;
    bool m_expanded;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QVariantAnimation *m_widthAnimation;
};

// One row of the sidebar, drawn by hand: image, title and the group's mark.
class DrawerTile : public QWidget
{
    Q_OBJECT

public:
    DrawerTile(AppDrawer *drawer, DrawerItem item, bool isChild, bool isParent, QWidget *parent);

    const DrawerItem &item() const { return m_item; }
    bool isChild() const { return m_isChild; }
    bool isParent() const { return m_isParent; }
    bool hasActiveChild() const;
    bool isActive() const;
    bool isHovered() const;
    // The picture drawn: the active one while active or under the pointer.
    std::optional<QString> shownImage() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRect contentRect(int width) const;
    int titleWidth(int width) const;

    AppDrawer *m_drawer;
    DrawerItem m_item;
    bool m_isChild;
    bool m_isParent;
};
