#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The photo quality the OCR reports; checked for its types, then dropped.
struct OcrKtpImageQualityData
{
    static std::optional<OcrKtpImageQualityData> fromJson(const QJsonObject &json,
                                                          QString *error = nullptr);
};

// What the OCR read from a KTP photo. This reply has no status envelope: its
// fields stand at the top level.
struct OcrKtpResponse
{
    QString id; // the verification id of the new check
    QString nik;
    QString name;
    QString birthDate; // "dd-MM-yyyy" when the OCR read it well

    static std::optional<OcrKtpResponse> fromJson(const QJsonObject &json,
                                                  QString *error = nullptr);
};
