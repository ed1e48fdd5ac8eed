#pragma once

#include <QString>

/*
 * Texts that belong to the deployment rather than to the translations: the
 * support address (help popup and footer), the company block of the footer,
 * the head office and address of the contact page and the greeting of the sign-in header's account
 * menu. A deployment for another operator changes them here and nowhere else.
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

// The head office as the contact page names it: one short line, office and city.
inline QString headOfficeLabel()
{
    return QStringLiteral("Kantor Pusat PT Talvyn Solusi Nusantara, Jakarta");
}

// Three lines (building and floor; street and number; city, province and
// postal code), as the footer and the contact page print them.
inline QString officeAddress()
{
    return QStringLiteral("Menara Talvyn, Lantai 12\n"
                          "Jl. Jenderal Sudirman Kav. 52-53\n"
                          "Jakarta Selatan, DKI Jakarta 12190");
}

inline QString accountGreeting()
{
    return QStringLiteral("Halo, Pengguna BPR");
}

} // namespace DeploymentTexts
