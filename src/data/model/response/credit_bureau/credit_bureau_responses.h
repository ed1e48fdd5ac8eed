#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

/*
 * The replies of the two credit-bureau analysis backends (Pefindo and SLIK),
 * whose session and file lists the bank-statement backend speaks too. All
 * speak the same shape; only the name of the session id differs ("pefindoId",
 * "slikId" or "bankStatementId"), so every reader takes that key and the id is kept
 * under one neutral field, analysisId. Each reply is an envelope of "status"
 * and "message" (required texts, read by nobody) and one optional body object.
 */

struct CreditActivityDataDetail
{
    std::optional<QString> analysisId;
    std::optional<QString> bizId;
    std::optional<QString> userId;
    std::optional<QString> userName;
    std::optional<QString> sessionId;
    std::optional<QString> sessionName;
    std::optional<QString> package; // the bank statements' analysis package
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;

    static std::optional<CreditActivityDataDetail>
    fromJson(const QJsonObject &json, QString *error, const char *idKey);
};

struct CreditDetailDataDetail
{
    std::optional<QString> fileId;
    std::optional<QString> analysisId;
    std::optional<QString> fileName;
    std::optional<QString> bankName; // the bank a statement file comes from
    std::optional<QString> description;
    std::optional<QString> status;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> deletedAt;

    static std::optional<CreditDetailDataDetail>
    fromJson(const QJsonObject &json, QString *error, const char *idKey);
};

// One page of sessions or of files.
template<typename Item>
struct CreditPagePayload
{
    std::optional<QString> page;
    std::optional<QString> perPage;
    std::optional<QString> orderDirection;
    std::optional<qint64> total;
    QList<Item> data;

    static std::optional<CreditPagePayload>
    fromJson(const QJsonObject &json, QString *error, const char *idKey);
};

template<typename Item>
struct CreditPageResponse
{
    QString status;
    QString message;
    std::optional<CreditPagePayload<Item>> payload;

    static std::optional<CreditPageResponse>
    fromJson(const QJsonObject &json, QString *error, const char *idKey);
};

using CreditActivityListResponse = CreditPageResponse<CreditActivityDataDetail>;
using CreditActivityDetailResponse = CreditPageResponse<CreditDetailDataDetail>;

struct CreditUploadFilesData
{
    std::optional<QString> fileName;
    std::optional<qint64> status;
    std::optional<QString> filePath;

    static std::optional<CreditUploadFilesData> fromJson(const QJsonObject &json, QString *error);
};

struct CreditUploadData
{
    // The session that the file joined, or that the first file opened.
    std::optional<QString> analysisId;
    std::optional<QList<CreditUploadFilesData>> files;

    static std::optional<CreditUploadData>
    fromJson(const QJsonObject &json, QString *error, const char *idKey);
};

// The only reply whose body is "data", not "payload".
struct CreditUploadResponse
{
    QString status;
    QString message;
    std::optional<CreditUploadData> data;

    static std::optional<CreditUploadResponse>
    fromJson(const QJsonObject &json, QString *error, const char *idKey);
};

struct CreditPublishPayload
{
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<QString> analysisId;
    std::optional<QString> bizId;
    std::optional<QString> userId;
    std::optional<QString> sessionId;
    std::optional<QString> sessionName;
    std::optional<qint64> status;

    static std::optional<CreditPublishPayload>
    fromJson(const QJsonObject &json, QString *error, const char *idKey);
};

struct CreditPublishResponse
{
    QString status;
    QString message;
    std::optional<CreditPublishPayload> payload;

    static std::optional<CreditPublishResponse>
    fromJson(const QJsonObject &json, QString *error, const char *idKey);
};

struct CreditRefreshPayload
{
    std::optional<QString> analysisId;

    static std::optional<CreditRefreshPayload>
    fromJson(const QJsonObject &json, QString *error, const char *idKey);
};

struct CreditRefreshResponse
{
    QString status;
    QString message;
    std::optional<CreditRefreshPayload> payload;

    static std::optional<CreditRefreshResponse>
    fromJson(const QJsonObject &json, QString *error, const char *idKey);
};

// The names each backend's callers know them by.
using PefindoActivityListResponse = CreditActivityListResponse;
using SlikActivityListResponse = CreditActivityListResponse;
using PefindoActivityDetailResponse = CreditActivityDetailResponse;
using SlikActivityDetailResponse = CreditActivityDetailResponse;
using PefindoUploadResponse = CreditUploadResponse;
using SlikUploadResponse = CreditUploadResponse;
using PefindoPublishResponse = CreditPublishResponse;
using SlikPublishResponse = CreditPublishResponse;
using RefreshStatusPefindoActivityListResponse = CreditRefreshResponse;
using RefreshStatusSlikActivityListResponse = CreditRefreshResponse;
