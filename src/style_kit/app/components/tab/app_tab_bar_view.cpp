/*
 * Draws a row of equal tabs and turns a tap into a change of the controller's index. The bar keeps
 * only the hovered and pressed tab; the selection lives in the controller. A tap runs from press
 * to release to animateTo, whose signal makes the bar repaint with the new index. Painting and hit
 * testing both take their boxes from tabRect, so what is drawn is what can be tapped. The
 * controller is held by a plain pointer and has to outlive the bar's use of it.
 */
#include "app_tab_bar_view.h"

#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
constexpr double kTabHeight = 46;         // a tab of a text or of an icon
constexpr double kTextIconTabHeight = 72; // an icon over a text
constexpr double kIconSize = 24;
constexpr double kIconTextGap = 10;
} // namespace

AppTabController::AppTabController(int length, QObject *parent)
    : QObject(parent)
    , m_length(length)
{}

void AppTabController::animateTo(int index)
{
    // Choosing the selected tab again emits nothing, so listeners hear of real changes only. With
    // a length of 3, only 0 to 2 can pass.
    if (index < 0 || index >= m_length || index == m_index)
        return;
    // Stored before the signal goes out, so a slot that calls index() already gets the new value.
    m_index = index;
    Q_EMIT indexChanged(index);
}

AppTabBarView::AppTabBarView(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("appTabBarView"));
    // Without tracking, move events come only while a button is held, and the hover shade would
    // not show.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (m_params.controller) {
        connect(m_params.controller,
                &AppTabController::indexChanged,
                this,
                qOverload<>(&QWidget::update));
    }
}

double AppTabBarView::topPadding() const
{
    return AppSpacer::instance().xs();
}

double AppTabBarView::tabHeight() const
{
    // One tab with both an icon and a text makes the whole bar tall. The shorter list ends the
    // loop, so there may be fewer icons than tabs.
    for (int i = 0; i < m_params.icons.size() && i < m_params.tabs.size(); ++i) {
        if (!m_params.icons.at(i).isNull() && !m_params.tabs.at(i).isEmpty()) {
            // Room for the icon, the gap and a line of the (scaled) label.
            const QFontMetricsF metrics(AppTextStyle::instance().semiBoldLabel().font());
            // A label line of 18 fits the fixed height exactly, 24 + 10 + 18 + 20 = 72; a line of
            // 30 raises it to 84.
            return std::max(kTextIconTabHeight,
                            kIconSize + kIconTextGap + metrics.height() + 2 * kIconTextGap);
        }
    }
    return kTabHeight;
}

QSize AppTabBarView::sizeHint() const
{
    return {200, int(std::ceil(topPadding() + tabHeight()))};
}

QRectF AppTabBarView::tabRect(int index) const
{
    const qsizetype count = m_params.tabs.size();
    if (count == 0 || index < 0 || index >= count)
        return {};
    // Kept fractional so that the tabs fill the bar without a leftover strip: 200 over 3 tabs
    // gives about 66.67 each.
    const double width = double(this->width()) / count;
    return {index * width, topPadding(), width, height() - topPadding()};
}

int AppTabBarView::tabAt(const QPoint &pos) const
{
    // QRectF counts its edges as inside, so a point on a shared border goes to the left tab: with
    // two tabs in 200, x = 100 gives 0. The padding above the tabs gives -1.
    for (int i = 0; i < m_params.tabs.size(); ++i) {
        if (tabRect(i).contains(pos))
            return i;
    }
    return -1;
}

void AppTabBarView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Without a controller the first tab is drawn as selected and taps change nothing.
    const int selected = m_params.controller ? m_params.controller->index() : 0;
    const QColor shade = AppTheme::active()->dynamicPrimaryColorDark();
    for (int i = 0; i < m_params.tabs.size(); ++i) {
        const QRectF box = tabRect(i);
        if (i == m_pressed || i == m_hovered) {
            QColor overlay = shade;
            // The press shade wins on a tab that is both hovered and pressed.
            overlay.setAlphaF(i == m_pressed ? 0.24 : 0.12);
            painter.fillRect(box, overlay);
        }
        AppTextStyleData style = AppTextStyle::instance().semiBoldLabel();
        if (i != selected)
            style.weight = 400;
        painter.setFont(style.font());
        const QColor colour = i == selected ? m_params.labelColor : m_params.unselectedLabelColor;
        painter.setPen(colour);
        // value() returns a default icon past the end of a short list, where at() would be out of
        // range.
        const AppIcon icon = m_params.icons.value(i);
        const QString &text = m_params.tabs.at(i);
        if (icon.isNull()) {
            painter.drawText(box, Qt::AlignCenter, text);
        } else if (text.isEmpty()) {
            icon.paint(painter,
                       QRectF(box.center() - QPointF(kIconSize / 2, kIconSize / 2),
                              QSizeF(kIconSize, kIconSize)),
                       colour);
        } else {
            const double lineHeight = painter.fontMetrics().height();
            // Centres icon, gap and line as one block: in a box 72 high with a line of 18, (72 -
            // 24 - 10 - 18) / 2 leaves 10 above the icon.
            const double top =
                box.top() + (box.height() - kIconSize - kIconTextGap - lineHeight) / 2;
            icon.paint(painter,
                       QRectF(box.center().x() - kIconSize / 2, top, kIconSize, kIconSize),
                       colour);
            painter.drawText(
                QRectF(box.left(), top + kIconSize + kIconTextGap, box.width(), lineHeight),
                Qt::AlignHCenter | Qt::AlignTop,
                text);
        }
        if (i == selected) {
            const QRectF line(box.left(),
                              box.bottom() - m_params.indicatorWeight,
                              box.width(),
                              m_params.indicatorWeight);
            painter.fillRect(line, m_params.indicatorColor);
        }
    }
}

void AppTabBarView::mouseMoveEvent(QMouseEvent *event)
{
    const int hovered = tabAt(event->position().toPoint());
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void AppTabBarView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = tabAt(event->position().toPoint());
    update();
}

void AppTabBarView::mouseReleaseEvent(QMouseEvent *event)
{
    const int released = tabAt(event->position().toPoint());
    // Read and cleared in one step, so the press shade goes away even when the release does not
    // count as a tap.
    const int pressed = std::exchange(m_pressed, -1);
    update();
    // Press and release must be on the same tab, so dragging off it cancels the tap. The check
    // against 0 keeps two misses, both -1, from matching.
    if (event->button() == Qt::LeftButton && released >= 0 && released == pressed &&
        m_params.controller)
        m_params.controller->animateTo(released);
}

void AppTabBarView::leaveEvent(QEvent *)
{
    m_hovered = -1;
    update();
}
