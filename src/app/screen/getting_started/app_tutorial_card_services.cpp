/*
 * Connects the tutorial cards to the app's video helper, analytics, activity log and modal layer.
 * The two logging calls are coroutines that turn the card's variant maps into ordered JSON objects
 * before handing them on, and answer with an error text or nothing. The video player needs a modal
 * layer found from the card's widget.
 */
#include "app_tutorial_card_services.h"

#include "app/components/internal/youtube_player/youtube_player_popup.h"
#include "app/components/shared/modal_layer.h"
#include "data/api/repository/log_user_activity_repository.h"
#include "system/services/mixpanel_helper.h"
#include "utils/ordered_json_object.h"
#include "utils/youtube_helper.h"

#include <QJsonValue>

namespace {

OrderedJsonObject toObject(const QVariantMap &map)
{
    OrderedJsonObject object;
    // A QVariantMap iterates by key, so the object is ordered by key and not by insertion: b then
    // a comes out as a, b.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), QJsonValue::fromVariant(it.value()));
    return object;
}

} // namespace

std::optional<QString>
AppTutorialCardServices::thumbnailUrl(const std::optional<QString> &videoUrl) const
{
    if (!videoUrl)
        return std::nullopt;
    return YoutubeHelper::getThumbnailUrl(*videoUrl);
}

QCoro::Task<std::optional<QString>>
AppTutorialCardServices::trackUserEvent(QString eventName, QVariantMap properties, QString pageName)
{
    co_await MixpanelHelper::trackUserEvent(eventName, toObject(properties), pageName);
    // The card is told of no error here, whatever became of the event.
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>>
AppTutorialCardServices::logUserActivity(UserActivityEntry entry)
{
    // Named locals: g++ 12 frees temporaries built in an awaited call's arguments twice.
    std::optional<QString> collection;
    // An empty collection name is passed on as no value, not as an empty string.
    if (!entry.collection.isEmpty())
        collection = entry.collection;
    OrderedJsonObject after = toObject(entry.payloadAfter);
    OrderedJsonObject before = toObject(entry.payloadBefore);
    LogUserActivityRepository repository;
    const ApiResult<LogUserActivityResponse> result =
        co_await repository.logUserActivity(std::move(collection),
                                            entry.eventType,
                                            std::move(after),
                                            std::move(before),
                                            entry.userId,
                                            entry.userName);
    if (!result.error.isEmpty())
        co_return result.error;
    co_return std::nullopt;
}

void AppTutorialCardServices::openVideoPlayer(QWidget *context, const QString &videoUrl)
{
    // Without a widget or a layer there is nowhere to show the dialog. The popup is created only
    // after this check, so the early return leaves none without an owner.
    ModalLayer *layer = context ? ModalLayer::of(context) : nullptr;
    if (!layer)
        return;
    ModalOptions options;
    options.barrierDismissible = true;
    options.insets = {};
    layer->showDialog(new YoutubePlayerPopup(videoUrl), options);
}
