#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The records below are checked for their types and dropped: callers only ask
// whether the comparison answered with a payload.
struct FaceCompareImageDetailData
{
    static std::optional<FaceCompareImageDetailData> fromJson(const QJsonObject &json,
                                                              QString *error = nullptr);
};

struct FaceCompareLivenessResultsData
{
    static std::optional<FaceCompareLivenessResultsData> fromJson(const QJsonObject &json,
                                                                  QString *error = nullptr);
};

struct FaceComparePayloadData
{
    static std::optional<FaceComparePayloadData> fromJson(const QJsonObject &json,
                                                          QString *error = nullptr);
};

struct FaceCompareResponse
{
    std::optional<FaceComparePayloadData> payload;

    static std::optional<FaceCompareResponse> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr);
};
