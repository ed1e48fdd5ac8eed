/*
 * Shows a guide as a fixed-size card and turns a click into a recorded view followed by the video
 * player. The constructor builds the thumbnail and texts once from m_guide; later, enter and leave
 * events switch the border colour. A click starts recordAndPlay, a coroutine that awaits
 * recordView and then opens the player through TutorialCardServices. The services need to be
 * installed before a card is built, because the constructor asks for the thumbnail address just
 * once, whereas each click looks the services up again.
 */
#include "tutorial_card.h"

#include "style_kit/system/style/theme/app_colors.h"
#include "tutorial_card_services.h"
#include "utils/font_family.h"

#include "app/components/shared/image/network_image_view.h"
#include "app/widgets/styled_text.h"
#include "system/services/app_local_logger.h"
#include "system/services/app_local_storage.h"
#include "utils/app_clock.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {
const QColor kBorder(AppColors::border);
const QColor kHoverBorder(AppColors::primary);
constexpr int kThumbInset = 16;
constexpr int kTextInset = 12;
constexpr double kPlaySize = 40;

const AppLocalLogger &logger()
{
    // Created on the first call and shared by later ones.
    static const AppLocalLogger log("talvyn.components.card");
    return log;
}

// An absent text and an empty one count the same, so a true result also means the optional may be
// dereferenced.
bool hasText(const std::optional<QString> &text)
{
    return text && !text->isEmpty();
}

// The play mark over the thumbnail of a guide with a video.
class PlayMark : public QWidget
{
public:
    explicit PlayMark(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("tutorialCardPlay"));
        setFixedSize(int(kPlaySize), int(kPlaySize));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        AppIcon::fromAsset(QStringLiteral("assets/icons/play_circle_filled.svg"))
            .paint(painter, QRectF(rect()), kBorder);
    }
};

// Steps of recording a view; the first failure ends them with its text.
QCoro::Task<std::optional<QString>> recordView(TutorialCardServices *services, QString title)
{
    // Checked first, so without services neither storage nor the records are touched.
    if (!services)
        co_return QStringLiteral("no analytics services installed");
    AppLocalStorage *storage = co_await AppLocalStorage::instance();
    if (!storage)
        co_return QStringLiteral("local storage unavailable");
    // A value that storage does not hold is recorded as "N/A", so a missing id does not stop the
    // recording.
    const auto stored = [](const std::optional<QString> &value) {
        return value.value_or(QStringLiteral("N/A"));
    };
    const QString bizId = stored(storage->getBizId());
    const QString userId = stored(storage->getUserId());
    const QString userName = stored(storage->getUserName());

    QVariantMap properties{
        {QStringLiteral("Video Name"), title},
        {QStringLiteral("Date"),
         AppClock::now().toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))},
    };
    // The event comes before the activity entry; if it fails, its error text is returned here and
    // no activity entry is written.
    if (std::optional<QString> failed = co_await services->trackUserEvent(
            TutorialCard::eventName(), properties, TutorialCard::pageName()))
        co_return failed;

    UserActivityEntry entry;
    // A business id of 42 gives activity_record.42.activity. payloadBefore stays empty, and
    // payloadAfter carries the same properties as the event.
    entry.collection = QStringLiteral("activity_record.%1.activity").arg(bizId);
    entry.eventType = TutorialCard::eventName();
    entry.payloadAfter = properties;
    entry.userId = userId;
    entry.userName = userName;
    co_return co_await services->logUserActivity(entry);
}
} // namespace

TutorialCard::TutorialCard(Guide guide, QWidget *parent)
    : CardFrame(16, kBorder, {}, parent)
    , m_guide(std::move(guide))
{
    setObjectName(QStringLiteral("tutorialCard"));
    setFixedSize(cardWidth, cardHeight);
    setAttribute(Qt::WA_Hover);
    // CardFrame was given an empty callback, so its own click handler does nothing and this one
    // decides. hasVideo guards the dereference of videoUrl. The returned task is not kept: a QCoro
    // task starts at once and runs on without its handle.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (hasVideo())
            recordAndPlay(*m_guide.videoUrl, m_guide.title.value_or(QString()));
    });

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(5);
    shadow->setOffset(0, 0);
    shadow->setColor(kBorder);
    setGraphicsEffect(shadow);

    NetworkImageViewOptions look;
    look.fit = AppBoxFit::cover;
    look.cornerRadius = 10;
    look.background = kBorder;
    look.failureIcon = AppIcon::fromAsset(QStringLiteral("assets/icons/broken_image.svg"));
    look.missingIcon = AppIcon::fromAsset(QStringLiteral("assets/icons/image_not_supported.svg"));
    m_thumbnail = new NetworkImageView(look);
    m_thumbnail->setObjectName(QStringLiteral("tutorialCardThumbnail"));
    // A 16:9 picture between the side insets: 250 - 2 * 16 = 218 wide, and 218 * 9 / 16 = 122.6,
    // rounded to 123 high.
    const int thumbWidth = cardWidth - 2 * kThumbInset;
    m_thumbnail->setFixedSize(thumbWidth, qRound(thumbWidth * 9.0 / 16.0));
    CardFrame::passTapsThrough(m_thumbnail);
    const TutorialCardServices *services = TutorialCardServices::installed();
    m_thumbnail->setUrl(services ? services->thumbnailUrl(m_guide.videoUrl) : std::nullopt);
    if (hasVideo()) {
        // A child of the thumbnail and outside any layout, so it is placed by hand. With the sizes
        // above it lands at (89, 41). This works because the thumbnail's size is already fixed.
        auto *play = new PlayMark(m_thumbnail);
        play->move((m_thumbnail->width() - play->width()) / 2,
                   (m_thumbnail->height() - play->height()) / 2);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(kThumbInset);
    column->addWidget(m_thumbnail, 0, Qt::AlignHCenter);
    column->addSpacing(kThumbInset);

    auto *title = new StyledText(
        m_guide.title.value_or(QString()),
        fixedTextStyle(FontFamily::poppins, 16, 600, QColor(AppColors::primary), 1.5),
        2);
    title->setObjectName(QStringLiteral("tutorialCardTitle"));
    title->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(kTextInset, 0, kTextInset, 0);
    texts->setSpacing(0);
    texts->addWidget(title);
    // The gap is added together with the description, so a guide without one has no empty space
    // under its title.
    if (hasText(m_guide.description)) {
        texts->addSpacing(8);
        auto *description = new StyledText(
            *m_guide.description,
            fixedTextStyle(FontFamily::mulish, 14, 400, QColor(AppColors::secondaryText), 1.3),
            3);
        description->setObjectName(QStringLiteral("tutorialCardDescription"));
        texts->addWidget(description);
    }
    texts->addStretch(1);
    auto *textBox = new QWidget;
    textBox->setLayout(texts);
    CardFrame::passTapsThrough(textBox);
    // The text box takes what the picture and its gaps leave: 280 - (16 + 123 + 16) = 125. The
    // stretch inside it keeps the texts at the top.
    column->addWidget(textBox, 1);
}

bool TutorialCard::hasVideo() const
{
    return hasText(m_guide.videoUrl);
}

bool TutorialCard::showsPlayMark() const
{
    // Found by the object name that PlayMark sets on itself, so the two strings must stay equal.
    // The search is for QWidget because PlayMark has no Q_OBJECT of its own.
    return m_thumbnail->findChild<QWidget *>(QStringLiteral("tutorialCardPlay")) != nullptr;
}

void TutorialCard::enterEvent(QEnterEvent *event)
{
    // The base class handles the event first, then the border changes; leaveEvent mirrors this.
    CardFrame::enterEvent(event);
    setHovered(true);
}

void TutorialCard::leaveEvent(QEvent *event)
{
    CardFrame::leaveEvent(event);
    setHovered(false);
}

void TutorialCard::setHovered(bool hovered)
{
    m_hovered = hovered;
    setBorderColor(hovered ? kHoverBorder : kBorder);
}

// The strings are taken by value because the coroutine outlives the call: references to the
// caller's strings could dangle after the first suspension.
QCoro::Task<> TutorialCard::recordAndPlay(QString videoUrl, QString title)
{
    // The card can be destroyed while the recording is awaited; the QPointer then turns null, and
    // the check after the await ends the coroutine before `this` is used.
    QPointer<TutorialCard> self(this);
    TutorialCardServices *services = TutorialCardServices::installed();
    // A failure is only logged, so a recording that did not work does not keep the user from the
    // video.
    if (std::optional<QString> failed = co_await recordView(services, title))
        logger().e(QStringLiteral("err: ") + *failed);
    // Without services recordView has already returned its error text, which is logged, and there
    // is no player to open.
    if (!self || !services)
        co_return;
    services->openVideoPlayer(this, videoUrl);
}
