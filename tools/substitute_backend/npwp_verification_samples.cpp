/*
 * Keeps the sample tax number checks: it builds a fixed starting set, finds checks by id and adds
 * new ones. Each record holds the short fields of the list beside a ready JSON detail, and both
 * must tell the same id. References are numbered by creation time, so adding a check dated before
 * others renumbers those others. The counter issued moves on by one with each reference given.
 */
#include "npwp_verification_samples.h"

#include <QDateTime>

#include <algorithm>

namespace {

// Numbers other than 1 and 2 all read as NOT_FOUND, which covers the samples' 0, 3 and 9.
QString statusText(int status)
{
    return status == 1 ? QStringLiteral("ACTIVE")
                       : (status == 2 ? QStringLiteral("INACTIVE") : QStringLiteral("NOT_FOUND"));
}

} // namespace

NpwpVerificationSamples NpwpVerificationSamples::standard(const QString &bizId)
{
    // clang-format off
    static const char *const names[] = {
        "PT SUMBER MAKMUR", "SITI AMINAH", "CV MAJU JAYA", "AGUS PRASETYO", "DEWI LESTARI",
        "UD SENTOSA", "RUDI HARTONO", "IKA PURNAMASARI", "KOPERASI TANI", "HENDRA WIJAYA",
        "RINA MARLINA", "JOKO SUSILO",
    };
    static const int statuses[] = {1, 2, 0, 3, 9, 1, 2, 1, 1, 2, 0, 1};
    static const char *const kinds[] = {"NPWP", "KTP", "ktp"};
    // clang-format on
    NpwpVerificationSamples samples;
    const QDateTime first(QDate(2025, 1, 6), QTime(2, 0), Qt::UTC);
    // The bound must match the lengths of names and statuses; kinds repeats every three.
    for (int i = 0; i < 12; ++i) {
        NpwpCheckRecord check;
        // The fifth id stands outside the pattern and mixes cases; the others run from NPWP-S001
        // to NPWP-S012. None of them advances issued.
        check.id = i == 4 ? QStringLiteral("AB12cd")
                          : QStringLiteral("NPWP-S%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        check.bizId = bizId;
        check.kind = QString::fromLatin1(kinds[i % 3]);
        const bool npwp = check.kind == QLatin1String("NPWP");
        // An NPWP gets 10 + 5 = 15 digits, a card number 5 + 11 = 16. For i = 1 the latter is
        // 3201010000007919. The LL suffix matters, as the sum does not fit in 32 bits.
        check.number = npwp ? QStringLiteral("0123456789%1").arg(10000 + i)
                            : QStringLiteral("32010%1").arg(10000000000LL + i * 7919LL);
        check.name = QString::fromLatin1(names[i]);
        check.status = statuses[i];
        const QDateTime at = first.addDays(i).addSecs(i * 611);
        // Seven hours are added to a UTC time only to print Jakarta's clock. For i = 1, 02:10:11
        // UTC is listed as "07/01/2025 09:10", while createdAt keeps the UTC time.
        check.submittedAt = at.addSecs(7 * 3600).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
        check.detail = {
            {"verificationId", check.id.toLower()},
            {"userName", "Ayu Lestari"},
            {"verificationType", npwp ? "NPWP" : "NIK"},
            {"verificationStatus", statusText(check.status)},
            {"nomorNpwp", npwp ? check.number : QStringLiteral("0987654321%1").arg(10000 + i)},
            {"nomorKtp", npwp ? QStringLiteral("3201000000000%1").arg(100 + i) : check.number},
            {"namaLengkap", check.name},
            {"alamat", "Jl. Pemuda No. 12, Semarang"},
            {"statusWp", check.status == 1 ? "AKTIF" : "NON AKTIF"},
            {"statusSpt", check.status == 1 ? "VALID" : "INVALID"},
            {"referenceId", check.id},
            {"createdAt", at.toString(Qt::ISODateWithMs)}};
        samples.checks.append(check);
    }
    return samples;
}

QString NpwpVerificationSamples::nextReference()
{
    return QStringLiteral("NPWP-%1").arg(++issued, referenceDigits, 10, QLatin1Char('0'));
}

// Gives the reference for a check made at the given time, making room among the stored ones if
// needed. With checks 1, 2 and 3 made at one, three and five o'clock, a new one at two o'clock
// gets 2, and the old 2 and 3 become 3 and 4. An id read before such a call may therefore name
// another check after it.
QString NpwpVerificationSamples::referenceAt(const QDateTime &at)
{
    const auto later = [at](const NpwpCheckRecord &check) {
        const QDateTime created =
            QDateTime::fromString(check.detail.value("createdAt").toString(), Qt::ISODateWithMs);
        // An unreadable time on either side counts as not later, so such a check is never moved.
        // Equal times are not later either, which keeps the order of arrival.
        return at.isValid() && created.isValid() && created > at;
    };
    if (std::none_of(checks.cbegin(), checks.cend(), later))
        return nextReference();
    // Checks are numbered by their times: this one takes the number after the earlier ones.
    const qsizetype earlier = checks.size() - std::count_if(checks.cbegin(), checks.cend(), later);
    for (NpwpCheckRecord &check : checks) {
        if (!later(check))
            continue;
        // Cuts off the five characters of "NPWP-"; the rest must be digits for the shift to work.
        const int number = check.id.mid(5).toInt();
        check.id = QStringLiteral("NPWP-%1").arg(number + 1, referenceDigits, 10, QLatin1Char('0'));
        check.detail.insert("verificationId", check.id.toLower());
        // Only the standard samples' details have a referenceId, so it is updated but never
        // introduced.
        if (check.detail.contains("referenceId"))
            check.detail.insert("referenceId", check.id);
    }
    // The highest number has moved up by one, so the counter must follow or the next reference
    // would repeat it.
    ++issued;
    return QStringLiteral("NPWP-%1").arg(earlier + 1, referenceDigits, 10, QLatin1Char('0'));
}

// The pointer leads into the list itself, so it must not be kept across add, which may move the
// records.
NpwpCheckRecord *NpwpVerificationSamples::byId(const QString &id)
{
    for (NpwpCheckRecord &check : checks) {
        if (check.id.compare(id, Qt::CaseInsensitive) == 0)
            return &check;
    }
    return nullptr;
}

QString NpwpVerificationSamples::add(const QString &bizId,
                                     const QString &kind,
                                     const QString &number,
                                     const QString &name,
                                     const QString &status,
                                     const QString &userName,
                                     const QString &createdAt,
                                     const QString &address,
                                     const QString &registeredNpwp)
{
    // The list writes the time in Jakarta's wall clock, the detail in UTC.
    QDateTime at = QDateTime::fromString(createdAt, Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(createdAt, Qt::ISODate);
    NpwpCheckRecord check;
    // The reference must be taken before the append below, because referenceAt counts and
    // renumbers only the checks already stored.
    check.id = referenceAt(at);
    check.bizId = bizId;
    // The list calls an identity card KTP, while the detail below calls it NIK.
    check.kind = kind == QLatin1String("NIK") ? QStringLiteral("KTP") : kind;
    check.number = number;
    check.name = name;
    check.status =
        status == QLatin1String("ACTIVE") ? 1 : (status == QLatin1String("INACTIVE") ? 2 : 0);
    check.submittedAt =
        at.isValid() ? at.toUTC().addSecs(7 * 3600).toString(QStringLiteral("dd/MM/yyyy HH:mm"))
                     : createdAt;
    const bool npwp = kind == QLatin1String("NPWP");
    // A check by identity-card number that found a taxpayer answers with the
    // tax number registered to that card, as the register does; one that found
    // none has no tax number to tell.
    const bool found = check.status != 0;
    // Without a registered number one is derived from the card's last 13 digits, zero-filled if
    // shorter: 3201010000007919 gives 091010000007919, 15 digits.
    const QString registered =
        !registeredNpwp.isEmpty()
            ? registeredNpwp
            : QStringLiteral("09%1").arg(number.right(13), 13, QLatin1Char('0'));
    check.detail = {{"verificationId", check.id.toLower()},
                    {"userName", userName},
                    {"verificationType", npwp ? "NPWP" : "NIK"},
                    {"verificationStatus", status},
                    {"nomorNpwp", npwp ? number : (found ? registered : QString())},
                    {"nomorKtp", npwp ? QString() : number},
                    {"namaLengkap", name},
                    {"alamat", address},
                    {"statusSpt", status == QLatin1String("ACTIVE") ? "VALID" : "INVALID"},
                    {"createdAt", createdAt}};
    checks.append(check);
    return check.id;
}
