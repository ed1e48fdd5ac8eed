/*
 * Builds a white card with a cross, a scrolling body and a button, and paints its shadow inside
 * the widget's own margins. Both ways out meet in two private methods that share m_pressed: the
 * first press sets it and later ones return at once. The flag is not reset, so one popup serves
 * one showing. Closing goes through ModalLayer, and the callback runs only after that, from a copy
 * that does not depend on the popup.
 */
#include "popup_confirm.h"

#include "app/components/shared/modal_layer.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/slim_scroll_bar.h"
#include "app/widgets/ttext_body.h"
#include "style_kit/app/components/container/app_shadow_painter.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/app/components/scroll_view/app_growing_scroll_view.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Room on every side of the card for its shadow, since a widget cannot paint outside its own
// rectangle. The widget is therefore 500 + 2 * 16 = 532 wide for a card of 500.
constexpr int kShadowRoom = 16;
constexpr double kRadius = 12;

// The icon on a filled circle, 10 of room around it.
class IconBadge : public QWidget
{
public:
    IconBadge(IconLook icon, QColor background)
        : m_icon(std::move(icon))
        , m_background(background)
    {
        setObjectName(QStringLiteral("popupConfirmIconBadge"));
        // With the default icon of 30 this gives a circle 50 across; the same 10 is the icon's
        // offset in paintEvent, so the two have to change together.
        const int side = m_icon.size + 2 * 10;
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        painter.drawEllipse(QRectF(rect()));
        // Asked for at the screen's pixel ratio and drawn into a rectangle in logical units, so
        // the icon keeps its size on a dense screen.
        const QPixmap pixmap = m_icon.pixmap(devicePixelRatioF(), m_icon.color);
        painter.drawPixmap(QRect(10, 10, m_icon.size, m_icon.size), pixmap);
    }

private:
    IconLook m_icon;
    QColor m_background;
};

} // namespace

IconLook PopupConfirm::defaultIcon()
{
    return IconLook{
        sharedIcon(QStringLiteral(":/assets/icons/support_agent.svg")), 30, QColor(Qt::black)};
}

PopupConfirm::PopupConfirm(const QString &title,
                           QList<QWidget *> children,
                           std::optional<IconLook> icon,
                           std::optional<QColor> iconBackgroundColor,
                           std::function<void()> onPressed,
                           const QString &buttonText,
                           QWidget *parent)
    : QWidget(parent)
    , m_icon(icon.value_or(defaultIcon()))
    , m_iconBackground(iconBackgroundColor.value_or(kDefaultIconBackground))
    , m_onPressed(std::move(onPressed))
{
    setObjectName(QStringLiteral("popupConfirm"));
    setFixedWidth(kWidth + 2 * kShadowRoom);

    auto *outer = new QVBoxLayout(this);
    // Counted from the widget's edge, shadow room included: 16 + 26 = 42 puts the cross 26 inside
    // the card at the top and right. Left and bottom end at the card's edge, because the body and
    // the foot bring their own insets.
    outer->setContentsMargins(kShadowRoom, kShadowRoom + 26, kShadowRoom + 26, kShadowRoom);
    outer->setSpacing(0);

    m_close = new CloseIconButton(22, QColor::fromRgba(AppColors::black87), this);
    m_close->setObjectName(QStringLiteral("popupConfirmCloseButton"));
    m_close->setCursor(Qt::PointingHandCursor);
    connect(m_close, &QAbstractButton::clicked, this, &PopupConfirm::closeFromCross);
    outer->addWidget(m_close, 0, Qt::AlignRight);

    // The badge, the title and the content grow the popup up to the
    // window's height, then scroll; the cross and the button stay in view.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("popupConfirmBody"));
    auto *body = new QVBoxLayout(content);
    // The outer layout already leaves 26 on the right, so 14 makes 40, the same as on the left,
    // and 500 - 80 = 420 remains for the content. The foot repeats both numbers to line the button
    // up with the text.
    body->setContentsMargins(40, 0, 14, 0);
    body->setSpacing(0);
    body->addWidget(new IconBadge(m_icon, m_iconBackground), 0, Qt::AlignLeft);
    body->addSpacing(16);
    auto *heading = new TtextBody(title, 18, 600, Qt::AlignLeft, QColor(Qt::black));
    heading->setObjectName(QStringLiteral("popupConfirmTitle"));
    heading->setWordWrap(true);
    body->addWidget(heading);
    body->addSpacing(8);
    for (QWidget *child : children)
        body->addWidget(child);
    // Takes any spare height, so that the items stay together at the top instead of spreading out.
    body->addStretch(1);
    m_scroll = new AppGrowingScrollView(content);
    m_scroll->setObjectName(QStringLiteral("popupConfirmScroll"));
    makeSlimScrollBar(m_scroll->verticalScrollBar(), 6);
    outer->addWidget(m_scroll, 1);
    outer->addSpacing(24);

    ButtonParams params;
    params.label = buttonText;
    params.size = ButtonSize::medium;
    params.type = ButtonType::primary;
    params.radiusType = BorderRadiusType::small;
    params.fontWeight = 400;
    params.alignment = Qt::AlignCenter;
    params.mainAxisSize = MainAxisSize::max;
    params.onPressed = [this] { closeThenCallBack(); };
    m_button = new Button(params, this);
    m_button->setObjectName(QStringLiteral("popupConfirmButton"));
    auto *foot = new QVBoxLayout;
    foot->setContentsMargins(40, 0, 14, 40);
    foot->addWidget(m_button);
    outer->addLayout(foot);
}

void PopupConfirm::closeThenCallBack()
{
    if (std::exchange(m_pressed, true))
        return;
    // Taken first: closing hands the popup to deleteLater.
    const std::function<void()> onPressed = m_onPressed;
    ModalLayer::closeDialogOf(this);
    // Callers with nothing to do after closing pass an empty function, and calling an empty
    // std::function would throw.
    if (onPressed)
        onPressed();
}

void PopupConfirm::closeFromCross()
{
    // Read at the press and not at construction, so a caller can set it on a finished popup.
    if (!m_closeOnlyCloses) {
        closeThenCallBack();
        return;
    }
    if (std::exchange(m_pressed, true))
        return;
    ModalLayer::closeDialogOf(this);
}

QRect PopupConfirm::cardRect() const
{
    return rect().marginsRemoved({kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom});
}

void PopupConfirm::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    AppShadowPainter::paintCard(
        painter, cardRect(), kRadius, AppShadowPainter::elevation(8), Qt::white);
}
