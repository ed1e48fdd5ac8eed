/*
 * Shows the app's message dialogs: a card with scrolling content over one confirm button, plus
 * prepared variants with a heading, a picture and a text. Each show method fills a
 * TPopupView::Params, builds the view and awaits the modal layer, so its task ends when the
 * dialog's does. The view gives onConfirm to its button and does not close itself; closing is up
 * to that callback. A view has no parent until the layer takes it, so where no layer is found it
 * is deleted on the spot.
 */
#include "t_popup.h"

#include "app/components/shared/external_url_opener.h"
#include "app/components/shared/modal_layer.h"
#include "app/widgets/message_label.h"
#include "app/widgets/slim_scroll_bar.h"
#include "app/widgets/text_style.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/container/app_shadow_painter.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/scroll_view/app_growing_scroll_view.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/config/app_environment.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcPopup, "talvyn.components.popup")

namespace {

// Border left around the card for its shadow, and added to both the width and the greatest height
// of the view: a card of 425 needs a widget of 445.
constexpr int kShadowRoom = 10;
constexpr double kRadius = 10;
constexpr int kPadding = 32;
// Greatest height of the card itself, shadow room not counted; the view may reach 500 + 2 * 10 =
// 520.
constexpr int kMaxHeight = 500;

QString tr(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// A column centred on both axes: the body of the prepared popups.
QWidget *centredColumn(QList<QWidget *> items, QList<int> gapsAfter)
{
    // The items are handed over: the layout makes them children of this column, which then deletes
    // them along with itself.
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Texts take the column's width (so they wrap to their full height);
        // other items keep their own size, centred.
        const bool text = qobject_cast<QLabel *>(items.at(i)) != nullptr;
        layout->addWidget(items.at(i), 0, text ? Qt::Alignment() : Qt::AlignHCenter);
        // value() returns 0 past the end of the list, so gapsAfter may be shorter than items; a
        // gap of 0 adds no spacing item.
        if (gapsAfter.value(i) > 0)
            layout->addSpacing(gapsAfter.value(i));
    }
    return column;
}

// The body of the prepared popups: a heading, the sorry picture and a text,
// centred, sm apart (and sm after the text when asked).
struct SorryTexts
{
    QString name; // prefix of the object names
    QString titleKey;
    double titleSize;
    QString textKey;
    double textSize;
    bool gapAfterText;
    // When set, it is shown as it stands and textKey is not looked up; the title still comes from
    // titleKey.
    QString text; // shown in place of textKey's text when not empty
};

QWidget *sorryContent(const SorryTexts &texts)
{
    // The spacer works in fractions while layouts take whole pixels, so it is rounded once and the
    // same value serves every gap.
    const int sm = qRound(AppSpacer::instance().sm());
    auto *heading = new TtextHeading(
        tr(texts.titleKey), texts.titleSize, 500, Qt::AlignHCenter, QColor(Qt::black));
    heading->setObjectName(texts.name + QStringLiteral("Title"));
    heading->setWordWrap(true);
    auto *image = new AppAssetImage(TPopup::kSorryImage, 173.82, 146.81, AppBoxFit::contain);
    image->setObjectName(QStringLiteral("tPopupImage"));
    // The server's own words may hold a token longer than a line: it breaks.
    auto *text = new MessageLabel(texts.text.isEmpty() ? tr(texts.textKey) : texts.text);
    TextStyle{FontFamily::mulish, texts.textSize, 400, QColor(AppColors::dimGrey)}.applyTo(text);
    text->setObjectName(texts.name + QStringLiteral("Text"));
    // Gaps after the heading, the picture and the text, in that order; the last is 0 unless the
    // caller asked for room between the text and whatever follows.
    return centredColumn({heading, image, text}, {sm, sm, texts.gapAfterText ? sm : 0});
}

} // namespace

TPopupView::TPopupView(Params params, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tPopupView"));
    // The card is maxWidth wide (padding included): the button row takes
    // the whole width it is given.
    setFixedWidth(qRound(params.maxWidth) + 2 * kShadowRoom);
    // Only an upper bound: a short message keeps a low card, and a long one stops here and
    // scrolls.
    setMaximumHeight(kMaxHeight + 2 * kShadowRoom);

    auto *column = new QVBoxLayout(this);
    const int inset = kShadowRoom + kPadding;
    // Shadow room plus padding, 10 + 32 = 42 from the widget's edge on each side. A maxWidth of
    // 425 therefore leaves 425 - 64 = 361 for the content and the button row.
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(0);
    // The content grows the card up to its greatest height (or the
    // window's), then scrolls above the button, which stays in view.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("tPopupContent"));
    auto *items = new QVBoxLayout(content);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);
    // Adding the items makes them children of the content widget, so from here on they live and
    // die with the view.
    for (QWidget *item : std::as_const(params.content))
        items->addWidget(item);
    // Absorbs spare height below the last item, which would otherwise be shared out among the
    // items.
    items->addStretch(1);
    auto *scroll = new AppGrowingScrollView(content);
    scroll->setObjectName(QStringLiteral("tPopupScroll"));
    makeSlimScrollBar(scroll->verticalScrollBar(), 6);
    // The only stretching entry of the column: height gained or lost goes to the scroll area,
    // while the button row keeps its own.
    column->addWidget(scroll, 1);
    column->addItem(AppSpacer::instance().vHsm());

    const AppSpacer &spacer = AppSpacer::instance();
    AppElevatedButton::Options options;
    options.backgroundColor = QColor(AppColors::primary);
    options.textColor = Qt::white;
    options.textStyle = AppTextStyle::instance().label().withSize(14);
    options.textStyle->family = FontFamily::poppins;
    options.padding = QMarginsF(spacer.md(), spacer.standard(), spacer.md(), spacer.standard());
    options.shrinkWrap = true;
    m_confirm = new AppElevatedButton(params.confirmText, params.onConfirm, options);
    m_confirm->setObjectName(QStringLiteral("tPopupConfirmButton"));

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // Without an alignment the button sits at the right, set in by the xl space. Qt::AlignRight
    // gives that same row, Qt::AlignLeft puts the stretch after the button, and a centred button
    // gets a stretch on both sides and no xl space, which would push it off centre.
    if (!params.actionsAlignment) {
        row->addStretch(1);
        row->addWidget(m_confirm);
        row->addSpacing(qRound(spacer.xl()));
    } else {
        // Drops the vertical part of the flags, so Qt::AlignCenter arrives here as
        // Qt::AlignHCenter.
        const Qt::Alignment align = *params.actionsAlignment & Qt::AlignHorizontal_Mask;
        if (align != Qt::AlignLeft)
            row->addStretch(1);
        row->addWidget(m_confirm);
        if (align != Qt::AlignRight)
            row->addStretch(1);
        if (align != Qt::AlignHCenter && align != Qt::AlignCenter)
            row->addSpacing(qRound(spacer.xl()));
    }
    column->addLayout(row);
}

QRect TPopupView::cardRect() const
{
    return rect().marginsRemoved({kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom});
}

void TPopupView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    AppShadowPainter::paintCard(
        painter, cardRect(), kRadius, AppShadowPainter::elevation(4), Qt::white);
}

TPopup &TPopup::instance()
{
    static TPopup popup;
    return popup;
}

// Takes over the view in every case. The result is whatever the dialog was closed with, or an
// invalid QVariant when there is no layer to show it on, in which case the view and its content
// are deleted.
QCoro::Task<QVariant> TPopup::showBasicDialog(QWidget *context, QWidget *view)
{
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer) {
        qCWarning(lcPopup, "no modal layer for the popup");
        delete view;
        co_return QVariant();
    }
    co_return co_await layer->showDialog(view);
}

// The content widgets pass to the view. Nothing here closes the popup on confirm, so an onConfirm
// that should end it has to do so itself.
QCoro::Task<> TPopup::sCustom(QList<QWidget *> content,
                              std::function<void()> onConfirm,
                              QString confirmText,
                              QWidget *context,
                              double maxWidth,
                              std::optional<Qt::Alignment> actionsAlignment)
{
    TPopupView::Params params;
    params.confirmText = confirmText;
    params.onConfirm = std::move(onConfirm);
    params.content = std::move(content);
    params.maxWidth = maxWidth;
    params.actionsAlignment = actionsAlignment;
    co_await showBasicDialog(context, new TPopupView(std::move(params)));
}

QCoro::Task<> TPopup::globalError(QWidget *context)
{
    // Not a coroutine: it passes on the other method's task. The empty message selects the
    // standard outage title and text.
    return globalErrorSaying(context, QString());
}

QCoro::Task<> TPopup::globalErrorSaying(QWidget *context, QString message)
{
    // A message is the server's reason for refusing: not told as an outage.
    QWidget *content =
        sorryContent({QStringLiteral("globalError"),
                      message.isEmpty() ? QStringLiteral("global_error.internal_server_error_title")
                                        : QStringLiteral("refusal.title"),
                      26,
                      QStringLiteral("global_error.internal_server_error"),
                      16,
                      true,
                      message});

    // The button closes this popup and nothing else: the page under it stays,
    // whether or not a page lies below that one.
    auto self = std::make_shared<QPointer<QWidget>>();
    TPopupView::Params params;
    params.confirmText = tr(QStringLiteral("ok"));
    // The callback has to exist before the view, because the view's constructor takes it. It
    // therefore captures a shared slot that is filled once the view is built; the slot is a
    // QPointer, so a press after the view is gone finds null and does nothing.
    params.onConfirm = [self] {
        if (*self)
            ModalLayer::closeDialogOf(*self);
    };
    params.content = {content};
    params.maxWidth = 425;
    auto *view = new TPopupView(std::move(params));
    view->setObjectName(QStringLiteral("globalErrorPopup"));
    *self = view;
    // It tells an outcome: only its button closes it, Escape too.
    ModalLayer::setCloseAction(view->confirmButton());
    // Repeats the lookup of showBasicDialog instead of calling it, because that method shows a
    // view without ModalOptions and the outcome flag is needed here.
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer) {
        qCWarning(lcPopup, "no modal layer for the popup");
        delete view;
        co_return;
    }
    ModalOptions options;
    options.outcome = true;
    co_await layer->showDialog(view, options);
}

QCoro::Task<> TPopup::appNotAccessible(QWidget *context)
{
    QWidget *content = sorryContent({QStringLiteral("appNotAccessible"),
                                     QStringLiteral("login_screen.errors.app_not_accessible_title"),
                                     18,
                                     QStringLiteral("login_screen.errors.app_not_accessible"),
                                     15,
                                     false,
                                     QString()});

    TPopupView::Params params;
    params.confirmText = tr(QStringLiteral("download"));
    // Leaves the popup open: it only tries to open the download page. The address is read at each
    // press, not when the popup is built.
    params.onConfirm = [] {
        const QString address = AppEnvironment::instance().talvynConnectDownloadUrl();
        const QUrl url(address);
        // canOpen is asked first, and open runs only if it agrees; a refusal by either one ends in
        // the same debug message.
        if (!ExternalUrlOpener::canOpen(url) || !ExternalUrlOpener::open(url))
            qCDebug(lcPopup).noquote() << "Could not launch " + address;
    };
    params.content = {content};
    params.maxWidth = 500;
    // Centres the button under the centred text; left unset, it would sit at the right.
    params.actionsAlignment = Qt::AlignHCenter;
    auto *view = new TPopupView(std::move(params));
    view->setObjectName(QStringLiteral("appNotAccessiblePopup"));
    co_await showBasicDialog(context, view);
}
