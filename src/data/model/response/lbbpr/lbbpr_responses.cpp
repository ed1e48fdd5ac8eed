/*
 * Turns the JSON answers of the report backend into records and back. Each fromJson wraps its
 * object in a JsonFieldReader, reads the members one after another without testing each, and lets
 * okOrNothing decide at the end whether the record or nothing comes out. An envelope with a
 * payload hands it to the nested Payload::fromJson, which hands the list entries to their own
 * fromJson, so a failure deep inside drops the whole answer. The toJson methods write an absent
 * value as null, which the optional reads accept again.
 */
#include "lbbpr_responses.h"

#include "data/model/json_field_reader.h"

#include <QJsonArray>

namespace {

// Every envelope starts with "status" and "message", required texts that are not kept.
void readEnvelopeHead(JsonFieldReader &reader)
{
    reader.text("status");
    reader.text("message");
}

// Ends each fromJson of this file: the reader remembers a failure, so one test after the last read
// covers all members. The value is taken by value so that callers can move a filled list in
// instead of copying it; after a failure it is discarded, however much of it was filled.
template<typename T>
std::optional<T> okOrNothing(const JsonFieldReader &reader, T value)
{
    if (!reader.ok())
        return std::nullopt;
    return value;
}

// The envelope's head for toJson: the readers require it, the records do not keep it.
QJsonObject envelopeHead()
{
    return {{QStringLiteral("status"), QString()}, {QStringLiteral("message"), QString()}};
}

// The bool counterpart of JsonFields::orNull. It tests for presence, not truth: a held false is
// written as false, and only an empty optional becomes null.
QJsonValue orNull(const std::optional<bool> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

} // namespace

std::optional<LbbprListDataDetail> LbbprListDataDetail::fromJson(const QJsonObject &json,
                                                                 QString *error)
{
    JsonFieldReader reader(json, error);
    LbbprListDataDetail out;
    out.month = reader.optInt("month");
    out.year = reader.optInt("year");
    out.uploaded = reader.optInt("uploaded");
    out.updatedAt = reader.optText("updated_at");
    out.totalRequiredData = reader.optInt("total_required_data");
    return okOrNothing(reader, std::move(out));
}

QJsonObject LbbprListDataDetail::toJson() const
{
    using JsonFields::orNull;
    return {{QStringLiteral("month"), orNull(month)},
            {QStringLiteral("year"), orNull(year)},
            {QStringLiteral("uploaded"), orNull(uploaded)},
            {QStringLiteral("updated_at"), orNull(updatedAt)},
            {QStringLiteral("total_required_data"), orNull(totalRequiredData)}};
}

std::optional<LbbprListResponse::Payload>
LbbprListResponse::Payload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    Payload out;
    // Page and page size are read for their type test alone: a text in either fails the answer,
    // though the values are dropped and toJson leaves them out.
    reader.optInt("page");
    reader.optInt("perPage");
    out.total = reader.optInt("total");
    // The true marks the list as required. value_or only keeps the assignment valid when the list
    // is missing; the reader has then failed, so that substitute list never reaches a caller. A
    // list that is present but has no entries passes.
    out.data =
        reader.list<LbbprListDataDetail>("data", true).value_or(QList<LbbprListDataDetail>());
    return okOrNothing(reader, std::move(out));
}

QJsonObject LbbprListResponse::Payload::toJson() const
{
    return {{QStringLiteral("total"), JsonFields::orNull(total)},
            {QStringLiteral("data"), JsonFields::modelList(data)}};
}

std::optional<LbbprListResponse> LbbprListResponse::fromJson(const QJsonObject &json,
                                                             QString *error)
{
    JsonFieldReader reader(json, error);
    readEnvelopeHead(reader);
    LbbprListResponse out;
    // The false permits an absent or null payload, which leaves the optional empty and still
    // yields an envelope. A payload that is present but malformed fails the reader, and with it
    // the envelope.
    out.payload = reader.model<Payload>("payload", false);
    return okOrNothing(reader, std::move(out));
}

QJsonObject LbbprListResponse::toJson() const
{
    QJsonObject json = envelopeHead();
    json.insert(QStringLiteral("payload"), JsonFields::modelOrNull(payload));
    return json;
}

std::optional<SummaryDataDetail> SummaryDataDetail::fromJson(const QJsonObject &json,
                                                             QString *error)
{
    JsonFieldReader reader(json, error);
    SummaryDataDetail out;
    out.month = reader.optInt("month");
    out.year = reader.optInt("year");
    // Type-tested and dropped: the record has no field for it, so a period read with "uploaded": 3
    // comes back from toJson without that key.
    reader.optInt("uploaded");
    out.finished = reader.optBool("finished");
    return okOrNothing(reader, std::move(out));
}

QJsonObject SummaryDataDetail::toJson() const
{
    // The integers go through JsonFields and the bool through this file's own overload. A using
    // declaration for JsonFields::orNull inside this function would hide the local overload that
    // finished relies on.
    return {{QStringLiteral("month"), JsonFields::orNull(month)},
            {QStringLiteral("year"), JsonFields::orNull(year)},
            {QStringLiteral("finished"), orNull(finished)}};
}

std::optional<LbbprSummaryResponse::Payload>
LbbprSummaryResponse::Payload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    Payload out;
    out.data = reader.list<SummaryDataDetail>("data", true).value_or(QList<SummaryDataDetail>());
    return okOrNothing(reader, std::move(out));
}

QJsonObject LbbprSummaryResponse::Payload::toJson() const
{
    return {{QStringLiteral("data"), JsonFields::modelList(data)}};
}

std::optional<LbbprSummaryResponse> LbbprSummaryResponse::fromJson(const QJsonObject &json,
                                                                   QString *error)
{
    JsonFieldReader reader(json, error);
    readEnvelopeHead(reader);
    LbbprSummaryResponse out;
    out.payload = reader.model<Payload>("payload", false);
    return okOrNothing(reader, std::move(out));
}

QJsonObject LbbprSummaryResponse::toJson() const
{
    QJsonObject json = envelopeHead();
    json.insert(QStringLiteral("payload"), JsonFields::modelOrNull(payload));
    return json;
}

std::optional<LbbprFileListDetail> LbbprFileListDetail::fromJson(const QJsonObject &json,
                                                                 QString *error)
{
    JsonFieldReader reader(json, error);
    LbbprFileListDetail out;
    out.fileName = reader.optText("fileName");
    // Kept as received, with no check against LbbprFileStatus, so an unknown status text decodes
    // like a known one.
    out.status = reader.optText("status");
    return okOrNothing(reader, std::move(out));
}

QJsonObject LbbprFileListDetail::toJson() const
{
    return {{QStringLiteral("fileName"), JsonFields::orNull(fileName)},
            {QStringLiteral("status"), JsonFields::orNull(status)}};
}

std::optional<LbbprFileListResponse::Payload>
LbbprFileListResponse::Payload::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    Payload out;
    // Both counts are taken as sent and not compared with the length of data, so code using the
    // record must not assume that they agree.
    out.uploaded = reader.optInt("uploaded");
    out.totalFiles = reader.optInt("totalFiles");
    out.data =
        reader.list<LbbprFileListDetail>("data", true).value_or(QList<LbbprFileListDetail>());
    return okOrNothing(reader, std::move(out));
}

QJsonObject LbbprFileListResponse::Payload::toJson() const
{
    return {{QStringLiteral("uploaded"), JsonFields::orNull(uploaded)},
            {QStringLiteral("totalFiles"), JsonFields::orNull(totalFiles)},
            {QStringLiteral("data"), JsonFields::modelList(data)}};
}

std::optional<LbbprFileListResponse> LbbprFileListResponse::fromJson(const QJsonObject &json,
                                                                     QString *error)
{
    JsonFieldReader reader(json, error);
    readEnvelopeHead(reader);
    LbbprFileListResponse out;
    out.payload = reader.model<Payload>("payload", false);
    return okOrNothing(reader, std::move(out));
}

QJsonObject LbbprFileListResponse::toJson() const
{
    QJsonObject json = envelopeHead();
    json.insert(QStringLiteral("payload"), JsonFields::modelOrNull(payload));
    return json;
}

std::optional<UploadLbbprFileDataDetail>
UploadLbbprFileDataDetail::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    UploadLbbprFileDataDetail out;
    out.fileName = reader.optText("fileName");
    out.status = reader.optText("status");
    out.errorCode = reader.optText("errorCode");
    return okOrNothing(reader, std::move(out));
}

QJsonObject UploadLbbprFileDataDetail::toJson() const
{
    return {{QStringLiteral("fileName"), JsonFields::orNull(fileName)},
            {QStringLiteral("status"), JsonFields::orNull(status)},
            {QStringLiteral("errorCode"), JsonFields::orNull(errorCode)}};
}

std::optional<UploadLbbprFileResponse> UploadLbbprFileResponse::fromJson(const QJsonObject &json,
                                                                         QString *error)
{
    JsonFieldReader reader(json, error);
    readEnvelopeHead(reader);
    UploadLbbprFileResponse out;
    // No value_or here, unlike the payload lists: this list is optional, and a caller can tell an
    // absent list (empty optional) from one without entries.
    out.data = reader.list<UploadLbbprFileDataDetail>("data", false);
    return okOrNothing(reader, std::move(out));
}

QJsonObject UploadLbbprFileResponse::toJson() const
{
    QJsonObject json = envelopeHead();
    // Keeps that difference on the way out: null for no list, [] for a list without entries.
    json.insert(QStringLiteral("data"),
                data ? QJsonValue(JsonFields::modelList(*data)) : QJsonValue(QJsonValue::Null));
    return json;
}
