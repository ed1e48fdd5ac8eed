#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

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
    QJsonObject detail; // the detail payload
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
    int issued = 0;
    QList<IdCheckRecord> checks;

    IdCheckRecord *byId(const QString &id);

    // The photos the image host serves (small PNG files).
    static QByteArray ktpPhoto();
    static QByteArray selfiePhoto();
    // A minimal PDF statement.
    static QByteArray pdfStatement(const QString &title);
};
