/*
 * Shows a failed load in one of three forms: a panel in place of the rows, the session-expired
 * popup, or a retry popup for pages without a table. The panel creates its labels and button once,
 * on the first call that needs them, and a later failure only replaces the text. The two static
 * functions use no panel: offerRetry() hands an expired session to tell() and otherwise builds its
 * own card on the context's ModalLayer.
 */
#include "load_failure_panel.h"

#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/closable_card.h"
#include "app/components/shared/modal_layer.h"
#include "app/widgets/button.h"
#include "app/widgets/text_style.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QLabel>
#include <QVBoxLayout>

LoadFailurePanel::LoadFailurePanel(const QString &name, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
{
    setObjectName(name);
    setMinimumHeight(240);
}

void LoadFailurePanel::build()
{
    // m_text doubles as the built flag, so setFailure(), retryButton() and showEvent() may call
    // this in any order without adding a second layout.
    if (m_text)
        return;
    const QString &name = m_name;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(0);
    column->addStretch(1);

    auto *icon = new QLabel;
    // The server-error popup's sign, in its red.
    icon->setPixmap(sharedTintedIcon(QStringLiteral(":/assets/icons/error.svg"),
                                     40,
                                     QColor(AppColors::standardRed))
                        .pixmap(40, 40));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addSpacing(12);

    auto *title = new QLabel(AppCopy::instance().tr(QStringLiteral("load_failed.title")));
    title->setObjectName(name + QStringLiteral("Title"));
    title->setTextFormat(Qt::PlainText);
    TextStyle{FontFamily::poppins, 16, 600, QColor(AppColors::darkText)}.applyTo(title);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addSpacing(6);

    m_text = new QLabel;
    m_text->setObjectName(name + QStringLiteral("Text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignHCenter);
    m_text->setMaximumWidth(520);
    TextStyle{FontFamily::mulish, 14, 400, QColor(AppColors::secondaryText)}.applyTo(m_text);
    // Centred by stretches, not by the layout's alignment: an aligned item
    // gets its one-line hint and cuts the wrapped lines below it.
    m_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *textRow = new QHBoxLayout;
    // The label's stretch of 1 gives it the width first, up to its limit of 520; what remains goes
    // to the two zero stretches and centres it.
    textRow->addStretch(0);
    textRow->addWidget(m_text, 1);
    textRow->addStretch(0);
    column->addLayout(textRow);
    column->addSpacing(16);

    QPointer<LoadFailurePanel> self(this);
    ButtonParams retry;
    retry.label = AppCopy::instance().tr(QStringLiteral("load_failed.retry"));
    retry.type = ButtonType::primary;
    retry.size = ButtonSize::medium;
    retry.fontSize = 14;
    retry.height = 40;
    retry.mainAxisSize = MainAxisSize::min;
    // m_retry is read at the press, so setOnRetry() works before or after the build; with none set
    // the button does nothing.
    retry.onPressed = [self] {
        if (self && self->m_retry)
            self->m_retry();
    };
    auto *button = new Button(retry);
    button->setObjectName(name + QStringLiteral("Retry"));
    m_retryButton = button;
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Made while shown: the layout would show the parts only on the next turn.
    if (isVisible()) {
        // Labels placed through the nested row layout are still direct children of the panel, so
        // this reaches them too.
        for (QWidget *part : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            part->show();
    }
}

void LoadFailurePanel::setFailure(const LoadFailure &failure)
{
    build();
    m_text->setText(failure.text());
}

QString LoadFailurePanel::text() const
{
    // Unlike retryButton(), this builds nothing: the text is empty until the first build, and
    // stays so until setFailure() is called.
    return m_text ? m_text->text() : QString();
}

QAbstractButton *LoadFailurePanel::retryButton() const
{
    // Builds the parts even on a panel never shown, so the button returned is not null.
    const_cast<LoadFailurePanel *>(this)->build();
    return m_retryButton;
}

void LoadFailurePanel::showEvent(QShowEvent *event)
{
    // Qt has already marked the panel visible and shown its existing children here, so build()
    // must show the new ones itself.
    build();
    QWidget::showEvent(event);
}

void LoadFailurePanel::tell(QWidget *context, const LoadFailure &failure)
{
    if (!failure.sessionExpired() || !context)
        return;
    // One ended session, one popup: loads that overlapped ask once.
    if (context->window()->findChild<QWidget *>(QStringLiteral("unauthorizedPopup")))
        return;
    // Only the status code is passed on: it is 401 here, since sessionExpired() accepts nothing
    // else.
    HttpResponse response;
    response.statusCode = failure.why.statusCode;
    // The popup's own button signs out; nothing waits for it here.
    ApiResponseHandler::instance().handleResponse<bool>(QPointer<QWidget>(context), response);
}

void LoadFailurePanel::offerRetry(QWidget *context,
                                  const LoadFailure &failure,
                                  const QString &name,
                                  const QString &title,
                                  std::function<void()> retry)
{
    if (failure.sessionExpired()) {
        tell(context, failure);
        return;
    }
    ModalLayer *layer = context ? ModalLayer::of(context) : nullptr;
    // Without a layer above the context there is nowhere to show the popup, so retry is dropped
    // and never runs.
    if (!layer)
        return;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *heading = new QLabel(title);
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    TextStyle{FontFamily::poppins, 18, 600, QColor(AppColors::darkText)}.applyTo(heading);
    column->addWidget(heading);
    column->addSpacing(12);
    auto *text = new QLabel(failure.text());
    text->setObjectName(name + QStringLiteral("Text"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    TextStyle{FontFamily::mulish, 14, 400, QColor(AppColors::secondaryText)}.applyTo(text);
    column->addWidget(text);
    column->addSpacing(24);
    QWidget *card = closableCard(content, 460, QMargins(32, 32, 32, 32), name);
    ButtonParams again;
    again.label = AppCopy::instance().tr(QStringLiteral("load_failed.retry"));
    again.type = ButtonType::primary;
    again.size = ButtonSize::expanded;
    again.height = 48;
    again.mainAxisSize = MainAxisSize::max;
    again.onPressed = [card, retry = std::move(retry)] {
        // Closing may delete this function with its card: keep what runs next.
        const std::function<void()> next = retry;
        // The popup closes before the retry starts, so a retry that fails again can open a fresh
        // one without stacking it on this one.
        ModalLayer::closeDialogOf(card);
        if (next)
            next();
    };
    auto *button = new Button(again);
    button->setObjectName(name + QStringLiteral("Retry"));
    column->addWidget(button);
    // The layer becomes the card's parent and deletes it on closing. The returned task is not
    // awaited, since the button itself carries the retry.
    layer->showDialog(card);
}
