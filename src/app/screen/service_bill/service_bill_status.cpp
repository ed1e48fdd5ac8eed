/*
 * Holds the fixed table of invoice statuses, built on the first call and shared after that, and
 * answers lookups by walking it. The row action is found through the same lookup; the popup rows
 * are a second, separate list under the same key root.
 */
#include "service_bill_status.h"

namespace {

const QString kKeyRoot =
    QStringLiteral("service_usage.service_bill.list.popup_pelajari_status.status_list.");

} // namespace

const QList<InvoiceStatusLook> &InvoiceStatus::all()
{
    // clang-format off
    static const QList<InvoiceStatusLook> table{
        {QStringLiteral("UNPAID"), kKeyRoot + "unpaid.title", BadgeColorSet::grey(), 90, InvoiceRowAction::upload},
        {QStringLiteral("PENDING"), kKeyRoot + "waiting_for_verification.title", BadgeColorSet::amber(), 133, InvoiceRowAction::update},
        {QStringLiteral("LATE"), kKeyRoot + "late.title", BadgeColorSet::red(), 75, InvoiceRowAction::upload},
        {QStringLiteral("PAID"), kKeyRoot + "paid.title", BadgeColorSet::green(), 51, InvoiceRowAction::none},
    };
    // clang-format on
    return table;
}

std::optional<InvoiceStatusLook> InvoiceStatus::lookOf(const QString &code)
{
    // Codes match exactly, case included: "PAID" is found, "paid" is not.
    for (const InvoiceStatusLook &look : all()) {
        if (look.code == code)
            return look;
    }
    return std::nullopt;
}

InvoiceRowAction InvoiceStatus::actionOf(const QString &code)
{
    const std::optional<InvoiceStatusLook> look = lookOf(code);
    return look ? look->action : InvoiceRowAction::none;
}

QList<std::pair<QString, QString>> InvoiceStatus::popupRows()
{
    // Separate from all() in order and keys: descriptions here, titles there. A new status has to
    // be entered in both lists.
    return {{QStringLiteral("UNPAID"), kKeyRoot + "unpaid.description"},
            {QStringLiteral("PENDING"), kKeyRoot + "waiting_for_verification.description"},
            {QStringLiteral("PAID"), kKeyRoot + "paid.description"},
            {QStringLiteral("LATE"), kKeyRoot + "late.description"}};
}
