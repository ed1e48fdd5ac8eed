#pragma once

#include <QString>

#include <optional>

/*
 * The access rule of a dashboard card: what a tap leads to for the service's
 * link type and the user's role. "LINKED" opens the service; "BIZ_ONLY" (the
 * bank has the service, the user was not given it) always refuses; "NO_LINK"
 * (the bank lacks it) takes an administrator to the service's page in the
 * marketplace and refuses a plain user. A missing role counts as "USER".
 */
namespace ServiceAccess {

enum class Outcome { openService, deniedPopup, serviceDetail };

inline const QString kUserRole = QStringLiteral("USER");

QString effectiveRole(const std::optional<QString> &roleCode);
Outcome decide(const QString &linkType, const std::optional<QString> &roleCode);
// The translation key of the denied popup's body for the role.
QString deniedBodyKey(const QString &roleCode);

} // namespace ServiceAccess
