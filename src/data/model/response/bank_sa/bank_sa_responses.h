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
 * body. Most replies share their shape with the credit-bureau backends under
 * the session key "bankStatementId", so those models serve here too; only the
 * bank names and the Esensial upload have shapes of their own.
 */
namespace BankSaReply {
// The key of a session in queries, forms and replies.
inline constexpr const char *kIdKey = "bankStatementId";
} // namespace BankSaReply

// The session and file lists: the credit-bureau pages, read with BankSaReply::kIdKey, whose
// entries carry the package (sessions) and the bank name (files).
using BankStatementActivityDataDetail = CreditActivityDataDetail;
using BankStatementDetailDataDetail = CreditDetailDataDetail;
using BankStatementActivityListResponse = CreditActivityListResponse;
using BankStatementActivityDetailResponse = CreditActivityDetailResponse;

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
