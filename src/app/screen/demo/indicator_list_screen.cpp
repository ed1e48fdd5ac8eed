#include "indicator_list_screen.h"

#include "style_kit/app/components/button/app_icon_button.h"
#include "style_kit/app/components/indicator/app_dot_indicator_view.h"
#include "style_kit/app/components/indicator/pin_code_indicator.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/dimensions/app_spacer.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

IndicatorListScreen::IndicatorListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
    , m_pin(new PinCodeIndicator(pinLength, 0))
{
    setObjectName(QStringLiteral("indicatorListScreen"));
    setUnfocusOnBackgroundTap(true);

    // The badge has no setter: each change puts a new one in this slot.
    auto *dotHolder = new QWidget;
    m_dotSlot = new QVBoxLayout(dotHolder);
    m_dotSlot->setContentsMargins(0, 0, 0, 0);
    addWidget(indicatorItemView(
        [this] {
            --m_dotCount;
            refresh();
        },
        [this] {
            ++m_dotCount;
            refresh();
        },
        dotHolder,
        QStringLiteral("Dot Indicator"),
        QStringLiteral("dot")));
    addDivider();
    addWidget(indicatorItemView(
        [this] {
            if (m_pinFilled > 0) {
                --m_pinFilled;
                refresh();
            }
        },
        [this] {
            // Within 0 to the number of dots, whatever the taps.
            if (m_pinFilled < pinLength) {
                ++m_pinFilled;
                refresh();
            }
        },
        m_pin,
        QStringLiteral("Pin Code Indicator"),
        QStringLiteral("pin")));
    finishColumn();
    refresh();
}

QWidget *IndicatorListScreen::indicatorItemView(std::function<void()> onDecrease,
                                                std::function<void()> onIncrease,
                                                QWidget *indicator,
                                                const QString &title,
                                                const QString &name)
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(AppSpacer::instance().md()));
    column->addWidget(AppText::b1(title, std::nullopt, 700));
    column->addWidget(indicator, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(int(AppSpacer::instance().md()));
    buttons->addStretch(1);
    AppIconButton *minus = AppIconButton::primaryBorder(
        AppIcon::fromAsset(QStringLiteral("assets/icons/exposure_neg_1.svg")),
        std::move(onDecrease));
    minus->setObjectName(name + QStringLiteral("DecreaseButton"));
    AppIconButton *plus = AppIconButton::primaryBorder(
        AppIcon::fromAsset(QStringLiteral("assets/icons/exposure_plus_1.svg")),
        std::move(onIncrease));
    plus->setObjectName(name + QStringLiteral("IncreaseButton"));
    buttons->addWidget(minus);
    buttons->addWidget(plus);
    buttons->addStretch(1);
    column->addLayout(buttons);
    return section;
}

void IndicatorListScreen::refresh()
{
    if (!m_dot || m_dot->count() != m_dotCount) {
        delete m_dot;
        m_dot = new AppDotIndicatorView(m_dotCount);
        m_dot->setObjectName(QStringLiteral("dotIndicator"));
        m_dotSlot->addWidget(m_dot, 0, Qt::AlignHCenter);
    }
    m_pin->setObjectName(QStringLiteral("pinCodeIndicator"));
    m_pin->setFilledCount(m_pinFilled);
}
