#include "account_menu.h"

#include "app/widgets/icon_spec.h"
#include "app/widgets/popup_menu.h"

#include <QLabel>

namespace {

QWidget *entry(const QString &text, const QString &value)
{
    auto *label = new QLabel(text);
    label->setObjectName(QStringLiteral("accountMenuEntry_") + value);
    QFont font(QStringLiteral("Poppins"));
    font.setPixelSize(14);
    label->setFont(font);
    label->setFixedHeight(48);
    label->setContentsMargins(16, 0, 24, 0);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

} // namespace

bool AccountMenu::isAdminRole(const std::optional<QString> &roleCode)
{
    return roleCode == QLatin1String("BPR_ADMIN") || roleCode == QLatin1String("BPR_SUB_ADMIN");
}

PopupMenu *AccountMenu::create(const std::optional<QString> &roleCode,
                               bool boxedFace,
                               std::function<void(const QString &)> onSelected,
                               QWidget *parent)
{
    auto *face = new QLabel;
    face->setObjectName(QStringLiteral("accountMenuFace"));
    const IconSpec arrow{QIcon(QStringLiteral(":/assets/icons/keyboard_arrow_down.svg")), 24,
                         QColor(0xFF1B658C)};
    face->setPixmap(arrow.pixmap(face->devicePixelRatioF(), arrow.color));
    face->setAlignment(Qt::AlignCenter);
    face->setFixedSize(24, 24);
    if (boxedFace)
        face->setStyleSheet(QStringLiteral("background: #E8F0F4; border-radius: 4px;"));
    QList<PopupMenu::Item> items;
    if (isAdminRole(roleCode))
        items.append({kSettingsValue, [] { return entry(QStringLiteral("Pengaturan"), kSettingsValue); }});
    items.append({kLogoutValue, [] { return entry(QStringLiteral("Keluar"), kLogoutValue); }});
    auto *menu = new PopupMenu(face, items, QPoint(-10, 35), std::move(onSelected), parent);
    menu->setObjectName(QStringLiteral("accountMenu"));
    menu->setCursor(Qt::PointingHandCursor);
    return menu;
}
