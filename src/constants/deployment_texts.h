#pragma once

#include <QString>

/*
 * Texts that belong to the deployment rather than to the translations: the
 * support address (help popup and footer), the company block of the footer
 * and the greeting of the sign-in header's account menu. A deployment for
 * another operator changes them here and nowhere else.
 */
namespace DeploymentTexts {

inline QString supportEmail()
{
    return QStringLiteral("support@talvynconnect.example");
}

inline QString companyName()
{
    return QStringLiteral("PT Talvyn Solusi Nusantara");
}

// Several lines, as the footer prints them.
inline QString officeAddress()
{
    return QStringLiteral("Menara Talvyn, Lantai 12\n"
                          "Jl. Jenderal Sudirman Kav. 52-53\n"
                          "Jakarta Selatan 12190, Indonesia");
}

inline QString accountGreeting()
{
    return QStringLiteral("Halo, Pengguna BPR");
}

} // namespace DeploymentTexts
