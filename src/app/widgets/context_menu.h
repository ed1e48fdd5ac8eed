#pragma once

#include "style_kit/app/components/image/app_icon.h"

#include <QList>
#include <QPoint>
#include <QString>

class QAction;
class QWidget;

// The kinds of a text field's menu items; each has its own icon.
enum class ContextMenuItemKind {
    cut,
    copy,
    paste,
    selectAll,
    remove, // "delete"
    lookUp,
    searchWeb,
    share,
    liveTextInput,
    custom,
    other,
};

/*
 * The right-click menu of the app's text fields: the field's own editing
 * actions that apply now (cut and copy only with a selection, paste only
 * with text on the clipboard, select all only when not all is selected),
 * shown as white rows with the label on the left and the item's icon on the
 * right, in blue. The actions and their effect are the field's own.
 */
class ContextMenu
{
public:
    ContextMenu() = delete;

    struct Item
    {
        ContextMenuItemKind kind;
        QString label;
        QAction *action; // owned by the menu that listed it
    };

    // The icon of an item kind.
    static AppIcon getIconAndLabelButtonItems(ContextMenuItemKind kind);

    // The menu for an editable field (a line edit or plain text edit), not
    // shown yet; nullptr for anything else. The caller owns the menu; it
    // deletes itself once closed.
    static QWidget *customContextMenu(QWidget *editable);
    // customContextMenu, shown at the global position; nullptr when none.
    static QWidget *showFor(QWidget *editable, const QPoint &globalPos);

    // The items a menu shows (tests and the menu itself).
    static QList<Item> itemsOf(const QWidget *menu);
};
