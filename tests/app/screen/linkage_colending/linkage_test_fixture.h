/*
 * Shared helpers for the linkage and co-lending tests: they prepare a signed-in user, read
 * analytics back from the substitute backend's log, write files of a given size and type into
 * fields. Both test programs call signIn from prepare(), before a page is opened. The other
 * helpers keep no state of their own, so what they return reflects the backend log or the context
 * at the moment of the call.
 */
#pragma once

#include "app/components/shared/file_picker/file_chooser.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/text_field_base.h"
#include "support/answering_open_chooser.h"
#include "support/backend_test_environment.h"
#include "support/signed_in_window.h"
#include "system/services/app_analytics_service.h"
#include "system/services/app_local_storage.h"
#include "system/state/context_manager.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace LinkageTest {

// Signs the admin in with the two services' app ids stored, and analytics on.
inline void signIn(BackendTestEnvironment &env, bool withAppIds = true)
{
    const SampleUser admin = env.admin();
    env.signIn(admin);
    AppLocalStorage &store = env.store();
    QCoro::waitFor(store.saveUserId(admin.userId));
    QCoro::waitFor(store.saveUserName(admin.userName));
    if (withAppIds) {
        for (const QString &code : {QStringLiteral("LINKAGE"), QStringLiteral("CO_LENDING")}) {
            const QString appId =
                env.backend().withData([&](SampleData &d) { return d.appByCode(code)->appId; });
            store.saveAppIdByCode(code, appId);
        }
    }
    // The analytics service is a singleton shared by the tests of one program, so it is reset
    // before it is set up for this user.
    AppAnalyticsService::instance().resetForTests();
    QCoro::waitFor(AppAnalyticsService::instance().init(QStringLiteral("proj")));
    QCoro::waitFor(AppAnalyticsService::instance().setUserId(admin.userId));
}

// The properties of the analytics events of that name sent so far, in order.
inline QList<QJsonObject> events(SubstituteBackend &backend, const QString &name)
{
    // One request to /track carries an array of events, so each batch is unpacked and only the
    // matching entries are kept.
    QList<QJsonObject> found;
    for (const RecordedRequest &request : backend.log().find("POST", "/track")) {
        const QJsonArray batch = request.jsonDocument().array();
        for (const QJsonValue &entry : batch) {
            const QJsonObject event = entry.toObject();
            if (event.value("event").toString() == name)
                found << event.value("properties").toObject();
        }
    }
    return found;
}

// Every analytics event's name sent so far.
inline QStringList eventNames(SubstituteBackend &backend)
{
    QStringList names;
    for (const RecordedRequest &request : backend.log().find("POST", "/track"))
        for (const QJsonValue &entry : request.jsonDocument().array())
            names << entry.toObject().value("event").toString();
    return names;
}

// Only the size of the content matters: the file holds that many x characters. The path is
// returned even when the file can't be opened.
inline QString writeFile(const QTemporaryDir &dir, const QString &name, qint64 size)
{
    const QString path = dir.filePath(name);
    QFile out(path);
    if (out.open(QIODevice::WriteOnly))
        out.write(QByteArray(size, 'x'));
    return path;
}

// No stored context counts as no unfinished form.
inline bool unfinishedFlag()
{
    const std::optional<CustomContext> context = ContextManager::getCustomContext();
    return context && context->value;
}

// Types as the user does, into a one-line or multi-line field.
inline void type(TextFieldBase *field, const QString &text)
{
    QTest::keyClicks(field->editor()->editor(), text);
}

} // namespace LinkageTest
