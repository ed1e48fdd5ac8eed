/*
 * Reads the two bank-statement replies that have shapes of their own, the bank names and the
 * Esensial upload. Both need "status" and "message" and accept a reply without a body, which
 * leaves the optional empty.
 */
#include "bank_sa_responses.h"

#include "data/model/json_field_reader.h"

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
    // The results are dropped on purpose: the calls are made for their effect on reader.ok(), so a
    // field of the wrong type still fails the entry. Removing them would accept such entries.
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
