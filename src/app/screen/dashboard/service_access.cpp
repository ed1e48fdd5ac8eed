/*
 * Turns a link type and a role into the outcome of a tap and picks the refusal text, by plain
 * comparisons that keep no state.
 */
#include "service_access.h"

QString ServiceAccess::effectiveRole(const std::optional<QString> &roleCode)
{
    return roleCode.value_or(kUserRole);
}

ServiceAccess::Outcome ServiceAccess::decide(const QString &linkType,
                                             const std::optional<QString> &roleCode)
{
    if (linkType == QLatin1String("LINKED"))
        return Outcome::openService;
    // Any role but "USER", even an unknown code, leads to the detail page here; a missing role
    // becomes "USER" and is refused.
    if (linkType == QLatin1String("NO_LINK"))
        return effectiveRole(roleCode) == kUserRole ? Outcome::deniedPopup : Outcome::serviceDetail;
    // "BIZ_ONLY", and any type the store does not give, opens nothing.
    return Outcome::deniedPopup;
}

QString ServiceAccess::deniedBodyKey(const QString &roleCode)
{
    return roleCode == QLatin1String("BPR_SUB_ADMIN")
               ? QStringLiteral("popup_confirmation.layanan.description_1_sub_admin")
               : QStringLiteral("popup_confirmation.layanan.description_1_user");
}
