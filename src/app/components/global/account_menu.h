#pragma once

#include <QString>

#include <functional>
#include <optional>

class PopupMenu;
class QFont;
class QLabel;
class QPushButton;
class QWidget;

/*
 * The user's corner of the top bar and of the dashboard's header. The menu: an arrow
 * that opens "Pengaturan" (administrators only) and "Keluar", 48 px each, at
 * (-10, 35) from the arrow. The top bar draws the arrow on a light box.
 */
namespace AccountMenu {

inline const QString kSettingsValue = QStringLiteral("pengaturan");
inline const QString kLogoutValue = QStringLiteral("logout");

bool isAdminRole(const std::optional<QString> &roleCode);

PopupMenu *create(const std::optional<QString> &roleCode,
                  bool boxedFace,
                  std::function<void(const QString &)> onSelected,
                  QWidget *parent = nullptr);

// "Poppins" 16, weight 500: the account name and the Tutorial link.
QFont actionFont();
// The account name in the action style.
QLabel *nameLabel(const QString &name, const QString &objectName, QWidget *parent);
// The "Tutorial" link with its help icon; the caller connects what it opens.
QPushButton *tutorialLink(const QString &objectName, QWidget *parent);

} // namespace AccountMenu
