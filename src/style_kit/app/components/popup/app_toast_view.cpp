/*
 * Lays out a toast as a row of text, gap and icon box, and paints a rounded card with a shadow
 * behind them. The row's margins and cardRect set aside the same band for the shadow, so the
 * children stay inside the painted card. The icon box keeps a pointer to the toast and asks it for
 * the icon and its colour at each paint, so neither is stored twice.
 */
#include "app_toast_view.h"

#include "style_kit/app/components/container/app_shadow_painter.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "style_kit/system/variables/var_style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kShadowRoom = AppToastView::kShadowRoom;
constexpr double kRadius = 8;

class ToastIcon : public QWidget
{
public:
    explicit ToastIcon(const AppToastView *toast)
        : m_toast(toast)
    {
        setFixedSize(AppToastView::kIconSize, AppToastView::kIconSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The box keeps its fixed size without an icon, so the text is centred in the same width
        // either way.
        if (m_toast->icon().isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_toast->icon().paint(painter, rect(), m_toast->resolvedIconColor());
    }

private:
    const AppToastView *m_toast;
};

} // namespace

AppToastView::AppToastView(const QString &text,
                           AppIcon icon,
                           std::optional<QColor> iconColor,
                           QWidget *parent)
    : QWidget(parent)
    , m_icon(std::move(icon))
    , m_iconColor(iconColor)
{
    setObjectName(QStringLiteral("appToastView"));
    const AppSpacer &spacer = AppSpacer::instance();
    const int sm = qRound(spacer.sm());
    auto *row = new QHBoxLayout(this);
    // The card's padding is added to the shadow's band: an sm of 8 would give 12 + 8 = 20 a side,
    // 12 of them outside the card.
    row->setContentsMargins(kShadowRoom + sm, kShadowRoom + sm, kShadowRoom + sm, kShadowRoom + sm);
    row->setSpacing(0);
    m_text = AppText::paragraph(text, Qt::AlignHCenter);
    m_text->setObjectName(QStringLiteral("appToastText"));
    row->addWidget(m_text, 1);
    row->addItem(spacer.vWxs());
    m_iconBox = new ToastIcon(this);
    m_iconBox->setObjectName(QStringLiteral("appToastIcon"));
    row->addWidget(m_iconBox);
}

QString AppToastView::text() const
{
    return m_text->text();
}

QColor AppToastView::resolvedIconColor() const
{
    // The theme is asked at each call, so an icon without a colour of its own follows a theme
    // switch at the next paint.
    return m_iconColor.value_or(AppTheme::active()->dynamicTextBlack());
}

QRect AppToastView::cardRect() const
{
    // A toast 200 wide has a card from x = 12 to x = 188.
    return rect().marginsRemoved({kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom});
}

void AppToastView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    AppShadowPainter::paintCard(painter,
                                cardRect(),
                                kRadius,
                                kBoxShadowSpread,
                                AppTheme::active()->dynamicScaffoldBgColor());
}
