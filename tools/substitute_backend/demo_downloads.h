#pragma once

#include "sample_data.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

/*
 * What each download of the substitute holds, made from the session, invoice
 * or period it is asked for: the analysis workbooks of the credit-bureau and
 * bank-statement backends, the reports of their sample files, an invoice's
 * archive (the invoice, and the receipt once paid), an LBBPR period's archive
 * of the files its list names, and the bulk-check templates. The figures of an
 * analysis follow from its ids, so the same session downloads the same book,
 * and agree with what its detail says (a file's collectability or score).
 */
namespace DemoDownloads {

// A debtor's standing, the same at both bureaus as it follows from their NIK:
// the worst collectability of their facilities (SLIK's figure, 1 or 2) and a
// Pefindo score that agrees with it (650 and over for 1, under 650 for 2).
struct CreditStanding
{
    int collectability = 1;
    int score = 0;
};
CreditStanding standingOf(const QString &nik);
// The NIK of the debtor a report is about: the one its text states, else its
// file name's, else that of the person its session names.
QString debtorNikOf(const CreditReportFile &file, const QString &sessionName);

// The SLIK or Pefindo analysis ("slik" or "pefindo") of one session.
QByteArray
creditAnalysis(const QString &bureau, const CreditReportSession &session, const QString &bankName);
// The report behind a sample credit-bureau file, drawn as a PDF; the bank
// reports its own facilities under its name.
QByteArray creditReport(const QString &bureau,
                        const CreditReportSession &session,
                        const CreditReportFile &file,
                        const QString &bankName);

// The bank-statement analysis of one session: its accounts and its monthly summary.
QByteArray bankStatementAnalysis(const BankStatementSession &session, const QString &bankName);
// The statement behind a sample bank-statement file, drawn as a PDF.
QByteArray bankStatement(const BankStatementSession &session, const BankStatementFile &file);

// An invoice's lines: a service, its uses and price a use.
struct InvoiceLine
{
    QString service;
    QString unit;
    qint64 uses = 0;
    qint64 price = 0;
};
// The lines of an invoice's month from the usage details; one line of the
// invoice's total when the details do not add up to it.
QList<InvoiceLine> invoiceLines(const BillingSamples &billing, const InvoiceSample &invoice);
// The invoice's archive: its PDF, and the receipt's PDF once it is paid.
QByteArray invoiceArchive(const InvoiceSample &invoice,
                          const QList<InvoiceLine> &lines,
                          const SampleBank &bank);

// An LBBPR period's archive: the files its list names as received, each as it
// was uploaded (uploaded, by file name) or else drawn in the report's text form
// (a heading of form, period and bank, then its rows), the balance sheet and
// the profit and loss stating the period's books where they are known.
QByteArray lbbprArchive(const QJsonObject &periodFiles,
                        int year,
                        int month,
                        const QString &bankCode,
                        const std::optional<LbbprBooks> &books,
                        const QHash<QString, QByteArray> &uploaded);

// The bulk-check template, "ktp" or "npwp": the heading the bulk check reads and
// an example row.
QByteArray bulkTemplate(const QString &kind);

} // namespace DemoDownloads
