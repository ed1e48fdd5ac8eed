#pragma once

#include "data/api/client/api_client.h"

#include <QJsonObject>

// The co-lending backend: submissions to the partner bank, always JSON.
class ApiClientTalvynConnectCoLending : public ApiClient
{
public:
    static ApiClientTalvynConnectCoLending &instance();

    QCoro::Task<ApiReply> post(QString path, QJsonObject data, HeaderList headers);
    // The same, with the keys in the order they were written.
    QCoro::Task<ApiReply> postOrdered(QString path, OrderedJsonObject data, HeaderList headers);

private:
    ApiClientTalvynConnectCoLending();
};
