#pragma once

#include "sample_data.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/*
 * The statements of the identity and tax-id checks and the consent documents
 * of the marketplace, drawn as the bank's printed letters with the report
 * writer the analysis downloads use. Each takes the records the list and
 * detail routes answer with, so a statement says what the screens say of the
 * same check; times are written in the bank's zone (WIB).
 */
namespace StatementDocuments {

// The days a period statement covers, as Jakarta counts them.
struct Period
{
    QDate from;
    QDate to;
};

// A statement of KTP checks: one check with each of its results, or a table of
// the chosen checks (a bulk submission) or of a period's checks.
QByteArray ktpStatement(const QList<IdCheckRecord> &checks,
                        const SampleBank &bank,
                        const QDateTime &printedAt,
                        const std::optional<Period> &period = std::nullopt);
// The same for NPWP checks.
QByteArray npwpStatement(const QList<NpwpCheckRecord> &checks,
                         const SampleBank &bank,
                         const QDateTime &printedAt,
                         const std::optional<Period> &period = std::nullopt);

// The checks of a business the list shows, sent on the period's days, oldest first.
QList<IdCheckRecord>
ktpChecksOf(const IdVerificationSamples &samples, const QString &bizId, const Period &period);
QList<NpwpCheckRecord>
npwpChecksOf(const NpwpVerificationSamples &samples, const QString &bizId, const Period &period);

// One consent document of an app (an approval type: the partner's terms or the
// fee terms), for the bank, with who agreed to it once the app is connected.
QByteArray consentDocument(const MarketplaceApp &app,
                           const QString &type,
                           const SampleBank &bank,
                           const QDateTime &printedAt);
// The name a consent document is saved under, alone or in the archive.
QString consentFileName(const QString &type);
// The archive of several consent documents, each under its file name.
QByteArray consentArchive(const MarketplaceApp &app,
                          const QStringList &types,
                          const SampleBank &bank,
                          const QDateTime &printedAt);

} // namespace StatementDocuments
