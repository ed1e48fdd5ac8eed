#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One identity check the substitute identity-check backend holds: what the OCR
// read (the truth the verification compares with) and the detail it answers.
struct IdCheckRecord
{
    QString id;
    QString bizId;
    QString ocrNik;
    QString ocrName;
    QString ocrDob;      // "dd-MM-yyyy"
    QString submittedAt; // "dd MMM yyyy HH:mm", as the list shows it
    bool verified = false;
    // The list's status when it is not the one the detail's flags give (2 when
    // all three matched, else 1): some checks end in 0 (not processed).
    std::optional<int> listStatus;
    QJsonObject detail; // the detail payload
    // The check's own photos and their content types, served at its photo
    // addresses: what a submission uploaded, or a drawing of the sample's
    // person. Empty: the image host's standard photo.
    QByteArray ktpPhoto;
    QByteArray ktpPhotoType;
    QByteArray selfiePhoto;
    QByteArray selfiePhotoType;
};

// The identity-check backend's state: its checks and what the next OCR and
// face comparison answer. Tests change these through SubstituteBackend::withData.
struct IdVerificationSamples
{
    QString nextNik = QStringLiteral("3174091708900001");
    QString nextName = QStringLiteral("BUDI SANTOSO");
    QString nextBirthDate = QStringLiteral("17-08-1990");
    bool nextFaceMatch = true;
    bool nextSelfieLive = true;
    // The "verificationResult" of the rows of the next bulk check, one row each;
    // an empty text leaves the field out. No rows: the reply names no ids.
    QStringList nextBulkResults = {
        QStringLiteral("MATCH"), QStringLiteral("NOT_MATCH"), QStringLiteral("match"), QString()};
    // Whether a bulk check answers the rows of the sheet it was sent (the
    // results above taken in turn) instead of one row per result.
    bool rowsFromSheet = false;
    // The demo's reader: a photo of one of its sample cards (SampleCards) reads
    // as the card's fields, any other photo reads as empty fields; and a check is
    // judged against the demo's population register (DemoPeople) rather than
    // against what the reader made out, so a NIK it does not know never matches.
    bool readsSampleCards = false;
    // References: the prefix and the digits of the number, counted by issued.
    QString referencePrefix = QStringLiteral("VRF-");
    int referenceDigits = 5;
    int issued = 0;
    QList<IdCheckRecord> checks;

    // The reference of the next check, counted on from the last one.
    QString nextReference();
    // The reference of a check sent at that moment (seconds since the epoch), in the order
    // of the checks' times: a demo's kept check answered again after a restart takes the
    // number it had, and the sample checks made since, which are later, move on by one.
    QString referenceAt(qint64 at);

    // The checks a bank already has: 25, oldest first, with every list status
    // (0, 1, 2), birth dates given as "N/A", lower-case references and one
    // submission time the list's pattern does not read.
    static IdVerificationSamples standard(const QString &bizId);

    IdCheckRecord *byId(const QString &id);

    // The photos the image host serves (small PNG files).
    static QByteArray ktpPhoto();
    static QByteArray selfiePhoto();
    // A minimal PDF statement.
    static QByteArray pdfStatement(const QString &title);
    // The bulk KTP-check workbook template the public file storage serves.
    static QByteArray bulkTemplate();
};
