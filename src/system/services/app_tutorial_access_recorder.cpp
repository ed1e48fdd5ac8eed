/*
 * Turns the two records of a tutorial visit into calls on the analytics helper and the
 * activity-log repository. Both methods copy the caller's name and value pairs into an
 * OrderedJsonObject, await the call and answer with an optional error text. They share no state
 * and neither depends on the other having run.
 */
#include "app_tutorial_access_recorder.h"

#include "data/api/repository/log_user_activity_repository.h"
#include "system/services/mixpanel_helper.h"
#include "utils/ordered_json_object.h"

namespace {

OrderedJsonObject toObject(const TutorialAccessRecorder::Properties &properties)
{
    OrderedJsonObject object;
    for (const auto &[name, value] : properties)
        object.insert(name, value);
    return object;
}

} // namespace

QCoro::Task<std::optional<QString>>
AppTutorialAccessRecorder::trackMenuAccess(Properties properties)
{
    // The analytics service reports no failure of its own.
    co_await MixpanelHelper::trackMenuAccess(toObject(properties));
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>>
AppTutorialAccessRecorder::logUserActivity(QString collection,
                                           QString eventType,
                                           Properties payloadAfter,
                                           QString userId,
                                           QString userName)
{
    LogUserActivityRepository repository;
    const OrderedJsonObject after = toObject(payloadAfter);
    const OrderedJsonObject before;
    const ApiResult<LogUserActivityResponse> result =
        co_await repository.logUserActivity(collection, eventType, after, before, userId, userName);
    // An empty error text counts as success and becomes nullopt, so a caller need only test
    // whether the optional holds a value.
    if (!result.error.isEmpty())
        co_return result.error;
    co_return std::nullopt;
}
