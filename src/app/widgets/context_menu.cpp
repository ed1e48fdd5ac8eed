#include "context_menu.h"

#include "app/components/shared/popup/popup_placement.h"

#include "control_fonts.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <iterator>

namespace {

const QColor kBlue(AppColors::blue);
constexpr int kContentWidth = 180;
constexpr int kIconSize = 15;

struct StandardAction
{
    const char *objectName; // as newer Qt versions name the actions
    ContextMenuItemKind kind;
    const char *rowName;
};

// The editing actions of Qt's own field menus, in the order they list them:
// undo, redo, cut, copy, paste, delete, select all. Undo and redo stay with
// the keyboard; the menu shows the editing items.
constexpr StandardAction kStandardActions[] = {
    {"edit-undo", ContextMenuItemKind::other, nullptr},
    {"edit-redo", ContextMenuItemKind::other, nullptr},
    {"edit-cut", ContextMenuItemKind::cut, "cut"},
    {"edit-copy", ContextMenuItemKind::copy, "copy"},
    {"edit-paste", ContextMenuItemKind::paste, "paste"},
    {"edit-delete", ContextMenuItemKind::remove, "delete"},
    {"select-all", ContextMenuItemKind::selectAll, "selectAll"},
};

// Which standard action an entry of the menu is: by its name where Qt gives
// one, else by its place among the entries that are not separators.
const StandardAction *standardActionOf(const QAction *action, int position)
{
    for (const StandardAction &standard : kStandardActions) {
        if (action->objectName() == QLatin1String(standard.objectName))
            return &standard;
    }
    if (action->objectName().isEmpty() && position >= 0 &&
        position < int(std::size(kStandardActions)))
        return &kStandardActions[position];
    return nullptr;
}

QString plainLabel(QString text)
{
    text = text.section(u'\t', 0, 0);
    text.remove(u'&');
    return text;
}

// One row: white, 20 above and below, the label and the icon spread over 180.
class ContextMenuRow : public QAbstractButton
{
public:
    ContextMenuRow(const ContextMenu::Item &item, QWidget *parent)
        : QAbstractButton(parent)
        , m_item(item)
    {
        setText(item.label);
        setFont(ControlFonts::mulish(14));
        setCursor(Qt::PointingHandCursor);
    }

    const ContextMenu::Item &item() const { return m_item; }

    QSize sizeHint() const override
    {
        return {kContentWidth + 2 * kSide, fontMetrics().height() + 40};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(),
                   underMouse() || FocusLook::shows(this) ? QColor(AppColors::hoverBlue)
                                                          : QColor(Qt::white));
        const QRect content(kSide, 0, kContentWidth, height());
        p.setPen(kBlue);
        p.setFont(font());
        p.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, text());
        const QRectF icon(
            content.right() - kIconSize + 1, (height() - kIconSize) / 2.0, kIconSize, kIconSize);
        ContextMenu::getIconAndLabelButtonItems(m_item.kind).paint(p, icon, kBlue);
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    static constexpr int kSide = 16;
    ContextMenu::Item m_item;
};

class ContextMenuPopup : public QFrame
{
public:
    explicit ContextMenuPopup(QMenu *source)
        : QFrame(nullptr, Qt::Popup)
    {
        // The actions live as long as their menu: the popup keeps it, never shown.
        source->setParent(this, source->windowFlags());
        setObjectName(QStringLiteral("contextMenu"));
        setAttribute(Qt::WA_DeleteOnClose);
        setStyleSheet(QStringLiteral("#contextMenu { background: white; border: 1px solid %1; }")
                          .arg(AppColors::css(AppColors::border)));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(1, 1, 1, 1);
        column->setSpacing(0);
        int position = 0;
        for (QAction *action : source->actions()) {
            if (action->isSeparator() || action->menu())
                continue;
            const StandardAction *standard = standardActionOf(action, position++);
            if (!standard || !standard->rowName || !action->isEnabled() || !action->isVisible())
                continue;
            auto *row =
                new ContextMenuRow({standard->kind, plainLabel(action->text()), action}, this);
            row->setObjectName(QStringLiteral("contextMenu_") + QLatin1String(standard->rowName));
            QPointer<QAction> target(action);
            connect(row, &QAbstractButton::clicked, this, [this, target] {
                hide();
                if (target)
                    target->trigger();
                close();
            });
            column->addWidget(row);
            m_items.append(row->item());
        }
    }

    const QList<ContextMenu::Item> &items() const { return m_items; }

private:
    QList<ContextMenu::Item> m_items;
};

} // namespace

AppIcon ContextMenu::getIconAndLabelButtonItems(ContextMenuItemKind kind)
{
    const auto icon = [](const char *name) {
        return AppIcon::fromAsset(QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(name)));
    };
    switch (kind) {
    case ContextMenuItemKind::cut:
        return icon("content_cut");
    case ContextMenuItemKind::copy:
        return icon("content_copy");
    case ContextMenuItemKind::paste:
        return icon("content_paste");
    case ContextMenuItemKind::selectAll:
        return icon("select_all");
    case ContextMenuItemKind::remove:
        return icon("delete");
    case ContextMenuItemKind::lookUp:
        return icon("info");
    case ContextMenuItemKind::searchWeb:
        return icon("search");
    case ContextMenuItemKind::share:
        return icon("share");
    case ContextMenuItemKind::liveTextInput:
        return icon("live_help");
    case ContextMenuItemKind::custom:
        return icon("extension");
    case ContextMenuItemKind::other:
        break;
    }
    return icon("help");
}

QWidget *ContextMenu::customContextMenu(QWidget *editable)
{
    QMenu *source = nullptr;
    if (auto *line = qobject_cast<QLineEdit *>(editable))
        source = line->createStandardContextMenu();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(editable))
        source = text->createStandardContextMenu();
    if (!source)
        return nullptr;
    return new ContextMenuPopup(source);
}

QWidget *ContextMenu::showFor(QWidget *editable, const QPoint &globalPos)
{
    QWidget *menu = customContextMenu(editable);
    if (!menu)
        return nullptr;
    menu->adjustSize();
    // Placed by its own area: move() would place its frame there, and a platform
    // that gives the menu a frame would push it past the window's edge.
    const QPoint at = PopupPlacement::inside(QRect(globalPos, menu->size()),
                                             PopupPlacement::windowArea(editable));
    menu->setGeometry(QRect(at, menu->size()));
    menu->show();
    // Opened at a point of the field, not under it: it closes when the field moves.
    PopupPlacement::follow(menu, editable);
    return menu;
}

QList<ContextMenu::Item> ContextMenu::itemsOf(const QWidget *menu)
{
    if (const auto *popup = dynamic_cast<const ContextMenuPopup *>(menu))
        return popup->items();
    return {};
}
