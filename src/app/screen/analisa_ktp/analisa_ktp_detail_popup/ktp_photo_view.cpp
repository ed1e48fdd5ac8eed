/*
 * Fetches a photo over HTTP into memory and paints it, or a ring or icon in its place, according
 * to one state. setUrl() either settles the state at once or starts a request, whose end brings
 * finish() to decode the bytes. State changes go through setState(), which keeps height, cursor,
 * focus, spinner and repaint in step and then signals. The image must be in place before the
 * loaded state is set, since painting and listeners rely on it.
 */
#include "ktp_photo_view.h"

#include "app/components/shared/verification/ktp_widgets.h"
#include "app/widgets/spinner.h"
#include "data/api/client/bounded_reply_body.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>

namespace {

constexpr int kPhotoHeight = 120;
constexpr int kLoadingHeight = 138;
constexpr int kNoDataHeight = 136;

} // namespace

KtpPhotoView::KtpPhotoView(QWidget *parent)
    : QWidget(parent)
    , m_spin(new SpinnerTicker(this))
{
    // Matches the initial noData state, which is set without setState() and so without a signal.
    setFixedHeight(kNoDataHeight);
    // The window's focus ring shows where the keyboard is, as on a button.
    setProperty("takesFocusRing", true);
    // No cache: the bytes live in this widget only.
    m_network.setCache(nullptr);
}

KtpPhotoView::~KtpPhotoView()
{
    if (m_reply)
        m_reply->abort();
}

void KtpPhotoView::setUrl(const std::optional<QString> &url)
{
    if (m_reply) {
        m_reply->abort();
        m_reply->deleteLater();
    }
    m_image = QImage();
    m_progress.reset();
    if (!url) {
        setState(State::noData);
        return;
    }
    const QUrl address(*url);
    const QString scheme = address.scheme();
    // QUrl gives the scheme in lower case, so "HTTPS" passes. A relative address has an empty
    // scheme and fails here, as does a file address, without any request.
    if (url->isEmpty() || !address.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        setState(State::failed);
        return;
    }
    QNetworkRequest request(address);
    // Neither reads from a cache nor writes to one, even if the manager were given one later.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    m_reply = m_network.get(request);
    // Attached before control returns to the event loop, so it is in place when data arrives;
    // finish() takes the body from it instead of reading the reply.
    BoundedReplyBody::attach(m_reply, ReplyLimits::kImageBytes);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // Qt reports a total of -1 when the size is unknown. 50000 of 200000 bytes gives 0.25.
        if (total > 0)
            m_progress = double(received) / double(total);
        else
            m_progress.reset();
        update();
    });
    connect(m_reply, &QNetworkReply::finished, this, &KtpPhotoView::finish);
    setState(State::loading);
}

void KtpPhotoView::finish()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Deferred deletion, because this runs inside the reply's own finished signal.
    reply->deleteLater();
    m_reply = nullptr;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    BoundedReplyBody *body = BoundedReplyBody::of(reply);
    const QByteArray bytes = body ? body->take() : QByteArray();
    // m_image was cleared by setUrl(), so an HTTP error leaves it null, and so do bytes that are
    // no readable image; both end as failed.
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300)
        m_image = QImage::fromData(bytes);
    setState(m_image.isNull() ? State::failed : State::loaded);
}

void KtpPhotoView::setState(State state)
{
    m_state = state;
    switch (state) {
    case State::noData:
        setFixedHeight(kNoDataHeight);
        break;
    case State::loading:
    case State::failed:
        setFixedHeight(kLoadingHeight);
        break;
    case State::loaded:
        setFixedHeight(kPhotoHeight);
        break;
    }
    setCursor(state == State::loaded ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // A loaded photo opens at full size: by a click, or by Enter or Space.
    setFocusPolicy(state == State::loaded ? Qt::TabFocus : Qt::NoFocus);
    // Turns the ring while the size is unknown.
    m_spin->setRunning(state == State::loading);
    update();
    Q_EMIT stateChanged();
}

void KtpPhotoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(box, QColor(AppColors::grey50));
    if (m_state == State::loaded) {
        painter.setClipPath(box);
        // Cropped to fill the box.
        const QSizeF scaled =
            QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target((width() - scaled.width()) / 2,
                            (height() - scaled.height()) / 2,
                            scaled.width(),
                            scaled.height());
        painter.drawImage(target, m_image);
        return;
    }
    const QPointF centre = QRectF(rect()).center();
    if (m_state == State::loading) {
        const QRectF ring(centre.x() - 16, centre.y() - 16, 32, 32);
        painter.setPen(QPen(QColor(AppColors::primary), 4, Qt::SolidLine, Qt::RoundCap));
        // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock. The arc
        // starts at twelve and a negative span runs clockwise: 0.25 gives -1440, a quarter turn.
        // With no known size a 90-degree arc moves instead, 60 degrees on after 100 ms.
        if (m_progress)
            painter.drawArc(ring, 90 * 16, -int(*m_progress * 360 * 16));
        else // a turn in 0.6 s, from the clock every spinner reads
            painter.drawArc(ring, -int(Spinner::clockMsecs() * 3 / 5 % 360) * 16, 90 * 16);
        return;
    }
    const QRectF iconRect(centre.x() - 24, centre.y() - 24, 48, 48);
    const AppIcon icon =
        KtpWidgets::named(m_state == State::failed ? "image_not_supported" : "image");
    icon.paint(painter, iconRect, AppColors::secondaryText);
}

void KtpPhotoView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (m_state == State::loaded &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        // Repeats of a held key are swallowed too, so holding Enter asks once and the repeats do
        // not reach the parent.
        event->accept();
        if (!event->isAutoRepeat())
            Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void KtpPhotoView::mouseReleaseEvent(QMouseEvent *event)
{
    // A press dragged off the photo and released outside does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
