// The response models' readers: any JSON reads to a model or to an error, never
// a crash; a model written back reads back to the same; and an error names
// fields, never a value (values may be credentials).
#include "fuzz_support.h"

#include "data/model/response/auth/app_token_response.h"
#include "data/model/response/auth/login_response.h"
#include "data/model/response/auth/refresh_token_response.h"
#include "data/model/response/auth/user.h"
#include "data/model/response/feature/feature_flag_data.h"
#include "data/model/response/getting_started/guide.h"
#include "data/model/response/global/master_bank_response.h"

#include <QJsonObject>

namespace {

// Every text value prefixed with a mark that no key and no error text holds;
// an error that shows the mark quoted a value.
const QString kMark = QStringLiteral("\u2603SECRET");

QJsonValue marked(const QJsonValue &value)
{
    if (value.isString())
        return kMark + value.toString();
    if (value.isArray()) {
        QJsonArray out;
        const QJsonArray in = value.toArray();
        for (const auto &item : in)
            out.append(marked(item));
        return out;
    }
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), marked(it.value()));
        return out;
    }
    return value;
}

bool keysHoldMark(const QJsonValue &value)
{
    if (value.isArray()) {
        const QJsonArray in = value.toArray();
        for (const auto &item : in) {
            if (keysHoldMark(item))
                return true;
        }
    } else if (value.isObject()) {
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it) {
            if (it.key().contains(QChar(0x2603)) || keysHoldMark(it.value()))
                return true;
        }
    }
    return false;
}

template<typename Model>
void check(const char *name, const QJsonObject &json)
{
    QString error;
    const std::optional<Model> model = Model::fromJson(json, &error);
    if (model) {
        // What the model writes, it reads back as the same model.
        const QJsonObject written = model->toJson();
        const std::optional<Model> again = Model::fromJson(written);
        if (!again || again->toJson() != written)
            Fuzz::broken(name, QStringLiteral("written model does not read back"));
    } else if (error.isEmpty()) {
        Fuzz::broken(name, QStringLiteral("refused without an error"));
    }
    QString markedError;
    Model::fromJson(marked(json).toObject(), &markedError);
    if (markedError.contains(QChar(0x2603)))
        Fuzz::broken(name, QStringLiteral("an error quotes a value: ") + markedError);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument doc = QJsonDocument::fromJson(Fuzz::bytes(data, size));
    if (!doc.isObject() || keysHoldMark(doc.object()))
        return 0;
    const QJsonObject json = doc.object();
    check<AppTokenResponse>("AppTokenResponse", json);
    check<ClientServiceResponse>("ClientServiceResponse", json);
    check<CustomerData>("CustomerData", json);
    check<LoginResponseData>("LoginResponseData", json);
    check<RefreshTokenResponseData>("RefreshTokenResponseData", json);
    check<User>("User", json);
    check<FeatureFlagData>("FeatureFlagData", json);
    check<Guide>("Guide", json);
    check<MasterBankResponse>("MasterBankResponse", json);
    return 0;
}
