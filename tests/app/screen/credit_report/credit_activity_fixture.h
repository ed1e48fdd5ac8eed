/*
 * Gives the credit activity tests a common starting point for both bureaus: restored sample
 * sessions, a signed-in admin, and request paths and keys derived from a CreditBureau. The save
 * dialog is replaced by one that answers from a member and records each question. Tests call
 * resetSamples() and signIn(), install the chooser, and later compare what it recorded.
 */
#pragma once

#include "app/components/shared/file_picker/save_file_chooser.h"
#include "data/api/repository/credit_bureau_repository.h"
#include "substitute_backend/credit_bureau_samples.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <optional>

// Answers the save dialog at once, and keeps what each dialog was asked with.
class RecordingSaveChooser : public SaveFileChooser
{
public:
    struct Asked
    {
        // extensions stays empty for a dialog opened through saveFile(), which tells the two ways
        // of asking apart.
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

    // No value acts as a cancelled dialog.
    std::optional<QString> answer;
    QList<Asked> asked;
};

Q_DECLARE_METATYPE(CreditBureau)

namespace CreditActivityTest {

inline QString keyOf(CreditBureau bureau)
{
    // Any value other than pefindo gives "slik". The result serves as a path segment and as the
    // key into the sample data.
    return bureau == CreditBureau::pefindo ? QStringLiteral("pefindo") : QStringLiteral("slik");
}

inline QString idKeyOf(CreditBureau bureau)
{
    return QString::fromLatin1(CreditBureauApi::idKey(bureau));
}

// "/pefindo/list" and the like.
inline QString pathOf(CreditBureau bureau, const char *tail)
{
    return QStringLiteral("/") + keyOf(bureau) + QLatin1String(tail);
}

// Both backends back to their sample sessions.
inline void resetSamples(SubstituteBackend &backend)
{
    backend.withData([](SampleData &data) {
        // The first user owns the restored sessions, so the samples need at least one.
        const SampleUser &owner = data.users.constFirst();
        for (const QString &bureau : {QStringLiteral("pefindo"), QStringLiteral("slik")}) {
            data.creditBureaus.insert(bureau,
                                      CreditBureauSamples::standard(
                                          bureau, data.bank.bizId, owner.userId, owner.userName));
        }
    });
}

// Signs the admin in with the business and both services' app ids stored.
inline void signIn(BackendTestEnvironment &env, bool withAppIds = true)
{
    const SampleUser admin = env.admin();
    env.signIn(admin);
    AppLocalStorage &store = env.store();
    const SampleData data = env.backend().withData([](const SampleData &d) { return d; });
    QCoro::waitFor(store.saveBizId(data.bank.bizId));
    QCoro::waitFor(store.saveUserId(admin.userId));
    // Skips only the saving; app ids stored by an earlier sign-in stay, so callers clear the store
    // first.
    if (!withAppIds)
        return;
    for (const char *code : {"ANALISA_SKOR_KREDIT_PEFINDO", "SLIK"}) {
        const QString appCode = QString::fromLatin1(code);
        store.saveAppIdByCode(appCode, data.appByCode(appCode)->appId);
    }
}

} // namespace CreditActivityTest
