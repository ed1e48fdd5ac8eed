#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QPair>
#include <QString>

/*
 * The demo's drawn pictures, as SVG: a linked service's two preview screens
 * (its activity list and its result or summary, in the app's own layout and
 * colours, the records' texts drawn as grey bars so that no preview names a
 * check the bank's lists do not hold), the three benefit icons, and a
 * tutorial's thumbnail showing its subject with its title.
 */
namespace DemoPictures {

// "screen-<slug>-<n>.svg" of a service's slug ("verifikasi-ktp"), n 1 or 2;
// empty for another file name.
QByteArray servicePreview(const QString &file);
// "icon-speed.svg", "icon-secure.svg" or "icon-linked.svg"; empty otherwise.
QByteArray benefitIcon(const QString &file);
// A 320x180 thumbnail: a drawing of the subject ("ktp-photo", "ktp-bulk",
// "npwp", "slik-upload", "slik-result", "pefindo", "users", "lbbpr") with the
// title over it.
QByteArray tutorialThumbnail(const QString &subject, const QString &title);
// The receipt of a bank transfer that paid an invoice, as a phone's banking
// app shows it, drawn as a PNG picture: the bank's band, the success mark,
// the day and time, the payer, the invoice named in the transfer's message
// and the amount. The picture and its content type.
QPair<QByteArray, QByteArray> transferReceipt(const QString &invoiceNumber,
                                              qint64 amount,
                                              const QDateTime &paidAt,
                                              const QString &payer);

} // namespace DemoPictures
