/*
 * Shows one network picture in a widget, driven by a small state machine. setUrl() takes a ticket,
 * settles blank or unusable addresses at once and leaves the rest to the doLoad() coroutine, which
 * ends in the loaded or failed state. Each change passes through setState(), which refreshes the
 * spinner child, schedules a repaint and then emits the signal. paintEvent() reads only the stored
 * state, image and options, so those must be set before the change is announced.
 */
#include "network_image_view.h"

#include "app/widgets/tcircular_progress_indicator.h"
#include "style_kit/app/components/image/app_image_loader.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

NetworkImageView::NetworkImageView(NetworkImageViewOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    // The spinner exists only if some option can show it; otherwise m_spinner stays null and
    // updateSpinner() returns early. Mouse events pass through it to this widget.
    if (m_options.spinnerWhileLoading || m_options.spinnerOnFailure) {
        m_spinner = new TcircularProgressIndicator(this);
        m_spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_spinner->hide();
    }
}

void NetworkImageView::setUrl(const std::optional<QString> &url)
{
    // The ticket is taken before the early returns, so even a blank or invalid address makes a
    // load still under way stale; its late picture cannot replace the missing or failed look.
    const LatestRequest::Ticket ticket = m_latest.begin();
    m_image = QImage();
    const QString text = url.value_or(QString()).trimmed();
    if (text.isEmpty()) {
        setState(State::missing);
        return;
    }
    const QUrl address(text);
    if (!address.isValid() || !AppImageLoader::installed()) {
        setState(State::failed);
        return;
    }
    setState(State::loading);
    doLoad(address, ticket);
}

QCoro::Task<> NetworkImageView::doLoad(QUrl url, LatestRequest::Ticket ticket)
{
    // The widget may be destroyed while the load is suspended. This guard lives in the coroutine,
    // not in the widget, and is tested before m_latest, which is a member and gone with the
    // widget.
    QPointer<NetworkImageView> self(this);
    QImage image = co_await AppImageLoader::installed()->load(url);
    // Gone, or asked for another address meanwhile.
    if (!self || !m_latest.isLatest(ticket))
        co_return;
    if (image.isNull()) {
        setState(State::failed);
        co_return;
    }
    m_image = std::move(image);
    setState(State::loaded);
}

void NetworkImageView::setState(State state)
{
    // The state is stored first because isSpinning() derives the spinner's visibility from it, and
    // listeners of the signal may read state() or image().
    m_state = state;
    updateSpinner();
    update();
    Q_EMIT stateChanged(state);
}

bool NetworkImageView::isSpinning() const
{
    return (m_state == State::loading && m_options.spinnerWhileLoading) ||
           (m_state == State::failed && m_options.spinnerOnFailure);
}

void NetworkImageView::updateSpinner()
{
    if (!m_spinner)
        return;
    // The ring takes its preferred size, cut down to fit a smaller widget. It is centred, and left
    // alignment then changes only its horizontal place.
    QRect ring(QPoint(0, 0), m_spinner->sizeHint().boundedTo(size()));
    ring.moveCenter(rect().center());
    if (m_options.alignment & Qt::AlignLeft)
        ring.moveLeft(0);
    m_spinner->setGeometry(ring);
    m_spinner->setVisible(isSpinning());
}

void NetworkImageView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateSpinner();
}

QRectF NetworkImageView::pictureRect() const
{
    const QRectF box = rect();
    QRectF target = appFittedRect(m_options.fit, m_image.size(), box);
    if (m_options.fit != AppBoxFit::contain)
        return target;
    // Only a contained picture is shifted: a target 100 wide in a box 200 wide goes to x 0 for
    // left and x 100 for right. Other alignments keep the place appFittedRect() gave.
    if (m_options.alignment & Qt::AlignLeft)
        target.moveLeft(box.left());
    else if (m_options.alignment & Qt::AlignRight)
        target.moveRight(box.right());
    return target;
}

void NetworkImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    if (m_options.cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(box, m_options.cornerRadius, m_options.cornerRadius);
        painter.setClipPath(clip);
    }
    if (m_options.background.alpha() > 0)
        painter.fillRect(box, m_options.background);

    if (m_state == State::loaded) {
        painter.save();
        // Intersecting keeps the rounded clip set above; the default clip operation would replace
        // it and square the corners.
        painter.setClipRect(box, Qt::IntersectClip);
        painter.drawImage(pictureRect(), m_image);
        painter.restore();
        return;
    }
    if (isSpinning())
        return; // the spinner child shows instead
    // Loading also selects the failure icon here, but the next test returns before it could be
    // drawn.
    const AppIcon &icon = m_state == State::missing ? m_options.missingIcon : m_options.failureIcon;
    if (icon.isNull() || m_state == State::loading)
        return;
    QRectF iconBox(0, 0, m_options.iconSize, m_options.iconSize);
    iconBox.moveCenter(box.center());
    icon.paint(painter, iconBox, m_options.iconColor);
}
