/*
 * Parses the flat OCR reply into four texts, and runs the nested photo quality record through its
 * own parser without keeping it.
 */
#include "id_verification_ocr_ktp_response.h"

#include "data/model/json_field_reader.h"

std::optional<OcrKtpImageQualityData> OcrKtpImageQualityData::fromJson(const QJsonObject &json,
                                                                       QString *error)
{
    JsonFieldReader r(json, error);
    // Four flags share one read; their values are not used.
    for (const char *flag : {"blur", "dark", "grayscale", "flashlight"})
        r.optBool(flag);
    r.optReal("blur_score");
    r.optReal("dark_score");
    if (!r.ok())
        return std::nullopt;
    return OcrKtpImageQualityData{};
}

std::optional<OcrKtpResponse> OcrKtpResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    OcrKtpResponse d;
    d.id = r.text("id");
    r.integer("status");
    d.nik = r.text("nik");
    d.name = r.text("name");
    d.birthDate = r.text("birthDate");
    // Kept for the reader's sake only: the returned record is dropped, so callers get no quality
    // data.
    r.model<OcrKtpImageQualityData>("imageQuality", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}
