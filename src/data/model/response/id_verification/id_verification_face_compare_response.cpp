/*
 * Parses the face comparison reply down four levels, from response to payload to liveness results
 * to the two images. The three inner types have no members, so their fromJson returns an empty
 * object that means only "this part was well formed". What reaches the caller is whether a payload
 * is present.
 */
#include "id_verification_face_compare_response.h"

#include "data/model/json_field_reader.h"

std::optional<FaceCompareImageDetailData>
FaceCompareImageDetailData::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    r.optBool("isLive");
    r.optInt("score");
    if (!r.ok())
        return std::nullopt;
    // The braces build an engaged optional around an empty record; returning nullopt here would
    // read as a failure.
    return FaceCompareImageDetailData{};
}

std::optional<FaceCompareLivenessResultsData>
FaceCompareLivenessResultsData::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader r(json, error);
    // Both image records go through the same parser, and their results are dropped like the plain
    // fields.
    r.model<FaceCompareImageDetailData>("ktpImage", false);
    r.model<FaceCompareImageDetailData>("selfieImage", false);
    if (!r.ok())
        return std::nullopt;
    return FaceCompareLivenessResultsData{};
}

std::optional<FaceComparePayloadData> FaceComparePayloadData::fromJson(const QJsonObject &json,
                                                                       QString *error)
{
    JsonFieldReader r(json, error);
    r.optText("id");
    r.optText("status");
    r.optBool("similarityStatus");
    r.model<FaceCompareLivenessResultsData>("livenessResults", false);
    if (!r.ok())
        return std::nullopt;
    return FaceComparePayloadData{};
}

std::optional<FaceCompareResponse> FaceCompareResponse::fromJson(const QJsonObject &json,
                                                                 QString *error)
{
    JsonFieldReader r(json, error);
    FaceCompareResponse d;
    r.text("status");
    r.text("message");
    // The one result that is kept.
    d.payload = r.model<FaceComparePayloadData>("payload", false);
    if (!r.ok())
        return std::nullopt;
    return d;
}
