#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

/*
 * One item of a section's sidebar menu. Plain data so that it can travel in a
 * route's argument record; the sidebar draws it. Icons are asset paths (an SVG
 * or a bitmap). A leaf with isWebview reports its key (a portal address) to the
 * hosting page instead of running onTap. onTap gets the sidebar that was
 * tapped, so that what it shows (a veil, a dialog) lands in that window.
 */
struct DrawerItem
{
    std::optional<QString> title;
    std::optional<QString> icon;
    std::optional<QString> activeIcon;
    QString key;
    std::function<void(QWidget *context)> onTap;
    std::optional<QString> image;
    bool isWebview = false;
    QList<DrawerItem> children;
};
