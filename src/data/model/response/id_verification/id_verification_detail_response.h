/*
 * Declares the three nested records of one identity check, each able to parse and write itself.
 * Optional members tell "not given" from a real value, while plain members start from a default
 * that a successful fromJson replaces with what was read.
 */
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The liveness check of a selfie.
struct IdVerificationDetailSelfieImageData
{
    int score = 0;
    bool isLive = false;

    static std::optional<IdVerificationDetailSelfieImageData> fromJson(const QJsonObject &json,
                                                                       QString *error = nullptr);
    QJsonObject toJson() const;
};

// One checked identity: what was sent, what matched and the photos.
struct IdVerificationDetailPayloadData
{
    std::optional<QString> verificationId;
    std::optional<QString> nik;
    // False is also the starting value, so a record built by hand counts as not verified until
    // this is set.
    bool isNikVerified = false;
    std::optional<QString> name;
    std::optional<QString> userName;
    bool isNameVerified = false;
    std::optional<QString> dob; // "dd-MM-yyyy"
    bool isBirthDateVerified = false;
    std::optional<QString> selfieImageUrl;
    std::optional<QString> selfieImageName;
    std::optional<QString> ktpImageUrl;
    // Has three states: unset, false and true. Testing the optional itself only tells whether
    // there is a value, so an engaged false would pass.
    std::optional<bool> similarityStatus;
    // Holds the score and the live flag together; either both are there or neither is.
    std::optional<IdVerificationDetailSelfieImageData> selfieImageLiveness;
    std::optional<QString> idVerificationStatus;
    std::optional<QString> verificationResult;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;

    static std::optional<IdVerificationDetailPayloadData> fromJson(const QJsonObject &json,
                                                                   QString *error = nullptr);
    QJsonObject toJson() const;
};

// The result of one identity check.
struct IdVerificationDetailResponse
{
    QString status;
    QString message;
    // Can be unset in a successfully parsed response.
    std::optional<IdVerificationDetailPayloadData> payload;

    static std::optional<IdVerificationDetailResponse> fromJson(const QJsonObject &json,
                                                                QString *error = nullptr);
    QJsonObject toJson() const;
};
