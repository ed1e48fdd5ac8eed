#include "full_screen_loading.h"

#include "app/components/shared/modal_layer.h"
#include "app/widgets/spinner.h"

#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

namespace {

// The spinner that waits over the whole window. It turns where the page and
// the barrier under it stand still: it keeps a picture of what lies beneath
// its square and draws on it, so that a frame repaints the spinner alone and
// not the page and the barrier under it too.
class Veil : public QWidget
{
public:
    Veil()
        : m_ticker(new SpinnerTicker(this))
    {
        setObjectName(QStringLiteral("fullScreenLoading"));
        setFocusPolicy(Qt::StrongFocus); // keeps the keyboard off the page under it
    }
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_taking)
            return; // the picture of what lies beneath is being taken
        QPainter painter(this);
        if (!m_beneath.isNull())
            painter.drawPixmap(0, 0, m_beneath);
        painter.setRenderHint(QPainter::Antialiasing);
        Spinner::paint(
            painter, QRectF(rect()).adjusted(2, 2, -2, -2), Qt::white, 4, Spinner::clockMsecs());
    }
    void showEvent(QShowEvent *) override
    {
        m_ticker->setRunning(true);
        takeBeneathLater();
    }
    void hideEvent(QHideEvent *) override { m_ticker->setRunning(false); }
    void moveEvent(QMoveEvent *) override { takeBeneathLater(); }
    void resizeEvent(QResizeEvent *) override { takeBeneathLater(); }

private:
    // Once the window has laid out what the veil covers; until then the
    // veil is drawn over the page as any see-through widget is.
    void takeBeneathLater()
    {
        m_beneath = QPixmap();
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        QMetaObject::invokeMethod(
            this, [this] { takeBeneath(); }, Qt::QueuedConnection);
    }
    void takeBeneath()
    {
        if (!isVisible() || !m_beneath.isNull())
            return;
        m_taking = true;
        const QPixmap beneath = window()->grab(QRect(mapTo(window(), QPoint(0, 0)), size()));
        m_taking = false;
        m_beneath = beneath;
        setAttribute(Qt::WA_OpaquePaintEvent, true);
        update();
    }

    SpinnerTicker *m_ticker;
    QPixmap m_beneath;
    bool m_taking = false;
};

struct OpenVeil
{
    QPointer<ModalLayer> layer;
    QPointer<QWidget> veil;
};

QList<OpenVeil> &openVeils()
{
    static QList<OpenVeil> veils;
    return veils;
}

// Shows the veil and forgets it once it has closed, however that happened
// (hide(), or a dialog under it closing every dialog above).
QCoro::Task<> showUntilClosed(ModalLayer *layer, QWidget *veil, ModalOptions options)
{
    const QPointer<QWidget> shown = veil;
    openVeils().append({layer, veil});
    co_await layer->showDialog(veil, options);
    openVeils().removeIf(
        [&shown](const OpenVeil &open) { return !open.veil || open.veil == shown; });
}

} // namespace

void FullScreenLoading::show(QWidget *context)
{
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer)
        return;
    auto *veil = new Veil;
    ModalOptions options;
    options.barrierDismissible = false;
    options.barrierColor = QColor(0, 0, 0, 0x80);
    options.insets = {};
    // Not awaited: hide() closes it.
    showUntilClosed(layer, veil, options);
    // A page that goes while it waits never gets to hide its veil (its reads
    // are stopped, its coroutines find it gone): the veil goes with it, or it
    // would stay over the whole window.
    const QPointer<ModalLayer> shownOn(layer);
    QObject::connect(context, &QObject::destroyed, veil, [shownOn, veil] {
        openVeils().removeIf([veil](const OpenVeil &open) { return open.veil == veil; });
        if (shownOn)
            shownOn->closeOnly(veil);
    });
}

void FullScreenLoading::hide(QWidget *context)
{
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer)
        return;
    for (qsizetype i = openVeils().size() - 1; i >= 0; --i) {
        const OpenVeil open = openVeils().at(i);
        if (open.layer != layer || !open.veil)
            continue;
        openVeils().removeAt(i);
        layer->closeOnly(open.veil);
        return;
    }
}

bool FullScreenLoading::isShowing(QWidget *context)
{
    ModalLayer *layer = ModalLayer::of(context);
    for (const OpenVeil &open : std::as_const(openVeils())) {
        if (layer && open.layer == layer && open.veil)
            return true;
    }
    return false;
}
