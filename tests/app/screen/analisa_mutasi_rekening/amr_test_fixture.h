#pragma once

#include "app/components/shared/file_picker/save_file_chooser.h"
#include "substitute_backend/bank_statement_samples.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QStringList>

#include <optional>

namespace AmrTest {

// Answers the save dialog at once, and keeps what each dialog was asked with.
class RecordingSaveChooser : public SaveFileChooser
{
public:
    struct Asked
    {
        QString title;
        QString suggestedName;
        QStringList extensions;
    };

    QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString title, QString name) override
    {
        asked.append({title, name, {}});
        const std::optional<QString> chosen = answer; // co_return would move from the member
        co_return chosen;
    }
    QCoro::Task<std::optional<QString>>
    saveFileOfTypes(QWidget *, QString title, QString name, QStringList extensions) override
    {
        asked.append({title, name, extensions});
        const std::optional<QString> chosen = answer;
        co_return chosen;
    }

    std::optional<QString> answer;
    QList<Asked> asked;
};

inline constexpr const char *kAppCode = "ANALISA_MUTASI_REKENING";

// Signs the user in with the business, the user id, the role and the service's app id.
inline void signIn(BackendTestEnvironment &env,
                   const std::optional<QString> &role = QStringLiteral("ADMIN"))
{
    const SampleUser admin = env.admin();
    env.signIn(admin);
    AppLocalStorage &store = env.store();
    const SampleData data = env.backend().withData([](const SampleData &d) { return d; });
    QCoro::waitFor(store.saveBizId(data.bank.bizId));
    QCoro::waitFor(store.saveUserId(admin.userId));
    if (role)
        QCoro::waitFor(store.saveRoleCode(*role));
    const QString code = QString::fromLatin1(kAppCode);
    store.saveAppIdByCode(code, data.appByCode(code)->appId);
}

// The bank's feature flags: none (no record) or a record holding these values.
inline void setFlags(SubstituteBackend &backend, const std::optional<QJsonObject> &flags)
{
    backend.withData([&](SampleData &data) {
        data.featureFlags.clear();
        if (flags)
            data.featureFlags.append({QStringLiteral("flag-1"),
                                      data.bank.bizId,
                                      *flags,
                                      QStringLiteral("2024-01-01T00:00:00.000Z"),
                                      QStringLiteral("2024-01-01T00:00:00.000Z")});
    });
}

inline std::optional<QJsonObject> flagsOf(SubstituteBackend &backend)
{
    return backend.withData([](SampleData &data) -> std::optional<QJsonObject> {
        const FeatureFlagRecord *flag = data.featureFlagOfBiz(data.bank.bizId);
        return flag ? std::optional(flag->featureJson) : std::nullopt;
    });
}

} // namespace AmrTest
