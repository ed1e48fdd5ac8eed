#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

#include <optional>

class QWidget;

// One entry of the user activity log.
struct UserActivityEntry
{
    QString collection;
    QString eventType;
    QVariantMap payloadBefore;
    QVariantMap payloadAfter;
    QString userId;
    QString userName;

    bool operator==(const UserActivityEntry &) const = default;
};

/*
 * What a tutorial card needs from the rest of the app: the video helper's
 * thumbnail address, the analytics event, the activity log and the video
 * player popup. Start-up installs the app's implementation; tests install a
 * fake. The two recordings give an error text when they fail, nothing when
 * they succeed.
 */
class TutorialCardServices
{
public:
    virtual ~TutorialCardServices() = default;

    // The thumbnail address for a video address, or nothing when none can be made.
    virtual std::optional<QString> thumbnailUrl(const std::optional<QString> &videoUrl) const = 0;
    virtual QCoro::Task<std::optional<QString>>
    trackUserEvent(QString eventName, QVariantMap properties, QString pageName) = 0;
    virtual QCoro::Task<std::optional<QString>> logUserActivity(UserActivityEntry entry) = 0;
    // Shows the player over context's window; does not wait for it to close.
    virtual void openVideoPlayer(QWidget *context, const QString &videoUrl) = 0;

    // The installed services, or nullptr. The caller keeps ownership.
    static TutorialCardServices *installed();
    static void install(TutorialCardServices *services);
};
