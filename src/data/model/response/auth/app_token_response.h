#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

/*
 * A sibling portal's customer record inside its sign-in answer. Numbers are
 * held as integers (a fraction is dropped); "customer_detail" is kept as the
 * JSON value it was.
 */
struct CustomerData
{
    std::optional<QString> customerId;
    std::optional<QString> email;
    std::optional<QString> language;
    std::optional<qint64> status;
    std::optional<qint64> showDepositoMenu;
    QJsonValue customerDetail = QJsonValue::Null;

    static std::optional<CustomerData> fromJson(const QJsonObject &json, QString *error = nullptr);
    QJsonObject toJson() const;
    // Keys in the order "customer_id", "email", "language", "status",
    // "show_deposito_menu", "customer_detail"; absent values are null.
    QByteArray toJsonText() const;
};

/*
 * A sibling portal's sign-in answer, fetched through the forwarder, kept by the
 * store and written into the portal page in its key order.
 */
struct ClientServiceResponse
{
    bool verified = false;
    QString accessToken;
    std::optional<CustomerData> customerData;
    std::optional<qint64> tokenExpired; // "token-expired"
    std::optional<QString> nextAuthToken;

    static std::optional<ClientServiceResponse> fromJson(const QJsonObject &json,
                                                         QString *error = nullptr);
    QJsonObject toJson() const;
    // Keys in the order "verified", "accessToken", "customerData",
    // "token-expired", "nextAuthToken"; absent values are null.
    QByteArray toJsonText() const;
};

// The forwarder's reply: the main-backend envelope around a portal's sign-in answer.
struct AppTokenResponse
{
    struct Payload
    {
        QString original;
        QString authorization;
        QString timestamp;
        QString signedText; // "signed"
        ClientServiceResponse clientServiceResponse;

        static std::optional<Payload> fromJson(const QJsonObject &json, QString *error = nullptr);
        QJsonObject toJson() const;
    };

    QString responseCode;
    QString responseMessage;
    Payload data;

    // Fails (nullopt, with a reason) when a required field is missing or any
    // field holds another JSON type.
    static std::optional<AppTokenResponse> fromJson(const QJsonObject &json,
                                                    QString *error = nullptr);
    QJsonObject toJson() const;
};
