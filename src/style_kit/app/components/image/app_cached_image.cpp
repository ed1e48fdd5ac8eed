/*
 * Loads a network image through the installed loader and paints according to a three-way state.
 * The constructor either fails at once or starts doLoad(), which suspends until the loader answers
 * and then moves the state to loaded or failed. setState() is the one place that changes the
 * state, repaints and signals.
 */
#include "app_cached_image.h"

#include "app_image_loader.h"
#include "style_kit/system/services/kit_logger.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <cmath>

namespace {
AppImageLoader *g_loader = nullptr;

constexpr double kTopRadius = 10.0;
const QColor kLoadingFill(AppColors::grey400);

// The radius shrinks for small boxes: 12 wide gives 6. Height is not halved, because only the top
// corners are round, so an arc may use all of it.
QPainterPath topRoundedRect(const QRectF &r)
{
    QPainterPath path;
    const double d = 2 * std::min({kTopRadius, r.width() / 2, r.height()});
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + d / 2);
    path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    path.lineTo(r.right() - d / 2, r.top());
    path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    path.lineTo(r.right(), r.bottom());
    path.closeSubpath();
    return path;
}
} // namespace

AppImageLoader *AppImageLoader::installed()
{
    return g_loader;
}

void AppImageLoader::install(AppImageLoader *loader)
{
    g_loader = loader;
}

AppCachedImage::AppCachedImage(const QString &url, double width, double height, QWidget *parent)
    : QWidget(parent)
    , m_width(width)
    , m_height(height)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QUrl address(url.trimmed());
    // doLoad() uses the installed loader directly, so this test must come before it.
    if (url.trimmed().isEmpty() || !address.isValid() || !AppImageLoader::installed()) {
        setState(State::failed);
        return;
    }
    doLoad(address);
}

QCoro::Task<> AppCachedImage::doLoad(QUrl url)
{
    // The widget may be destroyed while the load is suspended; the guard must be checked before
    // any member is touched.
    QPointer<AppCachedImage> self(this);
    QImage image = co_await AppImageLoader::installed()->load(url);
    if (!self)
        co_return;
    if (image.isNull()) {
        // The query is left out of the log, as it can carry tokens.
        kitLogger().d(
            QStringLiteral("network image failed: %1").arg(url.toString(QUrl::RemoveQuery)));
        setState(State::failed);
        co_return;
    }
    m_picture = AppPicture::fromImage(std::move(image));
    setState(State::loaded);
}

void AppCachedImage::setState(State state)
{
    m_state = state;
    // The error picture is in place before the repaint and the signal, so listeners already find
    // the final content.
    if (state == State::failed)
        m_picture = AppPicture::load(errorAsset);
    update();
    Q_EMIT stateChanged(state);
}

QSize AppCachedImage::sizeHint() const
{
    return {int(std::lround(m_width)), int(std::lround(m_height))};
}

void AppCachedImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    painter.setClipPath(topRoundedRect(box));
    if (m_state == State::loading) {
        painter.fillRect(box, kLoadingFill);
        return;
    }
    m_picture.paint(painter, box, AppBoxFit::cover);
}
