#pragma once

#include "app/components/shared/file_picker/file_chooser.h"
#include "support/answering_open_chooser.h"
#include "support/backend_test_environment.h"
#include "system/services/app_local_storage.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>

namespace KtpTest {

// Signs the admin (or the account with that address) in with everything the
// KTP screens read from the store.
inline void signIn(BackendTestEnvironment &env, const QString &email = {})
{
    SampleUser admin = env.admin();
    for (const SampleUser &user : env.users()) {
        if (user.email == email)
            admin = user;
    }
    env.signIn(admin);
    AppLocalStorage &store = env.store();
    const SampleData data = env.backend().withData([](const SampleData &d) { return d; });
    QCoro::waitFor(store.saveBizId(data.bank.bizId));
    QCoro::waitFor(store.saveBizName(data.bank.bizName));
    QCoro::waitFor(store.saveUserId(admin.userId));
    QCoro::waitFor(store.saveUserName(admin.userName));
    QCoro::waitFor(store.saveUserEmail(admin.email));
    store.saveAppIdByCode(QStringLiteral("VERIFIKASI_KTP"),
                          data.appByCode(QStringLiteral("VERIFIKASI_KTP"))->appId);
}

// A file of the given size in dir: a real PNG when it is large enough to be one.
inline QString writeFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile out(path);
    if (out.open(QIODevice::WriteOnly)) {
        QByteArray bytes = IdVerificationSamples::ktpPhoto();
        if (bytes.size() > size)
            bytes = QByteArray(size, 'x');
        bytes.append(QByteArray(size - bytes.size(), '\0'));
        out.write(bytes);
    }
    return path;
}

// The payload_after of the activity-log entries of an event, in order.
inline QList<QJsonObject> loggedEvents(SubstituteBackend &backend, const QString &event)
{
    QList<QJsonObject> found;
    for (const RecordedRequest &request : backend.log().find("POST", "/log-user/activity/create")) {
        const QJsonObject body = request.json();
        if (body.value("event_type").toString() == event)
            found << body.value("payload_after").toObject();
    }
    return found;
}

} // namespace KtpTest
