#pragma once

#include <QString>

#include <optional>

// The two bank-statement analysis packages, each run by its own partner.
enum class AmrPaket { esensial, komprehensif };

namespace AmrPakets {

QString code(AmrPaket paket);        // "esensial", "komprehensif"
QString displayName(AmrPaket paket); // "Esensial", "Komprehensif"
QString partner(AmrPaket paket);     // the partner's name in the approval type codes
QString icon(AmrPaket paket);
// The first package whose code is exactly the text; any other text gives esensial.
AmrPaket fromCode(const QString &code);
// The approval type codes of the package's two consent documents.
QString pricingCode(AmrPaket paket);
QString partnerTermsCode(AmrPaket paket);

} // namespace AmrPakets
