/*
 * Maps the two packages to their fixed texts, and a stored code back to its package. The approval
 * codes are built from the partner's name, so changing that name changes both codes and what they
 * match in the backend's list.
 */
#include "amr_paket.h"

QString AmrPakets::code(AmrPaket paket)
{
    return paket == AmrPaket::esensial ? QStringLiteral("esensial")
                                       : QStringLiteral("komprehensif");
}

QString AmrPakets::displayName(AmrPaket paket)
{
    return paket == AmrPaket::esensial ? QStringLiteral("Esensial")
                                       : QStringLiteral("Komprehensif");
}

QString AmrPakets::partner(AmrPaket paket)
{
    return paket == AmrPaket::esensial ? QStringLiteral("DIVADAZAZ") : QStringLiteral("DIRIDEZ");
}

QString AmrPakets::icon(AmrPaket paket)
{
    return paket == AmrPaket::esensial ? QStringLiteral("assets/icon/quick_reference.svg")
                                       : QStringLiteral("assets/icon/quick_reference_auto.svg");
}

AmrPaket AmrPakets::fromCode(const QString &text)
{
    // The comparison is case-sensitive: the display name "Komprehensif" is not the code and gives
    // esensial.
    return text == code(AmrPaket::komprehensif) ? AmrPaket::komprehensif : AmrPaket::esensial;
}

QString AmrPakets::pricingCode(AmrPaket paket)
{
    // The partner's name is the suffix here and in partnerTermsCode, so the two documents of a
    // package differ in the prefix alone.
    return QStringLiteral("PRICING_POLICY_AMR_") + partner(paket);
}

QString AmrPakets::partnerTermsCode(AmrPaket paket)
{
    return QStringLiteral("REPRESENTATION_AGREEMENT_AUTHORIZATION_AMR_") + partner(paket);
}
