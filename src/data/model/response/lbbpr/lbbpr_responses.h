#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

/*
 * The answers of the monthly-report (LBBPR) backend's list, summary, file-list
 * and upload operations. Every envelope must carry "status" and "message" as
 * texts (read, type-tested and not kept); numbers are read as any JSON number
 * and truncated. A missing or null "payload" gives an envelope without one; a
 * payload without its "data" list, or a member of the wrong type, fails the
 * whole answer (the error names the field, never its value).
 */

// One period of the report list.
struct LbbprListDataDetail
{
    std::optional<qint64> month;
    std::optional<qint64> year;
    std::optional<qint64> uploaded;
    std::optional<QString> updatedAt;
    std::optional<qint64> totalRequiredData;

    static std::optional<LbbprListDataDetail> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr);
    QJsonObject toJson() const;
    bool operator==(const LbbprListDataDetail &) const = default;
};

struct LbbprListResponse
{
    struct Payload
    {
        std::optional<qint64> total; // every period of the bank, for the pager
        QList<LbbprListDataDetail> data;

        static std::optional<Payload> fromJson(const QJsonObject &json, QString *error = nullptr);
        QJsonObject toJson() const;
    };

    std::optional<Payload> payload;

    static std::optional<LbbprListResponse> fromJson(const QJsonObject &json,
                                                     QString *error = nullptr);
    QJsonObject toJson() const;
};

// One period of the upload timeline.
struct SummaryDataDetail
{
    std::optional<qint64> month;
    std::optional<qint64> year;
    std::optional<bool> finished;

    static std::optional<SummaryDataDetail> fromJson(const QJsonObject &json,
                                                     QString *error = nullptr);
    QJsonObject toJson() const;
    bool operator==(const SummaryDataDetail &) const = default;
};

struct LbbprSummaryResponse
{
    struct Payload
    {
        QList<SummaryDataDetail> data;

        static std::optional<Payload> fromJson(const QJsonObject &json, QString *error = nullptr);
        QJsonObject toJson() const;
    };

    std::optional<Payload> payload;

    static std::optional<LbbprSummaryResponse> fromJson(const QJsonObject &json,
                                                        QString *error = nullptr);
    QJsonObject toJson() const;
};

// One required report file of a period and its status (LbbprFileStatus).
struct LbbprFileListDetail
{
    std::optional<QString> fileName;
    std::optional<QString> status;

    static std::optional<LbbprFileListDetail> fromJson(const QJsonObject &json,
                                                       QString *error = nullptr);
    QJsonObject toJson() const;
    bool operator==(const LbbprFileListDetail &) const = default;
};

struct LbbprFileListResponse
{
    struct Payload
    {
        std::optional<qint64> uploaded;
        std::optional<qint64> totalFiles;
        QList<LbbprFileListDetail> data;

        static std::optional<Payload> fromJson(const QJsonObject &json, QString *error = nullptr);
        QJsonObject toJson() const;
    };

    std::optional<Payload> payload;

    static std::optional<LbbprFileListResponse> fromJson(const QJsonObject &json,
                                                         QString *error = nullptr);
    QJsonObject toJson() const;
};

// The outcome of one file of an upload.
struct UploadLbbprFileDataDetail
{
    std::optional<QString> fileName;
    std::optional<QString> status;
    std::optional<QString> errorCode; // reason of a rejection

    static std::optional<UploadLbbprFileDataDetail> fromJson(const QJsonObject &json,
                                                             QString *error = nullptr);
    QJsonObject toJson() const;
    bool operator==(const UploadLbbprFileDataDetail &) const = default;
};

// The upload answer carries its list as "data", not inside a payload.
struct UploadLbbprFileResponse
{
    std::optional<QList<UploadLbbprFileDataDetail>> data;

    static std::optional<UploadLbbprFileResponse> fromJson(const QJsonObject &json,
                                                           QString *error = nullptr);
    QJsonObject toJson() const;
};
