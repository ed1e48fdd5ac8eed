#pragma once

#include "system/services/tutorial_access_recorder.h"

/*
 * Records a tutorial visit for real: the analytics event of a menu access
 * (MixpanelHelper) and the matching entry of the product's activity log
 * (LogUserActivityRepository). TutorialService uses it unless a test
 * installs another recorder.
 */
class AppTutorialAccessRecorder : public TutorialAccessRecorder
{
public:
    QCoro::Task<std::optional<QString>> trackMenuAccess(Properties properties) override;
    QCoro::Task<std::optional<QString>> logUserActivity(QString collection,
                                                        QString eventType,
                                                        Properties payloadAfter,
                                                        QString userId,
                                                        QString userName) override;
};
