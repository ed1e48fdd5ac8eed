#include "bank_sa_responses.h"

#include "data/model/json_field_reader.h"

std::optional<BankStatementActivityDataDetail>
BankStatementActivityDataDetail::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    BankStatementActivityDataDetail d;
    d.bankStatementId = reader.optText("bankStatementId");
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

std::optional<BankStatementDetailDataDetail>
BankStatementDetailDataDetail::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    BankStatementDetailDataDetail d;
    d.fileId = reader.optText("fileId");
    d.bankStatementId = reader.optText("bankStatementId");
    d.fileName = reader.optText("fileName");
    d.bankName = reader.optText("bankName");
    d.status = reader.optText("status");
    d.createdAt = reader.optText("createdAt");
    d.updatedAt = reader.optText("updatedAt");
    d.deletedAt = reader.optText("deletedAt");
    d.description = reader.optText("description");
    return reader.ok() ? std::optional(std::move(d)) : std::nullopt;
}

template<typename Item>
std::optional<BankStatementPagePayload<Item>>
BankStatementPagePayload<Item>::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    BankStatementPagePayload p;
    reader.optText("page");
    reader.optText("perPage");
    reader.optText("orderDirection");
    p.total = reader.optInt("total");
    p.data = reader.list<Item>("data", true).value_or(QList<Item>());
    return reader.ok() ? std::optional(std::move(p)) : std::nullopt;
}

template<typename Item>
std::optional<BankStatementPageResponse<Item>>
BankStatementPageResponse<Item>::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    BankStatementPageResponse r;
    r.status = reader.text("status");
    r.message = reader.text("message");
    r.payload = reader.model<BankStatementPagePayload<Item>>("payload", false);
    return reader.ok() ? std::optional(std::move(r)) : std::nullopt;
}

template struct BankStatementPagePayload<BankStatementActivityDataDetail>;
template struct BankStatementPagePayload<BankStatementDetailDataDetail>;
template struct BankStatementPageResponse<BankStatementActivityDataDetail>;
template struct BankStatementPageResponse<BankStatementDetailDataDetail>;

std::optional<BankStatementActivityListBankNamesResponse>
BankStatementActivityListBankNamesResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    BankStatementActivityListBankNamesResponse r;
    r.status = reader.text("status");
    r.message = reader.text("message");
    r.payload = reader.optTextList("payload");
    return reader.ok() ? std::optional(std::move(r)) : std::nullopt;
}

std::optional<BankStatementUploadData> BankStatementUploadData::fromJson(const QJsonObject &json,
                                                                         QString *error)
{
    JsonFieldReader reader(json, error);
    reader.optText("fileName");
    reader.optInt("status");
    reader.optText("filePath");
    return reader.ok() ? std::optional(BankStatementUploadData()) : std::nullopt;
}

std::optional<BankStatementUploadResponse>
BankStatementUploadResponse::fromJson(const QJsonObject &json, QString *error)
{
    JsonFieldReader reader(json, error);
    BankStatementUploadResponse r;
    r.status = reader.text("status");
    r.message = reader.text("message");
    r.data = reader.list<BankStatementUploadData>("data", false);
    return reader.ok() ? std::optional(std::move(r)) : std::nullopt;
}
