#include "id_verification_samples.h"

#include "demo_downloads.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

IdVerificationSamples IdVerificationSamples::standard(const QString &bizId)
{
    // clang-format off
    static const char *const names[] = {
        "BUDI SANTOSO", "SITI AMINAH", "AGUS PRASETYO", "DEWI LESTARI", "RUDI HARTONO",
        "", "IKA PURNAMASARI", "HENDRA WIJAYA", "RINA MARLINA", "JOKO SUSILO",
        "MEGA PUSPITASARI BINTI HAJI ABDUL RAHMAN", "YUSUF MAULANA", "NUR HIDAYAH", "BAYU SAPUTRA",
        "FITRI HANDAYANI", "ANDI KURNIAWAN", "LINA MARLIANA", "DONI SETIAWAN", "WATI SUMARNI",
        "EKO PRASETYO", "SRI WAHYUNI", "TONO SUDARSO", "ANI YULIANTI", "BAMBANG HERMAWAN",
        "PUTRI AYU",
    };
    // clang-format on
    IdVerificationSamples samples;
    // A fixed English locale keeps the month names the same whatever the machine's language: the
    // first check reads "12 Jul 2025 08:15".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QDateTime first(QDate(2025, 7, 12), QTime(8, 15), Qt::UTC);
    for (int i = 0; i < 25; ++i) {
        IdCheckRecord check;
        // Every fifth reference comes in lower case, as older checks were stored.
        check.id = QStringLiteral("VRF-S%1").arg(i + 1, 4, 10, QLatin1Char('0'));
        if (i % 5 == 2)
            check.id = check.id.toLower();
        check.bizId = bizId;
        check.verified = true;
        // The status runs 2, 1, 0 over and over, and the flags below follow it. 2 sets all three
        // flags and gives MATCH; 1 sets only the NIK flag, so the check is COMPLETED but
        // NOT_MATCH; 0 clears all three and gives FAILED.
        const int status = i % 3 == 0 ? 2 : (i % 3 == 1 ? 1 : 0);
        check.listStatus = status;
        const QDateTime at = first.addDays(i).addSecs(i * 1337);
        check.submittedAt = english.toString(at, QStringLiteral("dd MMM yyyy HH:mm"));
        // The last two checks replace only the list's text. Their "createdAt" still holds the
        // computed moment, so for i = 23 the list shows 05 Aug 14:30 while the payload says 04 Aug
        // 16:47.
        if (i == 23)
            check.submittedAt = QStringLiteral("05 Aug 2025 14:30");
        if (i == 24)
            check.submittedAt = QStringLiteral("2025-08-06T09:12:00Z");
        const QString dob =
            i % 4 == 3 ? QStringLiteral("N/A")
                       : QDate(1970 + i, 1 + i % 12, 1 + i).toString(QStringLiteral("dd-MM-yyyy"));
        const bool matched = status == 2;
        // The NIK is the five digits 32010 and a number padded to eleven, sixteen in all: i = 1
        // gives 3201000001007919.
        check.detail = {
            {"verificationId", check.id},
            {"nik", QStringLiteral("32010%1").arg(1000000 + i * 7919, 11, 10, QLatin1Char('0'))},
            {"name", QString::fromLatin1(names[i])},
            {"dob", dob},
            {"userName", "Ayu Lestari"},
            {"isNikVerified", status != 0},
            {"isNameVerified", matched},
            {"isBirthDateVerified", matched},
            {"idVerificationStatus", status == 0 ? "FAILED" : "COMPLETED"},
            {"verificationResult", matched ? "MATCH" : "NOT_MATCH"},
            {"createdAt", at.toString(Qt::ISODateWithMs)}};
        samples.checks.append(check);
        ++samples.issued;
    }
    return samples;
}

// The counter goes up before it is used, so with 25 checks issued and the default prefix and
// digits the next reference is VRF-00026.
QString IdVerificationSamples::nextReference()
{
    return referencePrefix +
           QStringLiteral("%1").arg(++issued, referenceDigits, 10, QLatin1Char('0'));
}

// Makes room for a check in the middle of the numbering. With three checks, two of them later than
// the given moment, the result is VRF-00002, and the old 2 and 3 become 3 and 4. The new check
// itself is not added here; the caller gets only its reference.
QString IdVerificationSamples::referenceAt(qint64 at)
{
    const auto later = [at](const IdCheckRecord &check) {
        const QDateTime created =
            QDateTime::fromString(check.detail.value("createdAt").toString(), Qt::ISODateWithMs);
        // A check from the same second counts as earlier and keeps its number, and so does one
        // whose time cannot be read.
        return created.isValid() && created.toSecsSinceEpoch() > at;
    };
    if (std::none_of(checks.cbegin(), checks.cend(), later))
        return nextReference();
    // Checks are numbered by their times: this one takes the number after the earlier ones.
    const qsizetype earlier = checks.size() - std::count_if(checks.cbegin(), checks.cend(), later);
    const QString reference =
        referencePrefix +
        QStringLiteral("%1").arg(earlier + 1, referenceDigits, 10, QLatin1Char('0'));
    for (IdCheckRecord &check : checks) {
        if (!later(check))
            continue;
        const QString old = check.id;
        const int number = old.mid(referencePrefix.size()).toInt();
        check.id = referencePrefix +
                   QStringLiteral("%1").arg(number + 1, referenceDigits, 10, QLatin1Char('0'));
        check.detail.insert("verificationId", check.id);
        // The photo addresses carry the reference in their text, so they are rewritten along with
        // it; a check without such addresses gets none.
        for (const char *key : {"ktpImageUrl", "selfieImageUrl"}) {
            if (check.detail.contains(key))
                check.detail.insert(key, check.detail.value(key).toString().replace(old, check.id));
        }
    }
    ++issued;
    return reference;
}

// The comparison is exact, so vrf-s0003 is not found as VRF-S0003. The pointer leads into the list
// itself: changes through it reach the stored check, and it must not be kept once checks are added
// or removed. An unknown id gives null.
IdCheckRecord *IdVerificationSamples::byId(const QString &id)
{
    for (IdCheckRecord &check : checks) {
        if (check.id == id)
            return &check;
    }
    return nullptr;
}

QByteArray IdVerificationSamples::ktpPhoto()
{
    // A 160x100 drawing of a card: a blue band, a photo box and text lines.
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAKAAAABkCAIAAACO1KzYAAAA+"
        "klEQVR42u3ZsRGAIBBFQfqwPnowNqYwYmIKMDSwAFogUjx35hXAuMmfM225KHDJJwAswAIswAIswAIMWIAFWIAFWIA"
        "FGLAA64PA53UrcIABC7AAC7AAC7AAAxZgARZgrQJcW3++ybftR/"
        "lz8YEFGDBgwIABAwYMGDBgwAIswICdKp0qAQMGDBgwYFnRAgwYMGDAgAEDBgwYD2ABBuxU6VQJGDBgwIABG1lGlgAL"
        "MGDAgAEDBgwYMGABllOlUyVgwIABAwZsZBlZgAELsAADBgwYMGDAgAEDlr9JTpWAAQMGDBiwkWVkAV4FWIAFWIAFWI"
        "AFGLAAC7DebQA3ZvFVzcl0EAAAAABJRU5ErkJggg==");
}

QByteArray IdVerificationSamples::selfiePhoto()
{
    // A 100x100 drawing of a face.
    return QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAGQAAABkCAIAAAD/"
        "gAIDAAABC0lEQVR42u3cQRFCMRAD0PgXgBJEIIIDd0xgAYa2f7t9M1Hwjm2yeTzf8mWCABYsWLBgwUIACxYsWLBgIY"
        "AFCxYsWLAQwGqK9brfvs+hWD8ZFVHLXkbXqmVrqcVe2ZppMVl6SK3xSg+mNWRpJjXVK/"
        "2k5nmlpdQkr3SVmuEF6zqsUlLDvdJbaqwXrCuwykoN9MoJUqO8YMEqi7WF1BAvWLBqYm0k9b8XLFiwYMGCBQsWLFiw"
        "YMGCBQtWTSzvWbBgVcDyuwMLlq7DZl0HLRpYmn86pQq4B2DpwVtY2O5YhdkbHrA3tGS1kba+"
        "d9fBxRC3aNyigQVLYMGCBQsWLIEFCxYsWLAEFixYsJrlA2NXo0XyLEh/AAAAAElFTkSuQmCC");
}

QByteArray IdVerificationSamples::pdfStatement(const QString &title)
{
    const QByteArray text = "BT /F1 12 Tf 40 780 Td (" + title.toLatin1() + ") Tj ET";
    // Length must be the byte count of the text stream alone, without the line break before
    // endstream, so it is measured from the finished text.
    return "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
           "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents 4 0 R>>endobj\n"
           "4 0 obj<</Length " +
           QByteArray::number(text.size()) + ">>stream\n" + text +
           "\nendstream endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
}

QByteArray IdVerificationSamples::bulkTemplate()
{
    return DemoDownloads::bulkTemplate(QStringLiteral("ktp"));
}
