#pragma once

#include "app/components/shared/card/tutorial_card_services.h"

/*
 * The tutorial cards' services in the app: thumbnails of the video helper,
 * the analytics event, the activity log and the video player dialog on the
 * card's window. Start-up installs one for the whole run.
 */
class AppTutorialCardServices : public TutorialCardServices
{
public:
    std::optional<QString> thumbnailUrl(const std::optional<QString> &videoUrl) const override;
    QCoro::Task<std::optional<QString>>
    trackUserEvent(QString eventName, QVariantMap properties, QString pageName) override;
    QCoro::Task<std::optional<QString>> logUserActivity(UserActivityEntry entry) override;
    void openVideoPlayer(QWidget *context, const QString &videoUrl) override;
};
