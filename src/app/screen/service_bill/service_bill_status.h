#pragma once

#include "app/widgets/tbadge.h"

#include <QList>
#include <QString>

#include <optional>

// What a row of the invoice table offers for its invoice.
enum class InvoiceRowAction { none, upload, update };

// One invoice status: its badge, its filter option and its row action.
struct InvoiceStatusLook
{
    QString code;
    QString nameKey; // badge text and filter option
    BadgeColorSet colors;
    int badgeWidth = 0;
    InvoiceRowAction action = InvoiceRowAction::none;
};

/*
 * The one table of the invoice statuses: "UNPAID" and "LATE" take a payment
 * proof, "PENDING" (a proof awaits verification) may replace it, "PAID" offers
 * nothing. A code the client does not know has no badge and no action.
 */
namespace InvoiceStatus {

// In the filter's order: UNPAID, PENDING, LATE, PAID.
const QList<InvoiceStatusLook> &all();
std::optional<InvoiceStatusLook> lookOf(const QString &code);
InvoiceRowAction actionOf(const QString &code);
// The order of the status popup: UNPAID, PENDING, PAID, LATE, with each one's description key.
QList<std::pair<QString, QString>> popupRows();

} // namespace InvoiceStatus
