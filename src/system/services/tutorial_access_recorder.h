#pragma once

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <utility>

/*
 * Where TutorialService records a visit of the getting-started page: the
 * analytics event of a menu access and the matching activity-log entry. The
 * app records through AppTutorialAccessRecorder; tests install their own. Each
 * step answers an error text when it failed, nothing when it went through.
 */
class TutorialAccessRecorder
{
public:
    // Property names and values in the order they are sent.
    using Properties = QList<std::pair<QString, QString>>;

    virtual ~TutorialAccessRecorder() = default;

    virtual QCoro::Task<std::optional<QString>> trackMenuAccess(Properties properties) = 0;
    // An entry whose "payload before" is empty.
    virtual QCoro::Task<std::optional<QString>> logUserActivity(QString collection,
                                                                QString eventType,
                                                                Properties payloadAfter,
                                                                QString userId,
                                                                QString userName) = 0;
};
