#pragma once

#include "data/model/response/credit_bureau/credit_bureau_responses.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

/*
 * The replies of the bank-statement analysis backend. Every reply is an
 * envelope of "status" and "message" (required texts) around one optional
 * body. The session-level replies share their shape with the credit-bureau
 * backends under the session key "bankStatementId", so those models serve
 * here too; only the list, the detail, the bank names and the Esensial upload
 * have shapes of their own.
 */
namespace BankSaReply {
// The key of a session in queries, forms and replies.
inline constexpr const char *kIdKey = "bankStatementId";
} // namespace BankSaReply

struct BankStatementActivityDataDetail
{
    std::optional<QString> bankStatementId;
    std::optional<QString> bizId;
    std::optional<QString> userId;
    std::optional<QString> userName;
    std::optional<QString> sessionId;
    std::optional<QString> sessionName;
    std::optional<QString> package; // "esensial", "komprehensif", or whatever the backend sends
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;

    static std::optional<BankStatementActivityDataDetail> fromJson(const QJsonObject &json,
                                                                   QString *error);
};

struct BankStatementDetailDataDetail
{
    std::optional<QString> fileId;
    std::optional<QString> bankStatementId;
    std::optional<QString> fileName;
    std::optional<QString> bankName;
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;
    std::optional<QString> description;

    static std::optional<BankStatementDetailDataDetail> fromJson(const QJsonObject &json,
                                                                 QString *error);
};

// One page of sessions or of files: "page", "perPage" and "orderDirection" must be texts
// when present, "total" a number, and "data" is required.
template<typename Item>
struct BankStatementPagePayload
{
    std::optional<qint64> total;
    QList<Item> data;

    static std::optional<BankStatementPagePayload> fromJson(const QJsonObject &json,
                                                            QString *error);
};

template<typename Item>
struct BankStatementPageResponse
{
    QString status;
    QString message;
    std::optional<BankStatementPagePayload<Item>> payload;

    static std::optional<BankStatementPageResponse> fromJson(const QJsonObject &json,
                                                             QString *error);
};

using BankStatementActivityListResponse =
    BankStatementPageResponse<BankStatementActivityDataDetail>;
using BankStatementActivityDetailResponse =
    BankStatementPageResponse<BankStatementDetailDataDetail>;

// The bank names of the Esensial form; every entry must be a text.
struct BankStatementActivityListBankNamesResponse
{
    QString status;
    QString message;
    std::optional<QStringList> payload;

    static std::optional<BankStatementActivityListBankNamesResponse>
    fromJson(const QJsonObject &json, QString *error);
};

// One file of an Esensial upload reply; checked, not kept.
struct BankStatementUploadData
{
    static std::optional<BankStatementUploadData> fromJson(const QJsonObject &json, QString *error);
};

// The Esensial upload: its caller only asks whether "data" is there.
struct BankStatementUploadResponse
{
    QString status;
    QString message;
    std::optional<QList<BankStatementUploadData>> data;

    static std::optional<BankStatementUploadResponse> fromJson(const QJsonObject &json,
                                                               QString *error);
};

// Same shapes as the credit-bureau replies, read with BankSaReply::kIdKey.
using BankStatementGenerateSessionResponse = CreditPublishResponse;
using BankStatementPublishResponse = CreditPublishResponse;
using BankStatementKomprehensifUploadResponse = CreditUploadResponse;
using RefreshStatusActivityListResponse = CreditRefreshResponse;
