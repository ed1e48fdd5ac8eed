/*
 * Builds a dialog card from its parameters: an optional title, a scrolling message and a row with
 * one or two buttons. The widget is larger than the card by a fixed margin on each side, in which
 * the shadow is painted. Which buttons appear and how the confirm button looks is settled once in
 * the constructor. Later theme changes arrive through applyTheme, which recolours the message and
 * repaints the card.
 */
#include "app_dialog_view.h"

#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/container/app_shadow_painter.h"
#include "style_kit/app/components/scroll_view/app_growing_scroll_view.h"
#include "style_kit/app/components/text/app_rich_text.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// Space kept free around the card for its shadow. The layout margins and cardRect both use it and
// have to agree, or the content would shift against the card.
constexpr int kShadowRoom = 10;
constexpr double kRadius = 10;
constexpr double kElevation = 4;

AppElevatedButton *
confirmFor(AppDialogType type, const QString &text, std::function<void()> onPressed)
{
    // The basic and information types share the primary button below. Each path moves onPressed
    // just once, since the other cases return first.
    switch (type) {
    case AppDialogType::warning:
        return AppElevatedButton::warning(text, std::move(onPressed));
    case AppDialogType::error:
        return AppElevatedButton::error(text, std::move(onPressed));
    case AppDialogType::basic:
    case AppDialogType::information:
        break;
    }
    return AppElevatedButton::primary(text, std::move(onPressed));
}

} // namespace

AppDialogView::AppDialogView(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("appDialogView"));
    const AppSpacer &spacer = AppSpacer::instance();
    const int padding = qRound(spacer.standard());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(
        kShadowRoom + padding, kShadowRoom + padding, kShadowRoom + padding, kShadowRoom + padding);
    column->setSpacing(0);

    // Without a title the gap below it is left out too.
    if (m_params.title) {
        auto *title = new AppText(*m_params.title);
        title->setObjectName(QStringLiteral("appDialogTitle"));
        title->setTextStyle(AppTextStyle::instance().sectionHeader());
        title->setFontWeight(600);
        title->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        column->addWidget(title);
        column->addItem(spacer.vHsm());
    }

    m_message = new AppRichText(
        m_params.message, AppTextStyle::instance().label(), AppTheme::active()->dynamicTextBlack());
    m_message->setObjectName(QStringLiteral("appDialogMessage"));
    // The message grows the dialog up to the window's height, then scrolls
    // between the title and the buttons, which stay in view.
    auto *body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(m_message);
    // Keeps a short message at the top when the body is taller than the text.
    bodyColumn->addStretch(1);
    auto *scroll = new AppGrowingScrollView(body);
    scroll->setObjectName(QStringLiteral("appDialogMessageScroll"));
    // This is the only stretch in the column, so spare height goes to the message and not to the
    // title or buttons.
    column->addWidget(scroll, 1);
    column->addItem(spacer.vHsm());

    auto *actions = new QHBoxLayout;
    actions->setSpacing(0);
    // The callback decides whether there is a cancel button: text without a callback shows none,
    // and a callback without text gives a button with an empty label.
    if (m_params.cancelCallback) {
        m_cancel = AppElevatedButton::outlinedPrimary(m_params.cancelText.value_or(QString()),
                                                      m_params.cancelCallback);
        m_cancel->setObjectName(QStringLiteral("appDialogCancelButton"));
        actions->addWidget(m_cancel, 1);
        actions->addItem(spacer.vWsm());
    }
    m_confirm = confirmFor(m_params.type, m_params.confirmText, m_params.confirmCallback);
    m_confirm->setObjectName(QStringLiteral("appDialogConfirmButton"));
    actions->addWidget(m_confirm, 1);
    column->addLayout(actions);

    connect(AppTheme::active(), &AppTheme::changed, this, &AppDialogView::applyTheme);
}

QRect AppDialogView::cardRect() const
{
    // A widget of 300 by 200 gives a card of 280 by 180 at (10, 10).
    return rect().marginsRemoved({kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom});
}

// The message was given its colour when it was built, so it has to be handed the new one. The card
// colour is read in paintEvent, so a repaint is enough there.
void AppDialogView::applyTheme()
{
    m_message->setColor(AppTheme::active()->dynamicTextBlack());
    update();
}

void AppDialogView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    AppShadowPainter::paintCard(painter,
                                cardRect(),
                                kRadius,
                                AppShadowPainter::elevation(kElevation),
                                AppTheme::active()->dynamicCardBgColor());
}
