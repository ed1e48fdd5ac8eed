/*
 * Shows one linkable service in detail and runs the dialogs that connect or disconnect it. The
 * view model holds the data: fetchData() asks it for the app and then for one section after
 * another, and each changed() signal leads to rebuild(), which picks the page variant and renews
 * the parts whose data differ. The content widget is built once and moved between the frames that
 * applyVariant() creates. The connect button starts doConnect() or doDisconnect(), coroutines that
 * await modal dialogs and read the request's result from the view model's switchFailure(). Since
 * the page can be destroyed during an await, the coroutines test a guarded pointer before they
 * touch it again.
 */
#include "service_linked_management_detail_screen.h"

#include "app/components/global/app_bar_view.h"
#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/card/app_card.h"
#include "app/components/shared/consent_letter/consent_letter.h"
#include "app/components/shared/consent_letter/html_document_view.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/form/unsent_input.h"
#include "app/components/shared/image/network_image_view.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/load_failure.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/failure_popup.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/service_pages/service_linked_widgets.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/talert_notification.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "app/widgets/tinput_container.h"
#include "data/api/repository/eda_repository.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace ServiceLinkedWidgets;

namespace {

QString copyText(const QString &key)
{
    return AppCopy::instance().tr(key);
}

IconLook iconOf(const char *name, int size, QRgb colour)
{
    return IconLook{sharedIcon(ControlIcons::named(name).resourcePath()), size, QColor(colour)};
}

// The status and logo with the actions at the right. When the box is too
// narrow for one line (a small window with the sidebar open), the actions
// move to a line of their own below, right-aligned: the page never scrolls
// sideways and no button is cut.
class HeadRow : public QWidget
{
public:
    // actionRow has to be the layout of the actions widget: the row turns the direction of both
    // layouts, its own and that one. The lead takes the spare width, which keeps the actions at
    // the right edge.
    HeadRow(QWidget *lead, QWidget *actions, QBoxLayout *actionRow)
        : m_lead(lead)
        , m_actions(actions)
        , m_actionRow(actionRow)
        , m_box(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        m_box->setContentsMargins(0, 0, 0, 0);
        m_box->setSpacing(16);
        // The layout puts no size limits on the widget by itself; minimumSizeHint() answers for
        // the row instead.
        m_box->setSizeConstraint(QLayout::SetNoConstraint);
        m_box->addWidget(lead, 1);
        m_box->addWidget(actions, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Tells whether the actions stand below the lead. It does not tell whether the buttons are
    // also stacked one under the other.
    bool isWrapped() const { return m_box->direction() == QBoxLayout::TopToBottom; }
    // The width is the least the row can be squeezed to, not what its present direction needs.
    // With a lead of at least 200 and buttons of 150 and 134 it is 200, though the buttons side by
    // side take 300. A larger answer would force the page wider than its scroll area. The height
    // does follow the present direction.
    QSize minimumSizeHint() const override
    {
        // Stacked, the actions need no more than their widest button.
        int widest = 0;
        for (const QWidget *button : shownActions())
            widest = std::max(widest, button->sizeHint().width());
        const int width = std::max(m_lead->minimumSizeHint().width(), widest);
        return {width, m_box->minimumSize().height()};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        arrange();
    }
    // Hiding, showing or relabelling a button posts a layout request to this widget without
    // resizing it, so the directions are worked out here as well as in resizeEvent().
    bool event(QEvent *event) override
    {
        // A button's label comes with the detail, after the row's last resize.
        if (event->type() == QEvent::LayoutRequest)
            arrange();
        return QWidget::event(event);
    }

private:
    // Chooses both directions from the size hints and the present width. With a lead of 250,
    // spacing of 16 and actions of 300 one line needs 566: at a width of 600 all stands in one
    // line, at 500 the actions go below the lead, and at 280 the buttons are stacked too. The sums
    // do not depend on the present directions, so the result cannot flip back and forth.
    void arrange()
    {
        const int actions = actionsInARow();
        const int oneLine = m_lead->sizeHint().width() + m_box->spacing() + actions;
        const auto direction =
            oneLine <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // The buttons too go one under the other rather than cut their labels.
        const auto actionsDirection =
            actions <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Turning a layout posts a new layout request, which comes back here through event().
        // Acting on a real change alone ends that round.
        if (m_box->direction() != direction || m_actionRow->direction() != actionsDirection) {
            m_box->setDirection(direction);
            m_actionRow->setDirection(actionsDirection);
            // The row's height differs between the directions, so the layout around it has to ask
            // for the hints again.
            updateGeometry();
        }
    }

    // isHidden() asks whether a button was hidden itself. isVisible() would also be false while
    // the page is not on screen yet, and the row would then count no buttons.
    QList<QWidget *> shownActions() const
    {
        QList<QWidget *> shown;
        for (int i = 0; i < m_actionRow->count(); ++i) {
            QWidget *button = m_actionRow->itemAt(i)->widget();
            if (button && !button->isHidden())
                shown << button;
        }
        return shown;
    }
    // The buttons' width side by side, whatever their direction now.
    int actionsInARow() const
    {
        const QList<QWidget *> shown = shownActions();
        // The gaps are one fewer than the buttons: 150 and 134 with a spacing of 16 give 300. With
        // no button shown the maximum keeps the count at 0 instead of -1.
        int width = std::max<int>(0, int(shown.size()) - 1) * m_actionRow->spacing();
        for (const QWidget *button : shown)
            width += button->sizeHint().width();
        return width;
    }

    QWidget *m_lead;
    QWidget *m_actions;
    QBoxLayout *m_actionRow;
    QBoxLayout *m_box;
};

// Makes a button with the measures shared by this page and its dialogs. It has no parent yet; the
// layout it is added to gives it one. The action may be empty and be set later through
// setParams(), as the sign-in dialog does.
Button *actionButton(const QString &label, ButtonType type, std::function<void()> onPressed)
{
    ButtonParams params;
    params.label = label;
    params.type = type;
    params.size = ButtonSize::medium;
    params.height = 45;
    params.fontSize = 14;
    params.mainAxisSize = MainAxisSize::min;
    params.onPressed = std::move(onPressed);
    return new Button(params);
}

// The style sheet for the server's HTML. QColor::name() gives the "#rrggbb" form that CSS reads,
// so the texts and links follow the app's colours.
QString htmlCss(const QString &family)
{
    return QStringLiteral("body { margin: 0; } div, p { font-family: '%1'; font-size: 16px; "
                          "color: %2; } a { color: %3; }")
        .arg(family, QColor(AppColors::secondaryText).name(), QColor(AppColors::primary).name());
}

// A benefit: its icon, title and text on a white card whose top left corner
// carries two translucent circles of the brand colour.
class BenefitCard : public QWidget
{
public:
    explicit BenefitCard(const AppBenefitsData &benefit)
    {
        setMinimumHeight(168);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(12);
        NetworkImageViewOptions look;
        look.fit = AppBoxFit::contain;
        auto *icon = new NetworkImageView(look);
        icon->setFixedSize(32, 32);
        icon->setUrl(benefit.imagePath);
        column->addWidget(icon);
        QLabel *title = heading(benefit.title, 16);
        title->setObjectName(QStringLiteral("benefitTitle"));
        column->addWidget(title);
        column->addWidget(secondaryText(benefit.description, 14));
        column->addStretch(1);
        // The minimum policy lets a card grow in height, so cards in the same grid row can be
        // equally high; the stretch above keeps the texts at the top.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a pixel, so that the border of width 1 lies on whole pixels and is not
        // cut at the widget's edge.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath clip;
        clip.addRoundedRect(box, 12, 12);
        // The circles are centred on the corner, so three quarters of each lie outside the widget;
        // the clip also keeps the rest inside the rounded corner.
        p.setClipPath(clip);
        p.fillPath(clip, QColor(AppColors::white));
        QColor brand(AppColors::primary);
        // Where the circles overlap, the tint is laid twice: about 8 percent in the outer ring and
        // about 15 percent (1 - 0.92 x 0.92) within the inner radius of 44.
        brand.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(brand);
        p.drawEllipse(QPointF(0, 0), 70, 70);
        p.drawEllipse(QPointF(0, 0), 44, 44);
        // The border is drawn last and without the clip, so the circles do not cover it and its
        // outer half is kept.
        p.setClipping(false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(AppColors::border), 1));
        p.drawRoundedRect(box, 12, 12);
    }
};

// A pricing scheme: its title and its HTML description.
class PricingCard : public WhiteBox
{
public:
    // The description is the server's HTML, so it goes through ServerHtmlView with the page's
    // style sheet and not into a plain label.
    explicit PricingCard(const AppPricingSchemesData &scheme)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 24);
        column->setSpacing(12);
        column->addWidget(heading(scheme.title, 16));
        auto *text = new ServerHtmlView(htmlCss(FontFamily::mulish));
        text->setObjectName(QStringLiteral("pricingDescription"));
        text->setServerHtml(scheme.description);
        column->addWidget(text);
        column->addStretch(1);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    }
};

// Fills a grid with cards, `columns` to a row, 24 apart; equal columns.
void fillGrid(QWidget *holder, const QList<QWidget *> &cards, int columns)
{
    // A widget takes one layout at a time, so the old one has to go before a new grid can be set.
    // Deleting a layout leaves its widgets behind as children of the holder, hence the second
    // step. It lists direct children alone: a card deletes what is inside it, and a deeper list
    // would delete those parts twice. The new cards must not be children of the holder yet.
    delete holder->layout();
    qDeleteAll(holder->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    auto *grid = new QGridLayout(holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(24);
    // Equal stretch is set for each column, also for one without a card, so a single card in a
    // grid of three keeps its third of the width.
    for (int i = 0; i < columns; ++i)
        grid->setColumnStretch(i, 1);
    // Filled row by row: with 3 columns, card 4 (counted from 0) goes to row 4 / 3 = 1 and column
    // 4 % 3 = 1.
    for (int i = 0; i < cards.size(); ++i)
        grid->addWidget(cards.at(i), i / columns, i % columns);
}

// The card of a dialog: a heading with an optional close icon, a text, then the caller's parts.
TinputContainer *dialogCard(
    int width, const QString &title, const QString &text, bool closeIcon, QList<QWidget *> parts)
{
    auto *top = new QWidget;
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    QLabel *headingLabel = heading(title, 20);
    headingLabel->setObjectName(QStringLiteral("dialogHeading"));
    row->addWidget(headingLabel, 1);
    if (closeIcon) {
        auto *close = new CloseIconButton(24, QColor(AppColors::darkText));
        close->setObjectName(QStringLiteral("dialogCloseButton"));
        // The dialog is found from the icon itself, so the handler needs no pointer to the card,
        // which does not exist yet at this point. No value is given on closing, unlike the buttons
        // that confirm.
        QObject::connect(
            close, &QAbstractButton::clicked, close, [close] { ModalLayer::closeDialogOf(close); });
        row->addWidget(close, 0, Qt::AlignTop);
    }
    QLabel *body = secondaryText(text, 16);
    body->setObjectName(QStringLiteral("dialogText"));
    // The card stacks its children without room between them: the heading,
    // its text and the parts each get theirs here.
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addSpacing(8);
    layout->addWidget(body);
    for (QWidget *part : parts) {
        layout->addSpacing(16);
        layout->addWidget(part);
    }
    // The heading, text and parts go in as one single child, because the spacing is already set
    // inside the column.
    auto *card = new TinputContainer(std::nullopt, width, std::nullopt, {column}, {28, 24, 28, 24});
    return card;
}

// The stretch pushes the buttons to the right, in the order of the list. The top margin of 16 adds
// to the gap the surroundings leave: directly in dialogCard() that makes 16 + 16 = 32 above the
// buttons.
QWidget *buttonRow(QList<Button *> buttons)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 16, 0, 0);
    row->setSpacing(16);
    row->addStretch(1);
    for (Button *button : buttons)
        row->addWidget(button);
    return holder;
}

} // namespace

// The view model is shared and outlives single visits as far as this page is concerned: nothing
// here deletes it. No request starts in the constructor; the first load waits for showEvent().
ServiceLinkedManagementDetailScreen::ServiceLinkedManagementDetailScreen(
    QString appId, ServiceLinkedManagementVM *vm, QWidget *parent)
    : QWidget(parent)
    , m_appId(std::move(appId))
    , m_vm(vm)
{
    setObjectName(QStringLiteral("serviceLinkedDetailScreen"));
    m_host = new QVBoxLayout(this);
    m_host->setContentsMargins(0, 0, 0, 0);
    m_host->setSpacing(0);

    m_spinnerPage = new QWidget;
    m_spinnerPage->setObjectName(QStringLiteral("serviceLinkedDetailLoading"));
    auto *spinnerLayout = new QVBoxLayout(m_spinnerPage);
    auto *spinner = new TcircularProgressIndicator;
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);

    // Built once and kept hidden as a child of the screen. The frames come and go around it, so
    // its widgets keep their state when the variant changes.
    m_content = buildContent();
    m_content->setParent(this);
    m_content->hide();
    m_host->addWidget(m_spinnerPage);
    m_current = m_spinnerPage;

    // The screen is the context object of the connection, so the signal stops reaching it once it
    // is destroyed. The call after it takes up what the view model may already hold.
    connect(m_vm, &ServiceLinkedManagementVM::changed, this, [this] { rebuild(); });
    rebuild();
}

ServiceLinkedManagementDetailScreen::~ServiceLinkedManagementDetailScreen() = default;

// Makes a hidden panel whose retry runs the whole fetchData(), not just the section it stands for,
// so one press reloads the detail and the sections with it. The name lets each panel be told
// apart.
LoadFailurePanel *ServiceLinkedManagementDetailScreen::failurePanel(const QString &name)
{
    // A child from the start: a panel shown before its frame takes it would
    // be a window of its own for a moment, and take the window's activation.
    auto *panel = new LoadFailurePanel(name, this);
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    panel->setOnRetry([self] {
        if (self)
            self->fetchData();
    });
    panel->hide();
    return panel;
}

// The frame for those who are not admins: an app bar and the body, without the section menu or the
// refresh action. It takes over the body, so applyVariant() has to fetch the content back before
// this frame is deleted.
QWidget *ServiceLinkedManagementDetailScreen::plainFrame(QWidget *body)
{
    auto *plain = new QWidget;
    plain->setObjectName(QStringLiteral("serviceLinkedDetailPlain"));
    auto *column = new QVBoxLayout(plain);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarView(true, false));
    // The room the frame's sidebar edge and action header give a framed page.
    auto *inset = new QVBoxLayout;
    // Left and top alone: the content brings its right and bottom margins of 24 from
    // buildContent().
    inset->setContentsMargins(24, 24, 0, 0);
    inset->addWidget(body);
    column->addLayout(inset, 1);
    return plain;
}

// The frame for admins, with the settings menu and a refresh that reloads the page. Like
// plainFrame() it takes the body in. Its title can change later, when rebuild() finds another app
// name.
GlobalLayout *ServiceLinkedManagementDetailScreen::adminFrame(QWidget *body, const QString &title)
{
    GlobalLayout::Params params;
    params.pageTitle = title;
    params.activeKey = QStringLiteral("service_linked");
    params.drawerModel = AppDrawerModel::setting();
    params.drawerTitle = copy("drawer.setting");
    params.body = body;
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    params.onRefresh = [self] {
        if (self)
            self->fetchData();
    };
    return new GlobalLayout(std::move(params));
}

QString ServiceLinkedManagementDetailScreen::copy(const char *key) const
{
    return copyText(QString::fromLatin1(key));
}

// Puts the selected app's name where the translation says "[appName]". With no app selected the
// marker is replaced by nothing, so it does not show up in the text.
QString ServiceLinkedManagementDetailScreen::withAppName(const char *key) const
{
    const std::optional<AppCardData> &app = m_vm->selectedApp();
    return copy(key).replace(QStringLiteral("[appName]"), app ? app->appName : QString());
}

// Creates the widgets and their order on the page but fills in no data from the view model. The
// members set here are what rebuild() and rebuildSections() write to, so they all have to exist
// before the first rebuild().
QWidget *ServiceLinkedManagementDetailScreen::buildContent()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("serviceLinkedDetailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    // The card starts where every framed page's card starts; without the
    // frame (plainFrame) the page keeps the same room on its left and top.
    outer->setContentsMargins(0, 0, 24, 24);
    ScrollGutter::keepBarRoom(scroll, outer);
    auto *box = new WhiteBox;
    box->setObjectName(QStringLiteral("serviceLinkedDetailBox"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);

    // 1. Status, logo and the actions.
    auto *lead = new QWidget;
    auto *row = new QHBoxLayout(lead);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto *actions = new QWidget;
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(16);
    m_badgeHolder = new QWidget;
    auto *badgeLayout = new QHBoxLayout(m_badgeHolder);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_badgeHolder, 0, Qt::AlignVCenter);
    NetworkImageViewOptions logoLook;
    logoLook.fit = AppBoxFit::contain;
    logoLook.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    m_logo = new NetworkImageView(logoLook);
    m_logo->setObjectName(QStringLiteral("serviceLinkedLogo"));
    m_logo->setFixedSize(160, 28);
    row->addWidget(m_logo, 0, Qt::AlignVCenter);
    row->addStretch(1);
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    m_downloadButton =
        actionButton(copy("service_linked_management.download_zip"), ButtonType::secondary, [self] {
            if (self)
                self->download({EdaRepository::kRepresentation, EdaRepository::kPricingPolicy});
        });
    m_downloadButton->setObjectName(QStringLiteral("serviceLinkedDownloadButton"));
    // actionButton() takes no icon, so the parameters are read back, completed and set again;
    // building fresh ones would lose the label, sizes and action.
    ButtonParams downloadParams = m_downloadButton->params();
    downloadParams.icon = iconOf("folder_zip_outlined", 18, AppColors::primary);
    m_downloadButton->setParams(downloadParams);
    actionRow->addWidget(m_downloadButton);
    // The label is empty until rebuild() knows whether the app is connected, which also decides
    // the button's type.
    m_connectButton = actionButton(QString(), ButtonType::primary, [self] {
        if (self)
            self->pressConnectButton();
    });
    m_connectButton->setObjectName(QStringLiteral("serviceLinkedConnectButton"));
    actionRow->addWidget(m_connectButton);
    // The head gets the inner action row too, because it may have to stack the buttons in a narrow
    // window.
    auto *head = new HeadRow(lead, actions, actionRow);
    head->setObjectName(QStringLiteral("serviceLinkedHead"));
    column->addWidget(head);
    // The consent documents stand behind the connect button: their failure is
    // told next to it.
    m_approvalFailure = failurePanel(QStringLiteral("serviceLinkedApprovalLoadFailure"));
    column->addWidget(m_approvalFailure);

    // 2. The last connection.
    m_lastConnectedRow = new QWidget;
    auto *lastRow = new QHBoxLayout(m_lastConnectedRow);
    lastRow->setContentsMargins(0, 0, 0, 0);
    lastRow->setSpacing(6);
    auto *clock = new QLabel;
    const IconLook clockLook = iconOf("hourglass_empty", 16, AppColors::secondaryText);
    // Rendered for the screen's pixel ratio; otherwise the icon would look blurred on a
    // high-density display.
    clock->setPixmap(clockLook.pixmap(devicePixelRatioF(), clockLook.color));
    lastRow->addWidget(clock);
    m_lastConnected = new QLabel;
    m_lastConnected->setObjectName(QStringLiteral("serviceLinkedLastConnected"));
    // rebuild() writes escaped HTML into this label, so the format is fixed and not left to Qt's
    // guess.
    m_lastConnected->setTextFormat(Qt::RichText);
    lastRow->addWidget(m_lastConnected);
    column->addSpacing(12);
    column->addWidget(m_lastConnectedRow, 0, Qt::AlignRight);

    // 3. The previews.
    column->addSpacing(24);
    m_carousel = new PreviewCarousel;
    column->addWidget(m_carousel);
    m_previewFailure = failurePanel(QStringLiteral("serviceLinkedPreviewLoadFailure"));
    // The panel follows its section directly and the two take turns: rebuildSections() shows one
    // and hides the other. The benefits and pricing sections below are paired in the same way.
    column->addWidget(m_previewFailure);

    // 4. The summary.
    column->addSpacing(48);
    column->addWidget(heading(copy("service_linked_management_detail.ringkasan_umum")));
    column->addSpacing(16);
    m_summary = new ServerHtmlView(htmlCss(FontFamily::mulish));
    m_summary->setObjectName(QStringLiteral("serviceLinkedSummary"));
    m_summary->setMaximumWidth(700);
    column->addWidget(m_summary);

    // 5. The benefits.
    column->addSpacing(48);
    column->addWidget(heading(copy("service_linked_management_detail.keuntungan")));
    column->addSpacing(16);
    m_benefitsGrid = new QWidget;
    m_benefitsGrid->setObjectName(QStringLiteral("serviceLinkedBenefits"));
    column->addWidget(m_benefitsGrid);
    m_benefitsFailure = failurePanel(QStringLiteral("serviceLinkedBenefitsLoadFailure"));
    column->addWidget(m_benefitsFailure);

    // 6. The pricing schemes.
    column->addSpacing(48);
    column->addWidget(heading(copy("service_linked_management_detail.pricing_schemes")));
    column->addSpacing(16);
    m_pricingGrid = new QWidget;
    m_pricingGrid->setObjectName(QStringLiteral("serviceLinkedPricing"));
    column->addWidget(m_pricingGrid);
    m_pricingFailure = failurePanel(QStringLiteral("serviceLinkedPricingLoadFailure"));
    column->addWidget(m_pricingFailure);

    outer->addWidget(box);
    outer->addStretch(1);
    scroll->setWidget(page);
    return scroll;
}

// Swaps the frame around the page. The content is first taken back into the screen, then the new
// frame is built, around the content or a failure panel, and only then is the old one removed. For
// example from loading to admin: the spinner page is hidden, and an admin frame with the content
// takes its place.
void ServiceLinkedManagementDetailScreen::applyVariant(Variant variant)
{
    // The same variant keeps its frame, so the many changed() signals of one load do not rebuild
    // the page or lose its scroll position.
    if (variant == m_variant && m_current)
        return;
    m_variant = variant;
    QWidget *previous = m_current;
    // Deleting a frame deletes its children. Without this the content, and all the members that
    // point into it, would go with the old frame.
    m_content->setParent(this);
    m_content->hide();
    QWidget *next = nullptr;
    // Stays null for the loading page and the plain frame, which have no title to renew; rebuild()
    // tests it for that reason.
    m_frame = nullptr;
    if (variant == Variant::loading) {
        next = m_spinnerPage;
    } else if (variant == Variant::failed) {
        // The frame the loaded page would have: back, home and (for the
        // admins) the section menu and refresh stay usable.
        m_detailFailure = failurePanel(QStringLiteral("serviceLinkedDetailLoadFailure"));
        m_detailFailure->show();
        if (m_vm->isAdmin()) {
            m_frame = adminFrame(m_detailFailure, copy("service_linked_management.header"));
            next = m_frame;
        } else {
            next = plainFrame(m_detailFailure);
        }
    } else if (variant == Variant::admin) {
        m_frame =
            adminFrame(m_content, m_vm->selectedApp() ? m_vm->selectedApp()->appName : QString());
        next = m_frame;
    } else {
        next = plainFrame(m_content);
    }
    // Qt hides a widget when its parent changes, so the content has to be shown again in its new
    // frame. In the loading and failed variants no frame holds it, and left visible it would lie
    // over the page as a loose child of the screen.
    m_content->show();
    if (variant == Variant::loading || variant == Variant::failed)
        m_content->hide();
    if (previous) {
        m_host->removeWidget(previous);
        // The spinner page is a member used again on the next load, so it is just hidden. A frame
        // is deleted later and not at once, because the change may have been started by its own
        // refresh or retry, whose handler is still running.
        if (previous == m_spinnerPage)
            previous->hide();
        else
            previous->deleteLater();
    }
    m_host->addWidget(next);
    next->show();
    m_current = next;
}

// Brings the page in line with the view model and can run at any time and any number of times.
// Variant first, as it creates the frame and the failure panel that the later steps write to.
void ServiceLinkedManagementDetailScreen::rebuild()
{
    if (!m_vm)
        return;
    const std::optional<AppCardData> &app = m_vm->selectedApp();
    const std::optional<LoadFailure> &failure = m_vm->detailFailure();
    // A loaded app wins over a failure, so the failure page appears only when there is no app to
    // show. With neither, the load is still to be answered and the spinner stands.
    const Variant wanted = app       ? (m_vm->isAdmin() ? Variant::admin : Variant::plain)
                           : failure ? Variant::failed
                                     : Variant::loading;
    applyVariant(wanted);
    // Without an app there is nothing to fill in. Leaving here also lets the code below read app
    // without testing it each time.
    if (!app) {
        if (failure && m_detailFailure)
            m_detailFailure->setFailure(*failure);
        return;
    }
    // A frame just made by applyVariant() already has the right title; this is for a name that
    // changes while the admin frame stays.
    if (m_frame && m_frame->pageTitle() != app->appName) {
        GlobalLayout::Params params;
        params.pageTitle = app->appName;
        params.activeKey = QStringLiteral("service_linked");
        params.drawerModel = AppDrawerModel::setting();
        params.drawerTitle = copy("drawer.setting");
        QPointer<ServiceLinkedManagementDetailScreen> self(this);
        params.onRefresh = [self] {
            if (self)
                self->fetchData();
        };
        m_frame->rebuildWith(std::move(params));
    }

    // Every section's answer comes through here: the parts it did not change
    // stay as they are (a logo set again is blanked and read again).
    if (!m_badge || m_badgeEnabled != app->isEnabled) {
        // The old badge is removed before the new one is added, so the holder carries one at most.
        // The first pass finds no badge and creates it whatever the state.
        delete m_badge;
        m_badge = new tBadge(AppCard::badgeParams(app->isEnabled));
        m_badge->setObjectName(QStringLiteral("serviceLinkedBadge"));
        m_badgeHolder->layout()->addWidget(m_badge);
        m_badgeEnabled = app->isEnabled;
    }
    const std::optional<QString> logo = m_vm->landscapeLogo();
    // m_logoSet tells "never set" from "set to no logo": a first answer without a logo would
    // otherwise compare equal to the empty m_shownLogo and setUrl() would not be called.
    if (!m_logoSet || logo != m_shownLogo) {
        m_logo->setUrl(logo);
        m_shownLogo = logo;
        m_logoSet = true;
    }
    m_logo->setVisible(logo.has_value());

    // A missing text and an empty one count the same. The button asks for both documents at once,
    // so it shows only when both have text and the app is connected.
    const bool bothTexts = !m_vm->pricingPolicyText().value_or(QString()).isEmpty() &&
                           !m_vm->representationText().value_or(QString()).isEmpty();
    m_downloadButton->setVisible(app->isEnabled && bothTexts);
    m_connectButton->setVisible(m_vm->isAdmin());
    // Read back and set again, so that the size, height and action given in buildContent() stay.
    ButtonParams connect = m_connectButton->params();
    connect.label = app->isEnabled ? copy("service_linked_management_detail.popup_confirmation."
                                          "remove_confirm_button")
                                   : copy("service_linked_management_detail.connect_service");
    connect.type = app->isEnabled ? ButtonType::dangerSecondary : ButtonType::primary;
    m_connectButton->setParams(connect);

    // Without a day there is nothing to tell; without a name, the day alone.
    const QString day = m_vm->lastConnectedDate().value_or(QString());
    const QString by = m_vm->lastConnectedByName().value_or(QString());
    m_lastConnectedRow->setVisible(app->isEnabled && !day.isEmpty());
    const QString grey = QColor(AppColors::secondaryText).name();
    const QString dark = QColor(AppColors::darkText).name();
    // The texts go into rich text, so they are escaped: a name like "A & B" is shown as written
    // and not read as markup. arg() takes the values in one call, which replaces the markers in a
    // single pass, so a "%1" inside a value is left alone.
    QString line =
        QStringLiteral("<span style=\"font-family:'%1'; font-size:12px; color:%2;\">%3 %4</span>")
            .arg(FontFamily::mulish,
                 grey,
                 copy("service_linked_management.desc_label_1").toHtmlEscaped(),
                 day.toHtmlEscaped());
    if (!by.isEmpty())
        line += QStringLiteral("<span style=\"font-family:'%1'; font-size:12px; color:%2;\"> %3 "
                               "</span><span style=\"font-family:'%1'; font-size:12px; "
                               "color:%4;\">%5</span>")
                    .arg(FontFamily::mulish,
                         grey,
                         copy("service_linked_management.desc_label_2").toHtmlEscaped(),
                         dark,
                         by.toHtmlEscaped());
    m_lastConnected->setText(line);
    rebuildSections();
}

// Fills the sections and compares each with what was shown last, since changed() also arrives for
// the answers of the other sections. Building cards again would load the benefit icons anew.
// m_sectionsShown is false on the first pass and forces each part once, even when its data are
// empty and equal the starting values.
void ServiceLinkedManagementDetailScreen::rebuildSections()
{
    const std::optional<AppCardData> &app = m_vm->selectedApp();
    m_carousel->setImages(m_vm->previewImages());
    const QString summary = app ? app->generalSummary : QString();
    // The text last shown is kept as a property of the widget. Before the first pass that property
    // is unset and reads as an empty string, which an empty summary would match.
    if (m_summary->property("shownHtml").toString() != summary || !m_sectionsShown) {
        m_summary->setProperty("shownHtml", summary);
        m_summary->setServerHtml(summary);
    }
    if (m_vm->benefits() != m_shownBenefits || !m_sectionsShown) {
        m_shownBenefits = m_vm->benefits();
        QList<QWidget *> cards;
        int index = 0;
        for (const AppBenefitsData &benefit : m_shownBenefits) {
            auto *card = new BenefitCard(benefit);
            card->setObjectName(QStringLiteral("benefitCard%1").arg(index++));
            cards.append(card);
        }
        // Replaces the old cards as a whole; a single changed benefit rebuilds the grid. The same
        // holds for the pricing grid below, with 3 columns in place of 2.
        fillGrid(m_benefitsGrid, cards, 2);
    }
    if (m_vm->pricingSchemes() != m_shownPricing || !m_sectionsShown) {
        m_shownPricing = m_vm->pricingSchemes();
        QList<QWidget *> cards;
        int index = 0;
        for (const AppPricingSchemesData &scheme : m_shownPricing) {
            auto *card = new PricingCard(scheme);
            card->setObjectName(QStringLiteral("pricingCard%1").arg(index++));
            cards.append(card);
        }
        fillGrid(m_pricingGrid, cards, 3);
    }
    m_sectionsShown = true;
    // A section that did not load says so in its place; an empty one stays empty.
    const auto tell =
        [](LoadFailurePanel *panel, QWidget *section, const std::optional<LoadFailure> &failure) {
            if (failure)
                panel->setFailure(*failure);
            panel->setVisible(failure.has_value());
            if (section)
                section->setVisible(!failure);
        };
    tell(m_approvalFailure, nullptr, m_vm->approvalFailure());
    tell(m_previewFailure, m_carousel, m_vm->previewFailure());
    tell(m_benefitsFailure, m_benefitsGrid, m_vm->benefitsFailure());
    tell(m_pricingFailure, m_pricingGrid, m_vm->pricingFailure());
}

// Qt sends a show event each time the page becomes visible again, so the flag limits this to a
// single first load; later loads come from refresh, retry or an uncertain switch.
void ServiceLinkedManagementDetailScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstShown)
        return;
    m_firstShown = true;
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    // Started from the event loop, once the show event is over, so the loading veil is not opened
    // while the page is still being shown.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->fetchData();
    });
}

// Starts the load and returns at the first await. The task is not kept: a QCoro task runs on
// without its handle, so handlers that are not coroutines can call this.
void ServiceLinkedManagementDetailScreen::fetchData()
{
    doFetchData();
}

// Loads the detail and then the sections, one at a time and in the order of the calls. No
// section's outcome is looked at here; the view model keeps the failures and rebuildSections()
// shows them. The veil stays until the last answer or until the load is given up.
QCoro::Task<> ServiceLinkedManagementDetailScreen::doFetchData()
{
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    // The veil lives on the window; it is closed there even if this page went away.
    QPointer<QWidget> window = this->window();
    QPointer<ServiceLinkedManagementVM> vm = m_vm;
    // Runs on every way out of the coroutine, the early returns included, so no path has to
    // remember to take the veil down. It captures the guarded pointers by value, as the page may
    // be gone by then.
    const auto hideVeil = qScopeGuard([window, self] {
        if (self)
            self->m_loading = false;
        if (window)
            FullScreenLoading::hide(window);
    });
    m_loading = true;
    FullScreenLoading::show(this);
    vm->initFreshDetailScreen();
    const QString appId = m_appId;
    co_await vm->getAppDetail(appId);
    // Stops when the detail did not load, and also when the view model holds another app by now:
    // with "a" asked for and "b" selected, the sections that follow would be loaded for the wrong
    // page.
    if (!self || !vm || !vm->selectedApp() || vm->selectedApp()->appId != appId)
        co_return;
    co_await vm->getLandscapeLogo();
    if (!self || !vm)
        co_return;
    co_await vm->getAppPreviewImages();
    if (!self || !vm)
        co_return;
    co_await vm->getAppBenefitsList();
    if (!self || !vm)
        co_return;
    co_await vm->getAppPriceSchemesList();
    if (!self || !vm)
        co_return;
    co_await vm->getAppApproval();
}

// m_flowRunning drops a second press while a dialog or request of the first is still open. Both
// flows set it and clear it through a scope guard. The state at the moment of the press decides
// between connecting and disconnecting.
void ServiceLinkedManagementDetailScreen::pressConnectButton()
{
    if (!m_vm || !m_vm->selectedApp() || !m_vm->isAdmin() || m_flowRunning)
        return;
    if (m_vm->selectedApp()->isEnabled)
        doDisconnect();
    else
        doConnect();
}

// Shows the consent documents that have a text and returns true only when the letter was
// confirmed. Closing it in another way gives no true value, and doConnect() then stops without a
// message.
QCoro::Task<bool> ServiceLinkedManagementDetailScreen::showConsentLetter(AppCardData app)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        co_return false;
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    const QString checkboxTail = copy("service_linked_management_detail.consent_letter_checkbox");
    QList<ConsentLetterContent> documents;
    // Makes the label of a document's checkbox: its name in bold, followed by the sentence the
    // documents share. It captures that sentence by reference and so must be used before the first
    // await, as it is here.
    const auto checkbox = [&checkboxTail](const char *key) {
        return QStringLiteral("<b>%1</b> %2")
            .arg(copyText(QString::fromLatin1(key)).toHtmlEscaped(), checkboxTail.toHtmlEscaped());
    };
    const QString representation = m_vm->representationText().value_or(QString());
    // A document without text is left out, so the user is not asked to agree to an empty page.
    // With one text present the letter has one document, with both it has two, the partner terms
    // first.
    if (!representation.isEmpty()) {
        documents.append({QStringLiteral("S&K Partner"),
                          representation,
                          checkbox("service_linked_management_detail.syarat_ketentuan_partner"),
                          copy("service_linked_management.download_snkpartner"),
                          [self] {
                              if (self)
                                  self->download({EdaRepository::kRepresentation});
                          }});
    }
    const QString pricing = m_vm->pricingPolicyText().value_or(QString());
    if (!pricing.isEmpty()) {
        documents.append({QStringLiteral("Ketentuan Biaya"),
                          pricing,
                          checkbox("service_linked_management_detail.pricing_policy"),
                          copy("service_linked_management.download_ketentuanbiaya"),
                          [self] {
                              if (self)
                                  self->download({EdaRepository::kPricingPolicy});
                          }});
    }
    // The letter's callback has to close the letter, which does not exist until its constructor
    // returns. The shared holder is captured empty and filled right after; its guarded pointer
    // becomes null again when the letter is destroyed.
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto *letter = new ConsentLetter(copy("consent_letter_popup.title"),
                                     documents,
                                     copy("service_linked_management_detail.connect_service"),
                                     [holder] {
                                         if (*holder)
                                             ModalLayer::closeDialogOf(*holder, QVariant(true));
                                     });
    *holder = letter;
    Q_UNUSED(app);
    const QVariant result = co_await layer->showDialog(letter);
    co_return result.toBool();
}

// The confirmation for an app that needs no sign-in. The request is sent while the dialog is open,
// so true means the server accepted the switch and not merely that the button was pressed. A
// cancel and a failed request both give false; doConnect() tells them apart by switchFailure().
QCoro::Task<bool> ServiceLinkedManagementDetailScreen::showPlainConfirmation(AppCardData app)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        co_return false;
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    QPointer<ServiceLinkedManagementVM> vm = m_vm;
    auto holder = std::make_shared<QPointer<QWidget>>();
    Button *cancel = actionButton(copy("cancel"), ButtonType::secondary, [holder] {
        if (*holder)
            ModalLayer::closeDialogOf(*holder);
    });
    cancel->setObjectName(QStringLiteral("dialogCancelButton"));
    QPointer<QWidget> window = this->window();
    const QString appId = app.appId;
    Button *connect =
        actionButton(copy("service_linked_management.connect_service"),
                     ButtonType::primary,
                     [holder, window, vm, appId] {
                         if (!*holder || !vm)
                             return;
                         // The veil covers the dialog during the request, which also keeps its
                         // buttons from being pressed a second time.
                         FullScreenLoading::show(*holder);
                         QCoro::connect(vm->enableDisableApp(appId, true),
                                        holder->data(),
                                        [holder, window](bool ok) {
                                            // The veil goes first, then the dialog, which closes
                                            // on a failure too: this dialog has no room for an
                                            // error, so the message comes from tellSwitchFailure()
                                            // afterwards.
                                            if (window)
                                                FullScreenLoading::hide(window);
                                            if (*holder)
                                                ModalLayer::closeDialogOf(*holder, QVariant(ok));
                                        });
                     });
    connect->setObjectName(QStringLiteral("dialogConnectButton"));
    TinputContainer *card =
        dialogCard(550,
                   withAppName("service_linked_management.popup_link_header"),
                   withAppName("service_linked_management.popup_link_subtitle_no_login"),
                   true,
                   {buttonRow({cancel, connect})});
    card->setObjectName(QStringLiteral("plainConfirmation"));
    *holder = card;
    const QVariant result = co_await layer->showDialog(card);
    co_return result.toBool();
}

// The confirmation for an app that needs the partner's sign-in. The fields write to controllers
// owned by the view model, which reads them when the request is sent. The dialog stays open on a
// refusal, so the input can be corrected, and returns true once the link was accepted.
QCoro::Task<bool> ServiceLinkedManagementDetailScreen::showSignInConfirmation(AppCardData app)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        co_return false;
    QPointer<ServiceLinkedManagementVM> vm = m_vm;
    // The controllers outlive the dialog, so what an earlier attempt left in them is cleared
    // before the fields are bound.
    vm->clearForm();
    auto holder = std::make_shared<QPointer<QWidget>>();

    auto *form = new Form;
    form->setObjectName(QStringLiteral("partnerSignInForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(12);

    AlertNotificationParams alertParams;
    alertParams.text = QString();
    alertParams.textAlign = Qt::AlignCenter;
    alertParams.textColor = QColor(AppColors::error);
    alertParams.backgroundColor = QColor(AppColors::redBackground);
    alertParams.padding = QMargins(16, 12, 16, 12);
    alertParams.isClosable = false;
    // An empty place above the fields. showError() puts the message in and takes it out, so the
    // form's order does not change.
    auto alertHolder = new QWidget;
    alertHolder->setObjectName(QStringLiteral("partnerSignInAlert"));
    auto *alertLayout = new QVBoxLayout(alertHolder);
    alertLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(alertHolder);

    Input::Params emailParams;
    emailParams.keyboardType = Input::KeyboardType::emailAddress;
    emailParams.label = copy("service_linked_management.email_field");
    emailParams.placeholder = copy("service_linked_management.email_field");
    emailParams.prefixIcon = ControlIcons::named("mail_outlined");
    emailParams.size = Input::Size::large;
    emailParams.isRequired = true;
    emailParams.controller = vm->emailController();
    auto *email = new Input(emailParams);
    email->setObjectName(QStringLiteral("partnerEmailInput"));
    column->addWidget(email);

    InputPassword::Params passwordParams;
    passwordParams.label = copy("service_linked_management.password_field");
    passwordParams.placeholder = copy("service_linked_management.password_field");
    passwordParams.prefixIcon = ControlIcons::named("lock_outlined");
    passwordParams.size = InputPassword::Size::large;
    passwordParams.isRequired = true;
    passwordParams.controller = vm->passwordController();
    passwordParams.style = InputPasswordStyle::primary;
    auto *password = new InputPassword(passwordParams);
    password->setObjectName(QStringLiteral("partnerPasswordInput"));
    column->addWidget(password);

    // The sign-up link, a Tab stop of its own like the fields above it.
    auto *register_ = new HtmlDocumentView;
    register_->setObjectName(QStringLiteral("partnerRegisterLink"));
    QFont registerFont(FontFamily::mulish);
    registerFont.setPixelSize(14);
    register_->setTextLook(registerFont, QColor(AppColors::secondaryText));
    register_->showDocument(
        QStringLiteral("<span style=\"font-family:'%1'; font-size:14px; color:%2;\">"
                       "%3 </span><a href=\"signup\" style=\"font-family:'%1'; "
                       "font-size:14px; color:%4; text-decoration:underline;\">"
                       "%5</a>")
            .arg(FontFamily::mulish,
                 QColor(AppColors::secondaryText).name(),
                 copy("service_linked_management.dont_have_account").toHtmlEscaped(),
                 QColor(AppColors::primary).name(),
                 copy("service_linked_management.register_now").toHtmlEscaped()));
    const QString signupUrl = app.signupUrl;
    // The link's own address is only a marker. The click opens the app's signupUrl, copied here,
    // so the server's address never has to be put into the markup.
    QObject::connect(register_, &QTextBrowser::anchorClicked, register_, [signupUrl](const QUrl &) {
        openServerLink(QUrl(signupUrl));
    });
    column->addWidget(register_);

    Button *cancel = actionButton(copy("cancel"), ButtonType::secondary, [holder] {
        if (*holder)
            ModalLayer::closeDialogOf(*holder);
    });
    cancel->setObjectName(QStringLiteral("dialogCancelButton"));
    Button *link =
        actionButton(copy("service_linked_management.link_service"), ButtonType::primary, {});
    link->setObjectName(QStringLiteral("partnerLinkButton"));
    const QString appId = app.appId;
    QPointer<Button> linkButton(link);
    QPointer<Form> formGuard(form);
    ButtonParams linkParams = link->params();
    linkParams.onPressed = [holder, vm, appId, linkButton, formGuard] {
        // A press during a running request is dropped. The loading state is set before the request
        // starts and cleared by its answer, so one sign-in is under way at a time.
        if (!*holder || !vm || !linkButton || !formGuard || linkButton->params().isLoading)
            return;
        if (!formGuard->validate())
            return;
        linkButton->setIsLoading(true);
        QCoro::connect(vm->enableDisableNeedAuthorizationApp(appId),
                       linkButton.data(),
                       [holder, linkButton, vm](bool ok) {
                           if (linkButton)
                               linkButton->setIsLoading(false);
                           // Any other failure is told in the form, which
                           // keeps what was typed; a sign-in that may have
                           // been taken is told on the page, reloaded.
                           const bool uncertain =
                               !ok && vm && vm->switchFailure().mayHaveBeenTaken();
                           if ((ok || uncertain) && *holder)
                               ModalLayer::closeDialogOf(*holder, QVariant(ok));
                       });
    };
    link->setParams(linkParams);
    column->addWidget(buttonRow({cancel, link}));

    TinputContainer *card =
        dialogCard(700,
                   withAppName("service_linked_management.popup_link_header"),
                   withAppName("service_linked_management.popup_link_subtitle_login"),
                   false,
                   {form});
    card->setObjectName(QStringLiteral("signInConfirmation"));
    *holder = card;

    // The server's refusal shows above the form whenever the view model changes.
    QPointer<QWidget> alertGuard(alertHolder);
    QPointer<QWidget> cardGuard(card);
    const QString partnerRefused = withAppName("service_linked_management.partner_refused");
    // Decides what the strip above the form says. Words from the partner come first, as they are.
    // Without usable words, a definite failure gets the general text for submissions. Blank words
    // with no such failure give the partner-refused text. With none of these the strip is hidden.
    // alertParams is the lambda's own copy, hence mutable.
    auto showError = [vm, alertGuard, cardGuard, alertParams, partnerRefused]() mutable {
        if (!vm || !alertGuard)
            return;
        QLayout *layout = alertGuard->layout();
        // takeAt() hands over the layout item but leaves the widget a child of the holder, so both
        // are deleted; otherwise old messages would pile up.
        while (QLayoutItem *item = layout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        // The partner's words when it refused; blank when it gave none.
        const std::optional<QString> words = vm->errorMessage();
        const bool wordless = words && words->trimmed().isEmpty();
        std::optional<QString> message = wordless ? std::nullopt : words;
        const ApiFailure &why = vm->switchFailure();
        if (!message && why.failed() && !why.mayHaveBeenTaken()) {
            // The form's own request: a bare refusal asks to check what was typed.
            message = failureText(why, FailureUse::submission);
        } else if (!message && wordless) {
            message = partnerRefused;
        }
        alertGuard->setVisible(message.has_value());
        if (message) {
            alertParams.text = *message;
            auto *alert = new TalertNotification(alertParams);
            alert->setObjectName(QStringLiteral("partnerSignInError"));
            layout->addWidget(alert);
        }
        // The modal layer sizes the dialog anew on a layout request.
        if (cardGuard)
            QCoreApplication::postEvent(cardGuard, new QEvent(QEvent::LayoutRequest));
    };
    // Sets the starting state before the dialog is shown; the connection below keeps it up to
    // date. The card is the context object, so the connection ends with the dialog while the view
    // model lives on.
    showError();
    QObject::connect(vm, &ServiceLinkedManagementVM::changed, card, showError);
    // A typed e-mail or password is the user's sign-in in the making.
    const auto reportTyped = [vm, cardGuard] {
        if (vm && cardGuard)
            UnsentInput::reportDialog(cardGuard,
                                      !vm->emailController()->text().isEmpty() ||
                                          !vm->passwordController()->text().isEmpty());
    };
    QObject::connect(vm->emailController(), &TextEditingController::changed, card, reportTyped);
    QObject::connect(vm->passwordController(), &TextEditingController::changed, card, reportTyped);

    const QVariant result = co_await layer->showDialog(card);
    co_return result.toBool();
}

// Takes the app by value, like the other dialogs: the coroutine goes on after its caller's
// statement, and the view model may select or reload an app while the popup is open.
QCoro::Task<> ServiceLinkedManagementDetailScreen::showSuccess(AppCardData app)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        co_return;
    QLabel *text = secondaryText(
        copy("service_linked_management_detail.popup_confirmation.success_description")
            .replace(QStringLiteral("[service]"), app.appName));
    text->setAlignment(Qt::AlignCenter);
    text->setObjectName(QStringLiteral("successDescription"));
    auto *popup =
        new PopupConfirm(copy("service_linked_management_detail.popup_confirmation.success_title")
                             .replace(QStringLiteral("[service]"), app.appName),
                         {text},
                         iconOf("check_circle_outline", 36, AppColors::green),
                         QColor(AppColors::greenBackground),
                         {},
                         QStringLiteral("OK"));
    popup->setObjectName(QStringLiteral("connectSuccessPopup"));
    ModalOptions options;
    options.outcome = true;
    co_await layer->showDialog(popup, options);
}

// The steps in order: stop if a consent document could not be read, ask for consent if there are
// documents, confirm with or without a sign-in, then tell the result. Each step runs only if the
// one before it succeeded.
QCoro::Task<> ServiceLinkedManagementDetailScreen::doConnect()
{
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    m_flowRunning = true;
    const auto done = qScopeGuard([self] {
        if (self)
            self->m_flowRunning = false;
    });
    // A copy, since selectedApp() returns a reference into the view model and a reload during one
    // of the awaits could change what it refers to.
    const AppCardData app = *m_vm->selectedApp();
    // Consent is never recorded for a document the user could not read.
    if (m_vm->hasUnreadableApproval()) {
        ToastHelper::show(this, copy("service_linked_management.approval_unavailable"));
        co_return;
    }
    if (m_vm->hasApprovalDocuments()) {
        const bool agreed = co_await showConsentLetter(app);
        if (!self || !agreed)
            co_return;
    }
    // Clears a failure left by an earlier attempt. A cancelled dialog also returns false, and
    // without this the old failure would be told after a mere cancel.
    m_vm->clearSwitchFailure();
    bool connected = false;
    if (app.needsLogin)
        connected = co_await showSignInConfirmation(app);
    else
        connected = co_await showPlainConfirmation(app);
    if (!self || !m_vm)
        co_return;
    if (!connected) {
        const ApiFailure why = m_vm->switchFailure();
        // The sign-in form has told its own failures, all but an uncertain one.
        if (why.failed() && (!app.needsLogin || why.mayHaveBeenTaken()))
            co_await tellSwitchFailure(true);
        co_return;
    }
    co_await showSuccess(app);
}

// Asks for confirmation and sends the request while the dialog is open. The dialog's value is not
// used: after it closes, switchFailure() alone decides whether there is something to tell, and a
// success opens no popup.
QCoro::Task<> ServiceLinkedManagementDetailScreen::doDisconnect()
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        co_return;
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    // Set after the layer is found, so a return above leaves the button usable; from here on the
    // guard clears it on every way out.
    m_flowRunning = true;
    const auto done = qScopeGuard([self] {
        if (self)
            self->m_flowRunning = false;
    });
    QPointer<ServiceLinkedManagementVM> vm = m_vm;
    const QString appId = m_vm->selectedApp()->appId;
    auto holder = std::make_shared<QPointer<QWidget>>();
    Button *cancel = actionButton(copy("cancel"), ButtonType::secondary, [holder] {
        if (*holder)
            ModalLayer::closeDialogOf(*holder);
    });
    cancel->setObjectName(QStringLiteral("dialogCancelButton"));
    QPointer<QWidget> window = this->window();
    Button *remove = actionButton(
        copy("service_linked_management_detail.popup_confirmation.remove_confirm_button"),
        ButtonType::danger,
        [holder, window, vm, appId] {
            if (!*holder || !vm)
                return;
            FullScreenLoading::show(*holder);
            // The answer closes the dialog whether it was a success or not. The bool is left
            // unread, because the reason for a failure is kept by the view model.
            QCoro::connect(
                vm->enableDisableApp(appId, false), holder->data(), [holder, window](bool) {
                    if (window)
                        FullScreenLoading::hide(window);
                    if (*holder)
                        ModalLayer::closeDialogOf(*holder);
                });
        });
    remove->setObjectName(QStringLiteral("dialogDisconnectButton"));
    TinputContainer *card =
        dialogCard(500,
                   withAppName("service_linked_management.popup_unlink_header"),
                   withAppName("service_linked_management.popup_unlink_subtitle"),
                   true,
                   {buttonRow({cancel, remove})});
    card->setObjectName(QStringLiteral("disconnectConfirmation"));
    *holder = card;
    // Has to come before the dialog: a cancel would otherwise be followed by the failure of an
    // earlier attempt.
    m_vm->clearSwitchFailure();
    co_await layer->showDialog(card);
    if (self && m_vm && m_vm->switchFailure().failed())
        co_await tellSwitchFailure(false);
}

// Tells why a switch failed; enable says which direction was tried and picks the text. It expects
// that switchFailure() holds a failure, which both callers test first.
QCoro::Task<> ServiceLinkedManagementDetailScreen::tellSwitchFailure(bool enable)
{
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    // A copy, as the awaits below give the view model time to change the failure it holds.
    const ApiFailure why = m_vm->switchFailure();
    if (why.mayHaveBeenTaken()) {
        // The page shows the state the server has now before it says why.
        co_await doFetchData();
        if (!self)
            co_return;
        const QString name = QStringLiteral("serviceSwitchUncertainPopup");
        const QString title = copy("service_linked_management.switch_uncertain.title");
        const QString text =
            withAppName(enable ? "service_linked_management.switch_uncertain.connect"
                               : "service_linked_management.switch_uncertain.disconnect");
        co_await FailurePopup::showUncertain(this, name, title, text);
        co_return;
    }
    // Named locals: defaulted arguments of an awaited coroutine are destroyed
    // twice by this compiler.
    const QString noFile;
    const std::optional<PageRouteInfo> noList;
    // The first popup tells the failures it knows and returns whether it did. Only when it told
    // nothing does the general one below follow, so the user gets one message and not two.
    const bool told = co_await FailurePopup::tellSubmissionFailure(this, why, noFile, noList);
    if (told || !self)
        co_return;
    // Nothing left the machine: told by why no answer came.
    co_await FailurePopup::tellFailure(this, why, FailureUse::submission);
}

// Lets button and letter callbacks start the coroutine without awaiting it. The list names the
// documents: the page's button passes both, a document in the consent letter just its own.
void ServiceLinkedManagementDetailScreen::download(QStringList types)
{
    doDownload(std::move(types));
}

QCoro::Task<> ServiceLinkedManagementDetailScreen::doDownload(QStringList types)
{
    QPointer<ServiceLinkedManagementDetailScreen> self(this);
    // Taken before the await, since window() cannot be asked once the page is destroyed, and the
    // veil must be removed from the window even then.
    QPointer<QWidget> window = this->window();
    QPointer<ServiceLinkedManagementVM> vm = m_vm;
    if (!vm)
        co_return;
    FullScreenLoading::show(this);
    QWidget *dialogParent = this;
    const bool saved = co_await vm->downloadPdfAppApproval(types, dialogParent);
    // The veil is hidden first and without asking for the page. The toast needs the page as its
    // anchor, so it is skipped when the page is gone.
    if (window)
        FullScreenLoading::hide(window);
    if (!saved && self)
        ToastHelper::show(this, copy("service_linked_management.download_failed"));
}
