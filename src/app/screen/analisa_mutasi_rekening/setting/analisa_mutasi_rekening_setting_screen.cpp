/*
 * Shows the active analysis package on one scrolling page and lets the user choose, switch or stop
 * it on two cards. The widgets are built once, and rebuild then fills them from the view model, at
 * the start and on each changed signal, so the package state itself stays in the view model. The
 * first show starts the reads through enter. A card press goes through onCardPressed to a stop
 * question, a direct save or a consent letter, and these paths share one save call and one failure
 * message. The coroutines hold the page and the view model by QPointer, because either may be gone
 * when a wait ends.
 */
#include "analisa_mutasi_rekening_setting_screen.h"

#include "app/components/global/global_layout.h"
#include "app/components/shared/amr_package/analisa_mutasi_rekening_setting_vm.h"
#include "app/components/shared/consent_letter/consent_letter.h"
#include "app/components/shared/consent_letter/html_document_view.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/upload_form/credit_activity_look.h"
#include "app/widgets/close_icon_button.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/status_indicator.h"
#include "app/widgets/tinput_container.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using ActivityTexts::fontOf;
using ActivityTexts::label;

namespace {

// Both the starting width of the card texts in htmlText and the upper bound to which placeActions
// lets them grow.
constexpr int kFeatureTextWidth = 270;

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

IconLook iconOf(const char *name, int size, const QColor &colour)
{
    return IconLook{sharedIcon(ControlIcons::named(name).resourcePath()), size, colour};
}

QLabel *wrapped(const QString &text, const QFont &font, const QColor &colour)
{
    QLabel *l = label(text, font, colour);
    l->setWordWrap(true);
    return l;
}

// The card texts are HTML of the translation files; their links open in the
// browser, and the keys reach each link as a Tab stop of its own.
HtmlDocumentView *htmlText(const QString &html)
{
    // Made without a parent; the card's layout takes it over in buildCard. The font, colours and
    // style are set before the document is shown.
    auto *text = new HtmlDocumentView;
    text->setTextLook(
        fontOf(FontFamily::mulish, 14, 400),
        QColor(AppColors::secondaryText),
        QStringLiteral("p{margin:0;} a{color:%1;}").arg(QColor(AppColors::primary).name()));
    text->setFixedWidth(kFeatureTextWidth);
    text->showDocument(html);
    return text;
}

// The package code serves twice: as a part of the translation keys of the card texts and as a part
// of the object names. A changed code therefore needs the translation keys changed with it.
QString paketKey(AmrPaket paket)
{
    return AmrPakets::code(paket);
}

} // namespace

// The one rule for what a card offers, used by rebuild for the look and by onCardPressed for the
// action, so the label and the effect of a press cannot drift apart. With esensial active, the
// esensial card gets the stop button and the komprehensif card the switch button; with no package
// active both get the choose button.
AnalisaMutasiRekeningSettingScreen::CardButton
AnalisaMutasiRekeningSettingScreen::cardButtonFor(AmrPaket card, std::optional<AmrPaket> active)
{
    if (!active)
        return {QStringLiteral("amr_setting.button_pilih_paket"), ButtonType::primary, false};
    if (*active == card)
        return {QStringLiteral("amr_setting.button_hentikan_paket"), ButtonType::danger, true};
    return {QStringLiteral("amr_setting.button_alihkan_paket"), ButtonType::secondary, false};
}

AnalisaMutasiRekeningSettingScreen::AnalisaMutasiRekeningSettingScreen(
    AnalisaMutasiRekeningSettingVm *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
{
    setObjectName(QStringLiteral("amrSettingScreen"));
    GlobalLayout::Params params;
    params.appBarServices = {
        AppBarServices{QStringLiteral("assets/images/amr_appbar_logo.svg"), 21}};
    params.activeKey = QStringLiteral("amr_setting");
    params.drawerModel = AppDrawerModel::analisaMutasiRekening();
    params.body = buildBody();
    // The refresh callback is handed to the layout and may be called late; through the weak
    // pointer such a call does nothing once the page is gone.
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    // A refresh reads the approvals again, but neither the package nor the last connection; those
    // come with enter.
    params.onRefresh = [self] {
        if (self)
            self->reloadApprovals();
    };
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new GlobalLayout(std::move(params)));
    connect(vm,
            &AnalisaMutasiRekeningSettingVm::changed,
            this,
            &AnalisaMutasiRekeningSettingScreen::rebuild);
    // buildBody leaves the card buttons without labels and the status as an empty widget, so one
    // pass is needed here before any signal arrives.
    rebuild();
}

// Builds the fixed frame of the page and stores the widgets that rebuild and placeActions change
// later. No package state is read here, except inside the download handler when it is pressed.
QWidget *AnalisaMutasiRekeningSettingScreen::buildBody()
{
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("amrSettingScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *outer = new QWidget;
    outer->setObjectName(QStringLiteral("amrSettingOuter"));
    scroll->setWidget(outer);
    auto *outerLayout = new QVBoxLayout(outer);
    // The right margin of 24 is repeated as a number in placeActions; change both together.
    outerLayout->setContentsMargins(0, 0, 24, 24);
    ScrollGutter::keepBarRoom(scroll, outerLayout);

    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("amrSettingPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    // The border of 1 on either side is the 2 that placeActions takes off the width. The selector
    // by object name keeps the border from the widgets inside the panel.
    panel->setStyleSheet(
        QStringLiteral("#amrSettingPanel{background:white;border:1px solid %1;border-radius:12px;}")
            .arg(QColor(AppColors::border).name()));
    outerLayout->addWidget(panel);
    outerLayout->addStretch(1);
    auto *column = new QVBoxLayout(panel);
    // placeActions reads these margins back from the layout, so they can change here without a
    // second edit.
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);

    m_headerRow = new QHBoxLayout;
    m_headerRow->setSpacing(0);
    auto *heading = label(copyOf(QStringLiteral("amr_setting.header")),
                          fontOf(FontFamily::poppins, 20, 600),
                          QColor(AppColors::darkText));
    heading->setObjectName(QStringLiteral("amrSettingHeading"));
    m_headerRow->addWidget(heading, 0, Qt::AlignVCenter);
    m_headerRow->addSpacing(16);
    m_indicator = new QWidget; // replaced on every rebuild
    m_headerRow->addWidget(m_indicator, 0, Qt::AlignVCenter);
    m_headerRow->addStretch(1);

    m_actionColumn = new QWidget;
    m_actionColumn->setObjectName(QStringLiteral("amrSettingActions"));
    auto *actions = new QVBoxLayout(m_actionColumn);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);
    ButtonParams zip;
    zip.label = copyOf(QStringLiteral("service_linked_management.download_zip"));
    zip.type = ButtonType::secondary;
    zip.height = 52;
    zip.fontSize = 16;
    zip.fontWeight = 400;
    zip.padding = QMargins(32, 14, 32, 14);
    zip.borderRadius = CornerRadii::all(10);
    zip.mainAxisSize = MainAxisSize::min;
    zip.icon = iconOf("folder_zip_outlined", 20, QColor(AppColors::primary));
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    // The package is read at the press, not when the button is built, so after a switch the
    // documents of the new package are fetched. Without an active package the handler leaves
    // before the optional is dereferenced.
    zip.onPressed = [self] {
        if (!self || !self->m_vm || !self->m_vm->currentPaket())
            return;
        const AmrPaket active = *self->m_vm->currentPaket();
        self->downloadDocuments(
            {AmrPakets::partnerTermsCode(active), AmrPakets::pricingCode(active)});
    };
    auto *zipButton = new Button(zip);
    zipButton->setObjectName(QStringLiteral("amrSettingDownloadZip"));
    actions->addWidget(zipButton, 0, Qt::AlignRight);
    m_logRow = new QWidget;
    m_logRow->setObjectName(QStringLiteral("amrSettingLog"));
    auto *log = new QHBoxLayout(m_logRow);
    log->setContentsMargins(0, 0, 0, 0);
    log->setSpacing(4);
    auto *historyIcon = new QLabel;
    historyIcon->setObjectName(QStringLiteral("amrSettingLogIcon"));
    const IconLook history = iconOf("history", 20, QColor(AppColors::secondaryText));
    // The pixmap is drawn once, for the pixel ratio the label has at this moment, so that the icon
    // is sharp on a dense screen.
    historyIcon->setPixmap(history.pixmap(historyIcon->devicePixelRatioF(), history.color));
    log->addWidget(historyIcon);
    m_logText = label({}, fontOf(FontFamily::poppins, 12, 400), QColor(AppColors::secondaryText));
    m_logText->setObjectName(QStringLiteral("amrSettingLogText"));
    m_logName = label({}, fontOf(FontFamily::poppins, 12, 600), QColor(AppColors::darkText));
    m_logName->setObjectName(QStringLiteral("amrSettingLogName"));
    log->addWidget(m_logText);
    log->addWidget(m_logName);
    actions->addWidget(m_logRow, 0, Qt::AlignRight);
    // The action column stands beside the heading, or under it where the panel is narrow.
    m_header = new QBoxLayout(QBoxLayout::LeftToRight);
    // This spacing counts in the needed width in placeActions, and once the header is turned it is
    // the gap between the heading and the actions below it.
    m_header->setSpacing(16);
    m_header->addLayout(m_headerRow, 1);
    m_header->addWidget(m_actionColumn, 0, Qt::AlignTop);
    column->addLayout(m_header);
    m_panel = panel;
    m_viewport = scroll->viewport();
    // The viewport's size changes reach the page through eventFilter, which fits the header and
    // the card texts again. The panel and header pointers that placeActions needs are set by now.
    m_viewport->installEventFilter(this);

    // The gap is a widget and not layout spacing, because rebuild has to hide it; spacing in a box
    // layout would remain.
    m_subheadingGap = new QWidget;
    m_subheadingGap->setFixedHeight(16);
    column->addWidget(m_subheadingGap);
    m_subheading = wrapped(copyOf(QStringLiteral("amr_setting.subheader")),
                           fontOf(FontFamily::mulish, 16, 400),
                           QColor(AppColors::secondaryText));
    m_subheading->setObjectName(QStringLiteral("amrSettingSubheading"));
    column->addWidget(m_subheading);
    // A package that could not be read: why, and a retry, where "choose a
    // package" would stand.
    m_failure = new LoadFailurePanel(QStringLiteral("amrSettingLoadFailure"));
    m_failure->setMinimumHeight(160);
    QPointer<AnalisaMutasiRekeningSettingScreen> guard(this);
    // A retry runs enter, so the package, the approvals and the last connection are all read
    // again, whichever of them failed.
    m_failure->setOnRetry([guard] {
        if (guard)
            guard->enter();
    });
    // Hidden until rebuild finds a failure to tell.
    m_failure->hide();
    column->addWidget(m_failure);
    column->addSpacing(40);

    auto *cards = new QHBoxLayout;
    cards->setSpacing(24);
    // Equal stretch factors share the row evenly between the cards; placeActions relies on this
    // when it halves the width.
    cards->addWidget(buildCard(AmrPaket::esensial), 1);
    cards->addWidget(buildCard(AmrPaket::komprehensif), 1);
    column->addLayout(cards);
    return scroll;
}

// Builds one card with its texts and a button that has only its measures yet. rebuild adds the
// label, the type and the handler, since these depend on the active package.
QWidget *AnalisaMutasiRekeningSettingScreen::buildCard(AmrPaket paket)
{
    auto *card = new QWidget;
    // The name is also the selector of the style below, which limits the background and the border
    // to the card itself.
    const QString name = QStringLiteral("amrCard_") + paketKey(paket);
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#%1{background:%2;border:1px solid %3;border-radius:16px;}")
            .arg(name, QColor(AppColors::hoverGrey).name(), QColor(AppColors::border).name()));
    card->setMinimumHeight(680);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 40);
    column->setSpacing(0);
    column->addWidget(
        new AppAssetImage(AmrPakets::icon(paket), 40, 40, AppBoxFit::contain), 0, Qt::AlignLeft);
    column->addSpacing(16);
    const QString titleKey = paket == AmrPaket::esensial
                                 ? QStringLiteral("amr_setting.paket_esensial")
                                 : QStringLiteral("amr_setting.paket_komprehensif");
    column->addWidget(
        label(copyOf(titleKey), fontOf(FontFamily::poppins, 18, 600), QColor(AppColors::darkText)));
    column->addSpacing(16);

    ButtonParams params;
    params.height = 45;
    params.fontSize = 14;
    params.padding = QMargins(16, 12, 16, 12);
    params.mainAxisSize = MainAxisSize::max; // as wide as the card
    auto *button = new Button(params);
    button->setObjectName(QStringLiteral("amrCardButton_") + paketKey(paket));
    // Slot 0 is esensial and slot 1 komprehensif. rebuild finds the buttons by the same test, so
    // the two places must agree.
    m_cardButtons[paket == AmrPaket::esensial ? 0 : 1] = button;
    column->addWidget(button);
    column->addSpacing(24);
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;").arg(QColor(AppColors::border).name()));
    column->addWidget(line);
    column->addSpacing(24);

    struct Feature
    {
        const char *icon;
        const char *key;
    };
    // Each key is used twice: "biaya" gives the title under amr_setting.cards.header.biaya and the
    // text under amr_setting.cards.value, followed by the package code and biaya. A new row needs
    // a title and one text for each package.
    const Feature features[] = {{"assets/icon/discount.svg", "biaya"},
                                {"assets/icon/account_balance.svg", "cakupan_bank"},
                                {"assets/icon/thumb_up.svg", "fitur"},
                                {"assets/icon/file_download.svg", "example"}};
    // Puts the gap between rows only: four rows get three gaps of 20, with none above the first.
    bool first = true;
    for (const Feature &f : features) {
        if (!first)
            column->addSpacing(20);
        first = false;
        auto *row = new QHBoxLayout;
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(16);
        auto *icon = new AppAssetImage(QString::fromLatin1(f.icon), 20, 20, AppBoxFit::contain);
        icon->setFixedSize(20, 20);
        row->addWidget(icon, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(
            label(copyOf(QStringLiteral("amr_setting.cards.header.") + QLatin1String(f.key)),
                  fontOf(FontFamily::poppins, 14, 600),
                  QColor(AppColors::darkText)));
        HtmlDocumentView *value = htmlText(copyOf(QStringLiteral("amr_setting.cards.value.%1.%2")
                                                      .arg(paketKey(paket), QLatin1String(f.key))));
        // Collected from both cards, so that placeActions can give all these texts one width.
        m_featureTexts.append(value);
        value->setObjectName(
            QStringLiteral("amrCardText_%1_%2").arg(paketKey(paket), QLatin1String(f.key)));
        texts->addWidget(value);
        row->addLayout(texts);
        row->addStretch(1);
        column->addLayout(row);
    }
    // Takes up the height left over by the minimum of 680 or by a taller neighbour card, so that
    // the rows stay at the top.
    column->addStretch(1);
    return card;
}

bool AnalisaMutasiRekeningSettingScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed here. The base class's answer is returned, so the viewport still
    // handles its own resize.
    if (watched == m_viewport && event->type() == QEvent::Resize)
        placeActions();
    return QWidget::eventFilter(watched, event);
}

// Runs on each resize of the viewport and at the end of rebuild. It chooses the header's direction
// and the width of the card texts from the same available width.
void AnalisaMutasiRekeningSettingScreen::placeActions()
{
    if (!m_panel || !m_header || !m_viewport)
        return;
    // Measured on the scroll area's view, not the panel, whose width follows what it holds:
    // less the panel's right margin, its border and its padding.
    const QMargins margins = m_panel->layout()->contentsMargins();
    // With a viewport of 800 this gives 800 - 24 - 2 - 32 - 32 = 710.
    const int available = m_viewport->width() - 24 - 2 - margins.left() - margins.right();
    // isVisible is also false while the page itself is not on screen, so the call from the
    // constructor counts no width for the actions; later calls measure again. With 710 available,
    // a heading row of 400 and actions of 300 need 400 + 16 + 300 = 716, and the actions move
    // below the heading.
    const int needed = m_headerRow->sizeHint().width() + m_header->spacing() +
                       (m_actionColumn->isVisible() ? m_actionColumn->sizeHint().width() : 0);
    const QBoxLayout::Direction direction =
        needed > available ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
    if (m_header->direction() != direction)
        m_header->setDirection(direction);
    // The card texts are 270 wide where there is room, narrower on a small window rather
    // than the page scrolling sideways: half the panel less the gap between the cards,
    // the cards' padding, the rows' insets and the icon with its gap.
    const int card = (available - 24) / 2;
    // Padding, insets, icon and gap take 116 of a card. A viewport of 800 leaves 710, so a card
    // has 343 and its text 227. From a viewport of 886 upwards the text stays at 270, and from 586
    // downwards at 120, which also keeps the width from becoming negative.
    const int text = std::clamp(card - 2 * 24 - 2 * 16 - 20 - 16, 120, kFeatureTextWidth);
    for (QWidget *feature : std::as_const(m_featureTexts))
        feature->setFixedWidth(text);
}

// Brings every changing part in line with the view model. It keeps no memory of the last state, so
// it may run at any time and as often as wanted.
void AnalisaMutasiRekeningSettingScreen::rebuild()
{
    if (!m_vm)
        return;
    const std::optional<AmrPaket> active = m_vm->currentPaket();
    auto *indicator =
        new StatusIndicator(active ? AmrPakets::displayName(*active)
                                   : copyOf(QStringLiteral("amr_setting.not_yet_choose_package")),
                            active.has_value());
    indicator->setObjectName(QStringLiteral("amrSettingStatus"));
    // Unknown is not "not chosen": without a read the status says nothing.
    const std::optional<LoadFailure> failure =
        active ? std::optional<LoadFailure>() : m_vm->paketFailure();
    // A package kept from an earlier read shows with the failure beside it;
    // the documents or the last connection that did not load are told too.
    const std::optional<LoadFailure> told =
        m_vm->paketFailure() ? m_vm->paketFailure() : m_vm->partsFailure();
    // Two values, as they answer different questions: failure hides the status, told fills the
    // panel. A kept package whose new read failed has told but no failure, so the status and the
    // panel show together. Without a package, a failure of the parts alone still lets the status
    // say that none is chosen.
    if (told)
        m_failure->setFailure(*told);
    m_failure->setVisible(told.has_value());
    // The layout hands back the old item; it is ours to delete.
    delete m_headerRow->replaceWidget(m_indicator, indicator);
    // Taking the old indicator out of the layout does not destroy it; it would stay as a child
    // widget, one more with each rebuild.
    delete m_indicator;
    // The next rebuild needs this pointer to find the widget it has to replace.
    m_indicator = indicator;
    // Shown or hidden once the row holds it: a widget without a parent that is
    // shown is a window of its own.
    indicator->setVisible(!failure);

    // The invitation to choose appears only when it is known that no package is active, not when
    // the read failed.
    m_subheading->setVisible(!active && !failure);
    // The gap depends on the package alone: with a failure and no package it stays, and separates
    // the failure panel from the header.
    m_subheadingGap->setVisible(!active);
    m_actionColumn->setVisible(active.has_value());
    // The log line needs both the name and the date; with one of them missing the row is hidden,
    // while the download button above it stays.
    const bool logged =
        !m_vm->lastConnectedName().isEmpty() && !m_vm->lastConnectedDate().isEmpty();
    m_logRow->setVisible(logged);
    // The package name in the line comes from the active package, so without one nothing is
    // written. An older text may then remain, but the whole action column is hidden.
    if (logged && active) {
        m_logText->setText(copyOf(QStringLiteral("service_linked_management.desc_label_1")) +
                           QLatin1Char(' ') + m_vm->lastConnectedDate() + QLatin1Char(' ') +
                           copyOf(QStringLiteral("service_linked_management.desc_label_2")));
        m_logName->setText(QLatin1Char(' ') + m_vm->lastConnectedName() + QStringLiteral(" (") +
                           copyOf(QStringLiteral("service_linked_management.package_label")) +
                           QLatin1Char(' ') + AmrPakets::displayName(*active) + QLatin1Char(')'));
    }

    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    for (const AmrPaket paket : {AmrPaket::esensial, AmrPaket::komprehensif}) {
        Button *button = m_cardButtons[paket == AmrPaket::esensial ? 0 : 1];
        const CardButton look = cardButtonFor(paket, active);
        // Starts from the button's present parameters, so the height, font and padding set in
        // buildCard are kept while the label, type, state and handler change.
        ButtonParams params = button->params();
        params.label = copyOf(look.labelKey);
        params.type = look.type;
        // Choosing while the current package is unknown could act on a wrong state.
        params.isDisabled = !m_vm->canChangePaket() || m_vm->paketFailure().has_value();
        // The handler holds the card's package, not the action. What a press does is decided in
        // onCardPressed from the state at that time.
        params.onPressed = [self, paket] {
            if (self)
                self->onCardPressed(paket);
        };
        button->setParams(params);
    }
    // The status text and the visible actions may have changed the width the header needs, and no
    // resize of the viewport need follow from that.
    placeActions();
}

// Starts the first load when the page is first shown rather than when it is built. Hiding and
// showing the page again does not load anew.
void AnalisaMutasiRekeningSettingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_entered)
        return;
    // Set before the timer fires, so a second show event in between cannot start a second load.
    m_entered = true;
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    // Puts the load off until control is back in the event loop, after the show event has been
    // dealt with.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->enter();
    });
}

// Used by the first show and by the retry of the failure panel. It hands nothing on to the page:
// rebuild takes the results from the view model.
QCoro::Task<> AnalisaMutasiRekeningSettingScreen::enter()
{
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    QPointer<AnalisaMutasiRekeningSettingVm> vm(m_vm);
    if (!vm)
        co_return;
    FullScreenLoading::show(this);
    // The three reads run side by side; the veil stays until the last one ends.
    QCoro::Task<std::optional<AmrPaket>> paket = vm->getCurrentPaket();
    // A QCoro task starts when it is called, not when it is awaited, so this read is already under
    // way beside the package read.
    QCoro::Task<> approvals = vm->getAppApproval();
    QCoro::Task<> log = vm->getAmrLastConnectedLog();
    // The awaits only collect the ends: reads of 1, 2 and 3 seconds take about 3 together, not 6.
    // The returned package is dropped here, as the page reads it from the view model.
    co_await paket;
    co_await approvals;
    co_await log;
    // The page may have been destroyed during the waits, so it is touched only through the weak
    // pointer.
    if (self)
        FullScreenLoading::hide(self);
}

QCoro::Task<> AnalisaMutasiRekeningSettingScreen::reloadApprovals()
{
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    QPointer<AnalisaMutasiRekeningSettingVm> vm(m_vm);
    if (!vm)
        co_return;
    FullScreenLoading::show(this);
    co_await vm->getAppApproval();
    if (self)
        FullScreenLoading::hide(self);
}

// Asks again whether a change is allowed, since that may have changed after the button was last
// set up. Nothing is saved for an active package before the stop question is answered.
void AnalisaMutasiRekeningSettingScreen::onCardPressed(AmrPaket paket)
{
    if (!m_vm || !m_vm->canChangePaket())
        return;
    if (cardButtonFor(paket, m_vm->currentPaket()).stops) {
        showStopConfirmation(paket);
        return;
    }
    // The view model chooses the way for a package that is not active. Only atOnce saves directly;
    // consentLetter saves after the letter is confirmed, and textsMissing ends with a message and
    // no save.
    switch (m_vm->connectPlan(paket)) {
    case AnalisaMutasiRekeningSettingVm::ConnectPlan::atOnce:
        connectAtOnce(paket);
        break;
    case AnalisaMutasiRekeningSettingVm::ConnectPlan::consentLetter:
        showConsentLetter(paket);
        break;
    case AnalisaMutasiRekeningSettingVm::ConnectPlan::textsMissing:
        ToastHelper::show(this, copyOf(QStringLiteral("amr_setting.error.documents_missing")));
        break;
    }
}

// Saves a package without a letter, so unlike submitConsent it posts no approvals.
QCoro::Task<> AnalisaMutasiRekeningSettingScreen::connectAtOnce(AmrPaket paket)
{
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    QPointer<AnalisaMutasiRekeningSettingVm> vm(m_vm);
    if (!vm)
        co_return;
    FullScreenLoading::show(this);
    // A named local lives in the coroutine's frame until the save has ended, so it stays valid
    // even where the callee keeps a reference to it.
    const std::optional<AmrPaket> chosen = paket;
    const bool saved = co_await vm->saveCurrentActivePaket(chosen);
    // From here on the code uses the page directly, so it must leave first if the page is gone.
    if (!self)
        co_return;
    // The veil goes before the popup or the message appears.
    FullScreenLoading::hide(this);
    if (saved)
        showSuccess(paket);
    else
        tellSaveFailed();
}

// To be called after a save that returned false, since it reads the failure that save left in the
// view model. The uncertain case is tested first, because the later messages would say or suggest
// that nothing was kept.
void AnalisaMutasiRekeningSettingScreen::tellSaveFailed()
{
    if (!m_vm)
        return;
    const ApiFailure &why = m_vm->saveFailure();
    // An answer lost after the whole write had left, or an answer that could
    // not be read, may hide a package that was kept: "not saved" could invite
    // a change the bank never meant.
    if (why.mayHaveBeenTaken()) {
        ToastHelper::show(this, copyOf(QStringLiteral("amr_setting.error.save_uncertain")));
        return;
    }
    // A refusal says the server's reason; any other failure that nothing was kept.
    const QString refusal = refusalText(why);
    // An empty text means there is no reason from the server to pass on, and the general message
    // takes its place.
    ToastHelper::show(this,
                      refusal.isEmpty() ? copyOf(QStringLiteral("amr_setting.error.save_failed"))
                                        : refusal);
}

// Builds the letter from the approvals already read. Opening it saves nothing; only its confirm
// callback leads to submitConsent.
void AnalisaMutasiRekeningSettingScreen::showConsentLetter(AmrPaket paket)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer || !m_vm)
        return;
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    // The order of the two add calls below is the order of the documents: partner terms first,
    // then pricing.
    QList<ConsentLetterContent> documents;
    // Capturing by reference is enough here, as add is called only within this function. The
    // download handler inside it outlives the function and therefore copies what it needs.
    const auto add = [&](const QString &type,
                         const QString &tab,
                         const QString &checkKey,
                         const QString &downloadKey) {
        const std::optional<QString> text = m_vm->approval(type).text;
        // A document without text is left out: with terms present and an empty pricing text, the
        // letter holds one document.
        if (!text || text->isEmpty())
            return;
        ConsentLetterContent c;
        c.tabTitle = tab;
        c.htmlContent = *text;
        // The text is rich text because of the bold part, so both translations are escaped; an
        // ampersand or an angle bracket in them then shows as itself.
        c.checkboxText =
            QStringLiteral("<b>%1</b> %2")
                .arg(copyOf(checkKey).toHtmlEscaped(),
                     copyOf(
                         QStringLiteral("service_linked_management_detail.consent_letter_checkbox"))
                         .toHtmlEscaped());
        c.downloadText = copyOf(downloadKey);
        // Downloads this one document, while the button in the header asks for both documents of
        // the active package.
        c.onDownload = [self, type] {
            if (self)
                self->downloadDocuments({type});
        };
        documents.append(c);
    };
    add(AmrPakets::partnerTermsCode(paket),
        QStringLiteral("S&K Partner"),
        QStringLiteral("service_linked_management_detail.syarat_ketentuan_partner"),
        QStringLiteral("service_linked_management.download_snkpartner"));
    add(AmrPakets::pricingCode(paket),
        QStringLiteral("Ketentuan Biaya"),
        QStringLiteral("service_linked_management_detail.pricing_policy"),
        QStringLiteral("service_linked_management.download_ketentuanbiaya"));
    // The confirm callback goes into the letter's constructor before a pointer to the letter
    // exists. Both sides share this holder, which is filled after construction; a plain QPointer
    // copied into the callback would stay null. The holder does not own the letter, so the two do
    // not keep each other alive.
    auto dialog = std::make_shared<QPointer<QWidget>>();
    auto *letter = new ConsentLetter(
        copyOf(QStringLiteral("consent_letter_popup.title")),
        documents,
        copyOf(QStringLiteral("service_linked_management_detail.connect_service")),
        [self, paket, dialog] {
            if (self)
                self->submitConsent(paket, *dialog);
        });
    letter->setObjectName(QStringLiteral("amrConsentLetter"));
    *dialog = letter;
    ModalOptions options;
    options.barrierDismissible = true;
    layer->showDialog(letter, options);
}

// Saves the package, then posts the approvals, and only then closes the letter and tells of the
// success. The dialog pointer is weak, since the letter may be dismissed during the waits.
QCoro::Task<> AnalisaMutasiRekeningSettingScreen::submitConsent(AmrPaket paket,
                                                                QPointer<QWidget> dialog)
{
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    QPointer<AnalisaMutasiRekeningSettingVm> vm(m_vm);
    if (!vm)
        co_return;
    FullScreenLoading::show(this);
    const std::optional<AmrPaket> chosen = paket;
    const bool saved = co_await vm->saveCurrentActivePaket(chosen);
    // The approvals are recorded only for a package the backend took.
    if (saved && vm)
        co_await vm->postApprovalUser(paket);
    // The page is tested only after the approvals, so a saved package still gets them when the
    // page was closed during the save, as long as the view model lives.
    if (!self)
        co_return;
    FullScreenLoading::hide(this);
    // The letter stays open after a failed save, so the user can confirm again without reopening
    // it.
    if (!saved) {
        tellSaveFailed();
        co_return;
    }
    // Closed before the success popup opens, so that the two do not stand on top of each other.
    if (dialog)
        ModalLayer::closeDialogOf(dialog);
    showSuccess(paket);
}

// The list is taken by value: the callers pass temporaries, and the coroutine needs its own copy
// once it has been suspended.
QCoro::Task<> AnalisaMutasiRekeningSettingScreen::downloadDocuments(QStringList types)
{
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    QPointer<AnalisaMutasiRekeningSettingVm> vm(m_vm);
    if (!vm)
        co_return;
    FullScreenLoading::show(this);
    const bool ok = co_await vm->downloadPdfAppApproval(types, this);
    if (!self)
        co_return;
    FullScreenLoading::hide(this);
    // Only a failure is told; after a successful download the page just lifts the veil.
    if (!ok)
        ToastHelper::show(this, copyOf(QStringLiteral("amr_setting.error.download_failed")));
}

void AnalisaMutasiRekeningSettingScreen::showSuccess(AmrPaket paket)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    // The translation holds a marker for the package name, which is replaced in this copy. A title
    // without the marker is shown unchanged.
    QString title = copyOf(QStringLiteral("amr_setting.popup.success.title"));
    title.replace(QStringLiteral("[NamaPaket]"), AmrPakets::displayName(paket));
    QLabel *text = wrapped(copyOf(QStringLiteral("amr_setting.popup.success.description")),
                           fontOf(FontFamily::mulish, 16, 400),
                           QColor(AppColors::secondaryText));
    text->setAlignment(Qt::AlignCenter);
    auto *gap = new QWidget;
    gap->setFixedHeight(16);
    auto *popup = new PopupConfirm(title,
                                   {gap, text},
                                   iconOf("check_circle_outline", 40, QColor(AppColors::success)),
                                   QColor(AppColors::greenBackground),
                                   {},
                                   QStringLiteral("OK"));
    popup->setObjectName(QStringLiteral("amrSuccessPopup"));
    ModalOptions options;
    // Unlike the letter and the stop question, this popup may not be dismissed through the
    // barrier; it is left by its OK button.
    options.barrierDismissible = false;
    layer->showDialog(popup, options);
}

// Asks before the active package is stopped. The package given serves only to name it in the
// title; the stop itself saves an empty choice.
void AnalisaMutasiRekeningSettingScreen::showStopConfirmation(AmrPaket active)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(40, 20, 40, 40);
    column->setSpacing(0);
    auto *close = new CloseIconButton(30, QColor(AppColors::hint));
    close->setObjectName(QStringLiteral("amrStopClose"));
    column->addWidget(close, 0, Qt::AlignRight);
    QString title = copyOf(QStringLiteral("amr_setting.popup.hentikan.title"));
    title.replace(QStringLiteral("[NamaPaket]"), AmrPakets::displayName(active));
    column->addWidget(
        wrapped(title, fontOf(FontFamily::poppins, 18, 600), QColor(AppColors::darkText)));
    column->addSpacing(24);
    column->addWidget(wrapped(copyOf(QStringLiteral("amr_setting.popup.hentikan.description")),
                              fontOf(FontFamily::mulish, 16, 400),
                              QColor(AppColors::secondaryText)));
    column->addSpacing(32);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(24);
    buttons->addStretch(1);
    // Gives both buttons the same measures. Two of 198 with the gap of 24 make 420, and with the
    // body's margins of 40 on either side 500, the number given to the container below.
    const auto button = [](const QString &text, ButtonType type, const QString &name) {
        ButtonParams p;
        p.label = text;
        p.type = type;
        p.width = 198;
        p.height = 52;
        p.padding = QMargins(20, 8, 20, 8);
        p.borderRadius = CornerRadii::all(6);
        auto *b = new Button(p);
        b->setObjectName(name);
        return b;
    };
    Button *cancel = button(
        copyOf(QStringLiteral("cancel")), ButtonType::secondary, QStringLiteral("amrStopCancel"));
    Button *stop = button(copyOf(QStringLiteral("amr_setting.popup.hentikan.button_hentikan")),
                          ButtonType::danger,
                          QStringLiteral("amrStopConfirm"));
    buttons->addWidget(cancel);
    buttons->addWidget(stop);
    column->addLayout(buttons);
    auto *container = new TinputContainer(std::nullopt, 500, std::nullopt, {body});
    container->setObjectName(QStringLiteral("amrStopPopup"));
    // The handlers need the container in order to close it, and it is made after the buttons. So
    // the buttons are created without handlers and receive them below through setParams.
    QPointer<QWidget> dialog(container);
    // With the container as the context object, the connection ends together with the popup.
    connect(close, &QAbstractButton::clicked, container, [dialog] {
        if (dialog)
            ModalLayer::closeDialogOf(dialog);
    });
    ButtonParams cancelParams = cancel->params();
    cancelParams.onPressed = [dialog] {
        if (dialog)
            ModalLayer::closeDialogOf(dialog);
    };
    cancel->setParams(cancelParams);
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    ButtonParams stopParams = stop->params();
    // The press does not close the popup by itself; stopPaket does so once the save has succeeded.
    stopParams.onPressed = [self, dialog] {
        if (self)
            self->stopPaket(dialog);
    };
    stop->setParams(stopParams);
    ModalOptions options;
    options.barrierDismissible = true;
    layer->showDialog(container, options);
}

// The counterpart of connectAtOnce, with the same save call and the same failure message. Instead
// of showing a success popup it closes the question.
QCoro::Task<> AnalisaMutasiRekeningSettingScreen::stopPaket(QPointer<QWidget> dialog)
{
    QPointer<AnalisaMutasiRekeningSettingScreen> self(this);
    QPointer<AnalisaMutasiRekeningSettingVm> vm(m_vm);
    if (!vm)
        co_return;
    FullScreenLoading::show(this);
    // An empty optional stands for no package, and saving it is what stops the active one.
    const std::optional<AmrPaket> none;
    const bool saved = co_await vm->saveCurrentActivePaket(none);
    if (!self)
        co_return;
    FullScreenLoading::hide(this);
    // After a failure the question stays open under the message, so the stop can be tried again or
    // cancelled.
    if (!saved) {
        tellSaveFailed();
        co_return;
    }
    if (dialog)
        ModalLayer::closeDialogOf(dialog);
}
