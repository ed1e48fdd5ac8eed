#include "network_image_view.h"

#include "style_kit/app/components/image/app_image_loader.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

namespace {
constexpr double kSpinnerSize = 24;
constexpr int kSpinStep = 12;
constexpr int kSpinIntervalMs = 33;
} // namespace

NetworkImageView::NetworkImageView(NetworkImageViewOptions options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_spinTimer(new QTimer(this))
{
    m_spinTimer->setInterval(kSpinIntervalMs);
    connect(m_spinTimer, &QTimer::timeout, this, [this] {
        m_spinAngle = (m_spinAngle + kSpinStep) % 360;
        update();
    });
}

void NetworkImageView::setUrl(const std::optional<QString> &url)
{
    const int generation = ++m_generation;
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
    doLoad(address, generation);
}

QCoro::Task<> NetworkImageView::doLoad(QUrl url, int generation)
{
    QPointer<NetworkImageView> self(this);
    QImage image = co_await AppImageLoader::installed()->load(url);
    // Gone, or asked for another address meanwhile.
    if (!self || generation != m_generation)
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
    m_state = state;
    updateSpinner();
    update();
    Q_EMIT stateChanged(state);
}

bool NetworkImageView::isSpinning() const
{
    return (m_state == State::loading && m_options.spinnerWhileLoading)
           || (m_state == State::failed && m_options.spinnerOnFailure);
}

void NetworkImageView::updateSpinner()
{
    if (isSpinning() && isVisible())
        m_spinTimer->start();
    else
        m_spinTimer->stop();
}

void NetworkImageView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateSpinner();
}

void NetworkImageView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_spinTimer->stop();
}

QRectF NetworkImageView::pictureRect() const
{
    const QRectF box = rect();
    QRectF target = appFittedRect(m_options.fit, m_image.size(), box);
    if (m_options.fit != AppBoxFit::contain)
        return target;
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
        painter.setClipRect(box, Qt::IntersectClip);
        painter.drawImage(pictureRect(), m_image);
        painter.restore();
        return;
    }
    if (isSpinning()) {
        QRectF ring(0, 0, kSpinnerSize, kSpinnerSize);
        ring.moveCenter(box.center());
        if (m_options.alignment & Qt::AlignLeft)
            ring.moveLeft(box.left());
        painter.setPen(QPen(m_options.spinnerColor, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring.adjusted(1.5, 1.5, -1.5, -1.5), -m_spinAngle * 16, 270 * 16);
        return;
    }
    const AppIcon &icon = m_state == State::missing ? m_options.missingIcon : m_options.failureIcon;
    if (icon.isNull() || m_state == State::loading)
        return;
    QRectF iconBox(0, 0, m_options.iconSize, m_options.iconSize);
    iconBox.moveCenter(box.center());
    icon.paint(painter, iconBox, m_options.iconColor);
}
