#pragma once

#include <QString>

#include <functional>
#include <optional>

class PopupMenu;
class QWidget;

/*
 * The account menu of the top bar and of the dashboard's header: an arrow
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

} // namespace AccountMenu
