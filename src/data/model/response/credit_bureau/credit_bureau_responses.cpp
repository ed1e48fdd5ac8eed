/*
 * Reads the replies of the credit-bureau backends, which share their layout but can name the
 * session id differently. The caller gives that name as idKey to the outermost fromJson; withKey
 * passes it down to the nested models that need it, where it selects the value kept in analysisId.
 * Each model has its own JsonFieldReader and returns nullopt if ok() is false at the end. The page
 * types are templates, instantiated here for sessions and for files.
 */
#include "credit_bureau_responses.h"

#include "data/model/json_field_reader.h"

namespace {

// A reader for a nested model that needs the session id key.
template<typename T>
auto withKey(const char *idKey)
{
    // The reader's callback takes only the object and the error, so the key travels in the
    // capture. The pointer is captured, not the characters, so the key text must outlive the read,
    // as a string constant does.
    return [idKey](const QJsonObject &json, QString *error) {
        return T::fromJson(json, error, idKey);
    };
}

// The envelope of every reply, with its body under bodyKey.
template<typename Response, typename Body>
std::optional<Response>
envelope(const QJsonObject &json, QString *error, const char *bodyKey, const char *idKey)
{
    // Response must have status, message and payload members, and Body a fromJson that takes the
    // key. The body is optional: a reply with only the two texts gives a Response with an empty
    // payload.
    JsonFieldReader reader(json, error);
    Response r;
    r.status = reader.text("status");
    r.message = reader.text("message");
    r.payload = reader.model<Body>(bodyKey, false, withKey<Body>(idKey));
    return reader.ok() ? std::optional<Response>(std::move(r)) : std::nullopt;
}

} // namespace

std::optional<CreditActivityDataDetail>
CreditActivityDataDetail::fromJson(const QJsonObject &json, QString *error, const char *idKey)
{
    JsonFieldReader reader(json, error);
    CreditActivityDataDetail d;
    // With the idKey "bankStatementId", an object {"bankStatementId":"A1"} gives the analysisId
    // "A1". Since the field is optional, a wrong idKey raises no error and just leaves it empty.
    d.analysisId = reader.optText(idKey);
    d.bizId = reader.optText("bizId");
    d.userId = reader.optText("userId");
    d.userName = reader.optText("userName");
    d.sessionId = reader.optText("sessionId");
    d.sessionName = reader.optText("sessionName");
    d.package = reader.optText("package");
    d.status = reader.optText("status");
    d.createdAt = reader.optText("createdAt");
    d.updatedAt = reader.optText("updatedAt");
    d.deletedAt = reader.optText("deletedAt");
    return reader.ok() ? std::optional(std::move(d)) : std::nullopt;
}

std::optional<CreditDetailDataDetail>
CreditDetailDataDetail::fromJson(const QJsonObject &json, QString *error, const char *idKey)
{
    JsonFieldReader reader(json, error);
    CreditDetailDataDetail d;
    d.fileId = reader.optText("fileId");
    d.analysisId = reader.optText(idKey);
    d.fileName = reader.optText("fileName");
    d.bankName = reader.optText("bankName");
    d.description = reader.optText("description");
    d.status = reader.optText("status");
    d.createdAt = reader.optText("createdAt");
    d.updatedAt = reader.optText("updatedAt");
    d.deletedAt = reader.optText("deletedAt");
    return reader.ok() ? std::optional(std::move(d)) : std::nullopt;
}

template<typename Item>
std::optional<CreditPagePayload<Item>>
CreditPagePayload<Item>::fromJson(const QJsonObject &json, QString *error, const char *idKey)
{
    JsonFieldReader reader(json, error);
    CreditPagePayload p;
    p.page = reader.optText("page");
    p.perPage = reader.optText("perPage");
    p.orderDirection = reader.optText("orderDirection");
    // The total is a number while page and perPage are texts, so those two must be converted
    // before calculating with all three.
    p.total = reader.optInt("total");
    // The list is required here, unlike the payload around it; value_or only gives the plain QList
    // member something to hold when the read yields none.
    p.data = reader.list<Item>("data", true, withKey<Item>(idKey)).value_or(QList<Item>());
    return reader.ok() ? std::optional(std::move(p)) : std::nullopt;
}

template<typename Item>
std::optional<CreditPageResponse<Item>>
CreditPageResponse<Item>::fromJson(const QJsonObject &json, QString *error, const char *idKey)
{
    return envelope<CreditPageResponse, CreditPagePayload<Item>>(json, error, "payload", idKey);
}

// The template members are defined in this file, so other files can link only against the
// instantiations listed here; a new entry type needs its own two lines. They must stay below the
// definitions, because an explicit instantiation covers only members already defined at that
// point.
template struct CreditPagePayload<CreditActivityDataDetail>;
template struct CreditPagePayload<CreditDetailDataDetail>;
template struct CreditPageResponse<CreditActivityDataDetail>;
template struct CreditPageResponse<CreditDetailDataDetail>;

std::optional<CreditUploadFilesData> CreditUploadFilesData::fromJson(const QJsonObject &json,
                                                                     QString *error)
{
    JsonFieldReader reader(json, error);
    CreditUploadFilesData f;
    f.fileName = reader.optText("fileName");
    f.status = reader.optInt("status");
    f.filePath = reader.optText("filePath");
    return reader.ok() ? std::optional(std::move(f)) : std::nullopt;
}

std::optional<CreditUploadData>
CreditUploadData::fromJson(const QJsonObject &json, QString *error, const char *idKey)
{
    JsonFieldReader reader(json, error);
    CreditUploadData d;
    d.analysisId = reader.optText(idKey);
    // No withKey here: the file entries carry no session id, so their fromJson takes no key.
    d.files = reader.list<CreditUploadFilesData>("files", false);
    return reader.ok() ? std::optional(std::move(d)) : std::nullopt;
}

std::optional<CreditUploadResponse>
CreditUploadResponse::fromJson(const QJsonObject &json, QString *error, const char *idKey)
{
    JsonFieldReader reader(json, error);
    // Spelled out because envelope() fills a member called payload, while this reply keeps its
    // body in data.
    CreditUploadResponse r;
    r.status = reader.text("status");
    r.message = reader.text("message");
    r.data = reader.model<CreditUploadData>("data", false, withKey<CreditUploadData>(idKey));
    return reader.ok() ? std::optional(std::move(r)) : std::nullopt;
}

std::optional<CreditPublishPayload>
CreditPublishPayload::fromJson(const QJsonObject &json, QString *error, const char *idKey)
{
    JsonFieldReader reader(json, error);
    CreditPublishPayload p;
    p.createdAt = reader.optText("createdAt");
    p.updatedAt = reader.optText("updatedAt");
    p.analysisId = reader.optText(idKey);
    p.bizId = reader.optText("bizId");
    p.userId = reader.optText("userId");
    p.sessionId = reader.optText("sessionId");
    p.sessionName = reader.optText("sessionName");
    // An integer here, although CreditActivityDataDetail reads its "status" as a text, so the two
    // values cannot be compared directly.
    p.status = reader.optInt("status");
    return reader.ok() ? std::optional(std::move(p)) : std::nullopt;
}

std::optional<CreditPublishResponse>
CreditPublishResponse::fromJson(const QJsonObject &json, QString *error, const char *idKey)
{
    return envelope<CreditPublishResponse, CreditPublishPayload>(json, error, "payload", idKey);
}

std::optional<CreditRefreshPayload>
CreditRefreshPayload::fromJson(const QJsonObject &json, QString *error, const char *idKey)
{
    JsonFieldReader reader(json, error);
    CreditRefreshPayload p;
    // Even this single field is optional: an empty payload object still reads, with analysisId
    // unset.
    p.analysisId = reader.optText(idKey);
    return reader.ok() ? std::optional(std::move(p)) : std::nullopt;
}

std::optional<CreditRefreshResponse>
CreditRefreshResponse::fromJson(const QJsonObject &json, QString *error, const char *idKey)
{
    return envelope<CreditRefreshResponse, CreditRefreshPayload>(json, error, "payload", idKey);
}
