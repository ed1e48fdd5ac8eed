#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// One tax-id check the substitute backend holds: the list row's fields and
// the detail it answers.
struct NpwpCheckRecord
{
    QString id; // the reference as listed; the detail is found by any case of it
    QString bizId;
    QString number;
    QString kind; // "KTP" (any case) or "NPWP"
    QString name;
    QString submittedAt; // as the list shows it
    int status = 1;      // 1 active, 2 not matching, else not found
    QJsonObject detail;
};

// The tax-id check backend's state. Tests change it through
// SubstituteBackend::withData.
struct NpwpVerificationSamples
{
    QList<NpwpCheckRecord> checks;
    // The "verificationStatus" of the rows of the next bulk check, one row
    // each; none: the reply names no ids.
    QStringList nextBulkStatuses = {
        QStringLiteral("ACTIVE"), QStringLiteral("INACTIVE"), QStringLiteral("NOT_FOUND")};
    // Whether a bulk check answers the rows of the sheet it was sent (the
    // statuses above taken in turn) instead of one row per status.
    bool rowsFromSheet = false;
    // Whether a single check answers from the demo's tax register (the person
    // or town its number names, DemoPeople::taxpayerOf) instead of always
    // finding an active taxpayer at the samples' address.
    bool answersFromRegister = false;
    // References: "NPWP-" and the number in this many digits, counted by issued.
    int referenceDigits = 5;
    int issued = 0;

    // The reference of the next check, counted on from the last one.
    QString nextReference();
    // The reference of a check sent at that moment, in the order of the checks' times: a
    // demo's kept check answered again after a restart takes the number it had, and the
    // sample checks made since, which are later, move on by one.
    QString referenceAt(const QDateTime &at);

    // Twelve checks of the bank, oldest first: every list status (1, 2, 0, 3,
    // 9), number kinds "KTP", "ktp" and "NPWP", and a mixed-case reference.
    static NpwpVerificationSamples standard(const QString &bizId);

    NpwpCheckRecord *byId(const QString &id);
    // A new check of the business from a submission; its id.
    QString add(const QString &bizId,
                const QString &kind,
                const QString &number,
                const QString &name,
                const QString &status,
                const QString &userName,
                const QString &createdAt,
                const QString &address = QStringLiteral("Jl. Pemuda No. 12, Semarang"),
                const QString &registeredNpwp = QString());
};
