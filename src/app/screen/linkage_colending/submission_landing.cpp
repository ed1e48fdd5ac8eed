/*
 * Builds a service's landing page from a Content value and keeps its two cards in step with the
 * available width. The constructor nests the banner and the cards in a scroll area, and the scroll
 * area in a GlobalLayout. The direction of the cards is settled on each show, from the root view's
 * breakpoints if there are any, otherwise from the window's width through an event filter. Both
 * sources end in setSideBySide(). The two concrete screens add only an object name and their
 * content.
 */
#include "submission_landing.h"

#include "app/components/global/global_layout.h"
#include "app/components/shared/banner/linkage_colending_banner.h"
#include "app/components/shared/card/service_card.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/components/shared/tutorial_floating_button.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/state/responsive_breakpoints.h"
#include "utils/font_family.h"

#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>

#include <algorithm>

namespace {

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

} // namespace

SubmissionLanding::SubmissionLanding(const Content &content, QWidget *parent)
    : QWidget(parent)
{
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("submissionLandingBody"));
    auto *column = new QVBoxLayout(body);
    // Below the last card: room for it to scroll clear of the floating help
    // button where the page shows one.
    column->setContentsMargins(0, 0, 24, std::max(24, TutorialFloatingButton::pageEndRoom()));
    column->setSpacing(24);
    column->addWidget(buildBannerSection(content));
    column->addWidget(buildContentSection(content));
    column->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("submissionLandingScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the body here, and with it of the banner and the cards.
    scroll->setWidget(body);
    ScrollGutter::keepBarRoom(scroll, column);

    GlobalLayout::Params params;
    params.pageTitle = content.pageTitle;
    params.appBarServices = {AppBarServices{content.appBarLogo, 52}};
    params.activeKey = content.activeKey;
    params.drawerModel = content.drawerModel;
    params.body = scroll;
    // Nothing here to reload: the page shows fixed content.
    params.onRefresh = [] {};
    m_frame = new GlobalLayout(params);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The frame was created without a parent; adding it to this layout makes it a child of the
    // page, which then deletes it.
    layout->addWidget(m_frame);
}

QWidget *SubmissionLanding::buildBannerSection(const Content &content)
{
    QList<QWidget *> logos;
    for (const PartnerLogo &logo : content.partnerLogos) {
        auto *image = new ImageFluid(logo.asset, std::nullopt, logo.height);
        image->setObjectName(QStringLiteral("partnerLogo"));
        image->setProperty("asset", logo.asset);
        // The logos are still without a parent here and are handed to the banner as a list, in the
        // order the content gives them.
        logos << image;
    }
    auto *banner = new LinkageColendingBanner(copyOf(content.bannerTitleKey),
                                              copyOf(content.bannerSubtitleKey),
                                              copyOf(content.bannerDescriptionKey),
                                              logos);
    banner->setObjectName(QStringLiteral("submissionLandingBanner"));
    return banner;
}

QWidget *SubmissionLanding::buildContentSection(const Content &content)
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("submissionLandingCards"));
    // The starting direction matches the initial value of m_sideBySide. The layout is kept in a
    // member so that setSideBySide() can turn it later without rebuilding the cards.
    m_cards = new QBoxLayout(QBoxLayout::LeftToRight, section);
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(16);
    int index = 0;
    for (const Card &card : {content.first, content.second}) {
        auto *title = new TtextHeading(copyOf(card.titleKey),
                                       20,
                                       600,
                                       Qt::AlignLeft,
                                       QColor(AppColors::primary),
                                       FontFamily::poppins);
        title->setWordWrap(true);
        // Inside the card (a button) a label would take the button's text role and
        // lose its colour.
        title->setForegroundRole(QPalette::WindowText);
        title->setObjectName(QStringLiteral("submissionLandingCardTitle"));
        // The braced list holds copies of the cards that end with the loop, while the click
        // handler runs much later, so the handler needs a route of its own.
        const PageRouteInfo route = card.route;
        auto *serviceCard =
            new ServiceCard(title, copyOf(card.descriptionKey), ServiceCardType::services, [route] {
                AppNavigator::instance().push(route);
            });
        serviceCard->setObjectName(index == 0 ? QStringLiteral("submissionLandingFirstCard")
                                              : QStringLiteral("submissionLandingSecondCard"));
        // Both cards get the same stretch factor, so neither is favoured when the row has width to
        // spare.
        m_cards->addWidget(serviceCard, 1);
        ++index;
    }
    return section;
}

void SubmissionLanding::setSideBySide(bool sideBySide)
{
    m_sideBySide = sideBySide;
    // Only the direction changes; the cards and their order stay, so the first card is at the top
    // when they are stacked.
    m_cards->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

// The choice is made on show rather than in the constructor, because only then is it settled which
// window the page sits in. It is made again on every show, since the page may have moved or missed
// a change.
void SubmissionLanding::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Under the root view the cards follow its breakpoints; elsewhere (a window
    // that publishes none) they read the window's width themselves.
    if (ResponsiveBreakpoints *breakpoints = ResponsiveBreakpoints::of(this)) {
        // A page can be shown many times. Comparing with the remembered source avoids connecting
        // again to the same one, which would run the handler twice for each change.
        if (breakpoints != m_breakpoints) {
            m_breakpoints = breakpoints;
            connect(breakpoints,
                    &ResponsiveBreakpoints::activeNameChanged,
                    this,
                    [this](const QString &name) {
                        // stacksIn() tells whether the banner stacks under that breakpoint, so the
                        // cards take the opposite answer and turn together with the banner.
                        setSideBySide(!LinkageColendingBanner::stacksIn(name));
                    });
        }
        // The signal reports later changes only; the breakpoint already active has to be read
        // here.
        setSideBySide(!LinkageColendingBanner::stacksIn(breakpoints->activeName()));
        return;
    }
    QWidget *top = window();
    // When the page has come into another window, the filter moves along with it, so resizes of
    // the former window no longer turn the cards.
    if (top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        top->installEventFilter(this);
    }
    // No resize event need follow the show, so the present width is applied at once: at 800 the
    // cards are stacked, at 801 they stand side by side.
    setSideBySide(cardsSideBySideAt(top->width()));
}

bool SubmissionLanding::eventFilter(QObject *watched, QEvent *event)
{
    // The filter may still be installed when breakpoints are found on a later show; testing
    // m_breakpoints leaves the decision to them. The cast below holds because m_watchedWindow is
    // only ever set from window().
    if (watched == m_watchedWindow && !m_breakpoints && event->type() == QEvent::Resize)
        setSideBySide(cardsSideBySideAt(static_cast<QWidget *>(watched)->width()));
    // The resize is only observed: the base class's answer lets the event go on to the window.
    return QWidget::eventFilter(watched, event);
}

// clang-format off
LinkageSubmissionScreen::LinkageSubmissionScreen(QWidget *parent)
    : SubmissionLanding(content(), parent)
{
    setObjectName(QStringLiteral("linkageSubmissionScreen"));
}

// Being static, this can run in the constructor's initializer list, before the base class exists.
// The values are matched to the fields of Content by position, so a field added or moved there
// must be followed here and in the co-lending content.
SubmissionLanding::Content LinkageSubmissionScreen::content()
{
    // Only the page title is translated here. The other texts stay keys, because the landing
    // passes them through copyOf() itself.
    return {copyOf(QStringLiteral("linkage_submission_title")),
            QStringLiteral("assets/images/linkage_appbar_monochrome.svg"),
            QStringLiteral("linkage_beranda"),
            AppDrawerModel::linkage(),
            QStringLiteral("linkage_submission_title"),
            QStringLiteral("linkage_submission_subtitle"),
            QStringLiteral("linkage_submission_description"),
            {{QStringLiteral("assets/images/logo_bpr_velmora.webp"), 16}},
            {QStringLiteral("linkage_submission_first_card_title"),
             QStringLiteral("linkage_submission_first_card_description"),
             LinkageCreditMainRoute()},
            {QStringLiteral("linkage_submission_second_card_title"),
             QStringLiteral("linkage_submission_second_card_description"),
             LinkageDepositoRoute()}};
}

ColendingSubmissionScreen::ColendingSubmissionScreen(QWidget *parent)
    : SubmissionLanding(content(), parent)
{
    setObjectName(QStringLiteral("colendingSubmissionScreen"));
}

// Has two partner logos, each with its own height (28 and 16), and leaves the page title empty,
// which Content allows.
SubmissionLanding::Content ColendingSubmissionScreen::content()
{
    return {QString(),
            QStringLiteral("assets/images/colending_appbar_monochrome.svg"),
            QStringLiteral("colending_beranda"),
            AppDrawerModel::colending(),
            QStringLiteral("colending_submission_title"),
            QStringLiteral("colending_submission_subtitle"),
            QStringLiteral("colending_submission_description"),
            {{QStringLiteral("assets/images/logo-orvane-300x150.webp"), 28},
             {QStringLiteral("assets/images/logo_bpr_velmora.webp"), 16}},
            {QStringLiteral("colending_submission_first_card_title"),
             QStringLiteral("colending_submission_first_card_description"),
             ColendingDenganJaminanRoute()},
            {QStringLiteral("colending_submission_second_card_title"),
             QStringLiteral("colending_submission_second_card_description"),
             ColendingTanpaJaminanRoute()}};
}
// clang-format on
