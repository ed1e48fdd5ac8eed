/*
 * Shows the tutorial page: a drawer of topics and, for the selected one, a card with its title,
 * description and a grid of tutorial cards. The constructor builds the widgets once; after that,
 * each changed() of the view model runs rebuild(), which sets texts and visibility and hands the
 * frame new arguments. Taps, searches and refreshes go to the view model and come back by that
 * same signal. Only the tutorial cards are recreated, by rebuildCards(), either from rebuild() or
 * when a resize alters the column count. The view model may be null, so its uses are guarded.
 */
#include "getting_started_screen.h"

#include "app/components/shared/load_failure_panel.h"

#include "getting_started_vm.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include "app/components/shared/card/tutorial_card.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/components/shared/input/input.h"
#include "app/screen/page_frame_seam.h"
#include "app/widgets/field_icon_button.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/route/app_navigator.h"
#include "system/services/tutorial_config.h"

#include <QGridLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Used both as the grid's spacing and in the sum of columnCount(), which must agree for the cards
// to fit.
constexpr int kGap = 20;
constexpr double kMaxCellWidth = 280.66;

// The label has no parent yet; the layout it is added to gives it one.
QLabel *styledLabel(const QString &family, int px, QFont::Weight weight, QRgb color)
{
    auto *label = new QLabel;
    QFont font(family);
    font.setPixelSize(px);
    font.setWeight(weight);
    label->setFont(font);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::css(color)));
    return label;
}

} // namespace

GettingStartedScreen::GettingStartedScreen(std::optional<QString> guideKey,
                                           GettingStartedVM *vm,
                                           QWidget *parent)
    : QWidget(parent)
    , m_guideKey(std::move(guideKey))
    , m_vm(vm)
    , m_search(new TextEditingController(QString(), this))
{
    setObjectName(QStringLiteral("gettingStartedScreen"));

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("gettingStartedScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("gettingStartedContent"));
    auto *contentLayout = new QVBoxLayout(content);
    // The right margin here and the card's padding below are subtracted by number in
    // columnCount(); a change to either belongs there too.
    contentLayout->setContentsMargins(0, 0, 24, 24);
    // The card keeps its width whether the scroll bar shows or not, as the
    // other pages' cards do.
    ScrollGutter::keepBarRoom(m_scroll, contentLayout);

    m_card = new QWidget;
    m_card->setObjectName(QStringLiteral("gettingStartedCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    // The id selector confines the border and background to the card; an unqualified rule would
    // pass to the labels and inputs inside it.
    m_card->setStyleSheet(
        QStringLiteral("#gettingStartedCard { background: white; border: 1px solid "
                       "%1; border-radius: 12px; }")
            .arg(AppColors::css(AppColors::border)));
    auto *cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(24, 24, 24, 24);
    cardLayout->setSpacing(0);
    m_title = styledLabel(FontFamily::poppins, 18, QFont::DemiBold, AppColors::darkText);
    m_title->setObjectName(QStringLiteral("gettingStartedTitle"));
    m_description = styledLabel(FontFamily::mulish, 16, QFont::Normal, AppColors::secondaryText);
    m_description->setObjectName(QStringLiteral("gettingStartedDescription"));
    cardLayout->addWidget(m_title);
    cardLayout->addSpacing(16);
    cardLayout->addWidget(m_description);
    cardLayout->addSpacing(24);

    auto *clear = new FieldIconButton(
        AppIcon::close(), 20, QColor(0x1B, 0x65, 0x8C), [this] { m_search->setText(QString()); });
    clear->setObjectName(QStringLiteral("gettingStartedSearchClear"));
    clear->setAccessibleName(QStringLiteral("Hapus pencarian"));
    clear->setToolTip(QStringLiteral("Hapus pencarian"));
    Input::Params params;
    params.placeholder =
        AppCopy::instance().tr(QStringLiteral("getting_started.placeholder_tutorial"));
    params.prefixIcon = AppIcon::search();
    params.suffixIcon = clear;
    params.size = Input::Size::large;
    params.controller = m_search;
    m_searchInput = new Input(params);
    m_searchInput->setObjectName(QStringLiteral("gettingStartedSearch"));
    cardLayout->addWidget(m_searchInput);
    cardLayout->addSpacing(24);

    m_grid = new QWidget;
    m_grid->setObjectName(QStringLiteral("gettingStartedGrid"));
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(kGap);
    m_gridLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cardLayout->addWidget(m_grid);

    m_notFound = new QWidget;
    m_notFound->setObjectName(QStringLiteral("gettingStartedNotFound"));
    auto *notFoundLayout = new QVBoxLayout(m_notFound);
    notFoundLayout->setContentsMargins(0, 60, 0, 60);
    notFoundLayout->addWidget(
        new ImageFluid(QStringLiteral("assets/images/search_not_found.png"), 120, 120),
        0,
        Qt::AlignHCenter);
    notFoundLayout->addSpacing(24);
    auto *notFoundText = styledLabel(FontFamily::poppins, 12, QFont::Medium, AppColors::darkText);
    notFoundText->setObjectName(QStringLiteral("gettingStartedNotFoundText"));
    notFoundText->setText(
        AppCopy::instance().tr(QStringLiteral("getting_started.search_notfound")));
    notFoundText->setAlignment(Qt::AlignCenter);
    notFoundLayout->addWidget(notFoundText);
    cardLayout->addWidget(m_notFound);
    cardLayout->addStretch();

    m_failure = new LoadFailurePanel(QStringLiteral("gettingStartedLoadFailure"));
    // The key is read when retry is pressed, so a guide key set after construction is the one
    // fetched.
    m_failure->setOnRetry([this] {
        if (m_vm)
            m_vm->refreshData(m_guideKey);
    });
    m_failure->hide();
    // The panel sits beside the card, not in it, because the card is hidden when no topic is
    // selected, which is just when the panel may show.
    contentLayout->addWidget(m_failure);
    contentLayout->addWidget(m_card);
    contentLayout->addStretch();
    m_scroll->setWidget(content);
    // The column count depends on the viewport's width, so the viewport is watched and not the
    // page.
    m_scroll->viewport()->installEventFilter(this);

    m_frame = new PageFrameSeam(m_scroll, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // 40 % black over the whole page with a white spinner while loading.
    m_veil = new QWidget(this);
    m_veil->setObjectName(QStringLiteral("gettingStartedLoading"));
    m_veil->setAttribute(Qt::WA_StyledBackground);
    // An alpha of 102 out of 255 is the 40 %.
    m_veil->setStyleSheet(
        QStringLiteral("#gettingStartedLoading { background: rgba(0,0,0,102); }"));
    auto *veilLayout = new QVBoxLayout(m_veil);
    auto *spinner = new TcircularProgressIndicator(m_veil);
    spinner->setObjectName(QStringLiteral("gettingStartedSpinner"));
    veilLayout->addWidget(spinner, 0, Qt::AlignCenter);

    clear->setVisible(false);
    // Typing and the clear button both end up here through the controller, so the button's
    // visibility and the view model's search text follow from one place.
    connect(m_search, &TextEditingController::changed, this, [this, clear] {
        clear->setVisible(!m_search->text().isEmpty());
        if (m_vm)
            m_vm->searchTutorial(m_search->text());
    });
    // Connected before initialize() is queued below, so no change it reports is missed.
    if (m_vm)
        connect(m_vm, &GettingStartedVM::changed, this, &GettingStartedScreen::rebuild);
    rebuild();
    QPointer<GettingStartedScreen> self(this);
    // Loading starts from the event loop, once the constructor has returned, so its first changes
    // meet a finished page.
    QTimer::singleShot(0, this, [self] {
        if (self && self->m_vm)
            self->m_vm->initialize(self->m_guideKey);
    });
}

// An unchanged key does nothing, so setting the same one repeatedly does not initialize the view
// model again.
void GettingStartedScreen::setGuideKey(std::optional<QString> guideKey)
{
    if (guideKey == m_guideKey)
        return;
    m_guideKey = std::move(guideKey);
    if (m_vm)
        m_vm->initialize(m_guideKey);
}

void GettingStartedScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The veil is in no layout, so it covers the page only because its geometry is set here.
    m_veil->setGeometry(rect());
}

bool GettingStartedScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only observed and still goes on to the viewport. The rebuild is put off to the
    // event loop, so that cards are not deleted and created in the middle of a resize.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize &&
        columnCount() != m_columns)
        QTimer::singleShot(0, this, [this] {
            // Several resizes can queue several of these calls. The first one updates m_columns,
            // and the rest then find nothing to do.
            if (columnCount() != m_columns)
                rebuildCards();
        });
    return QWidget::eventFilter(watched, event);
}

int GettingStartedScreen::columnCount() const
{
    // The cards keep their 250 by 280 size (a cell is at most 280.66 wide), so
    // as many columns as whole cards fit, never fewer than one.
    // The scroll view's width, less the content's right margin and the card's padding.
    const int available = qMax(1, m_scroll->viewport()->width() - 24 - 48 - 2);
    const double cell = qMin(kMaxCellWidth, double(TutorialCard::cardWidth));
    // Columns n need n cells and n - 1 gaps, so adding one gap to the width lets each cell count
    // with its gap. With cells of 250, a viewport of 864 leaves 790 and (790 + 20) / 270 gives 3
    // columns; at 863 it is just under 3 and gives 2.
    return qMax(1, int(std::floor((available + kGap) / (cell + kGap))));
}

// Sets the whole visible state afresh from the view model, so it can run at any time and any
// number of times once the constructor has built the widgets.
void GettingStartedScreen::rebuild()
{
    const bool loading = m_vm && m_vm->isLoading();
    m_veil->setVisible(loading);
    // Raised so that it lies above the frame, its sibling.
    m_veil->raise();

    const std::optional<Guide> selected = m_vm ? m_vm->selectedGuide() : std::nullopt;
    const QList<Guide> &topics = GettingStartedVM::guides();

    PageFrameArgs args;
    args.pageTitle = QStringLiteral("Tutorial");
    args.appBarServices = {AppBarServices{QStringLiteral("assets/images/logo_tutorial.svg"), 14}};
    // Made by the same selectionKey() as the items' keys below, so the active topic can be matched
    // to its drawer item.
    args.activeKey = selected ? GettingStartedVM::selectionKey(*selected) : QString();
    args.drawerModelKey = QStringLiteral("tutorialDrawerMenu");
    for (const Guide &topic : topics) {
        DrawerItem item;
        item.title = topic.title;
        item.key = GettingStartedVM::selectionKey(topic);
        const auto &icons = TutorialGuides::tutorialIconMap();
        // A topic whose key has no entry in the map keeps an item without an icon.
        if (const auto icon = icons.constFind(item.key); icon != icons.cend()) {
            item.icon = icon->assetPath();
            // A picture stays the same grey picture when active; a glyph turns to its filled form.
            const TutorialIcon active =
                TutorialGuides::tutorialIconActiveMap().value(item.key, *icon);
            item.activeIcon = icon->imagePath.isEmpty() ? active.assetPath() : icon->assetPath();
        }
        QPointer<GettingStartedVM> vm = m_vm;
        // The callback holds a copy of the topic, as it outlives this loop, and a guarded pointer,
        // as it may outlive the view model.
        item.onTap = [vm, topic](QWidget *) {
            if (vm)
                vm->selectParentGuide(topic);
        };
        args.drawerItems.append(item);
    }
    if (!loading) {
        QPointer<GettingStartedVM> vm = m_vm;
        const std::optional<QString> key = m_guideKey;
        args.onRefresh = [vm, key] {
            if (vm)
                vm->refreshData(key);
        };
        // The step to the next topic is offered only when the navigator has no forward entry and
        // there is another topic to go to.
        if (AppNavigator::instance().forwardList().isEmpty() && topics.size() >= 2)
            args.onForward = [vm] {
                if (vm)
                    vm->selectNextGuide();
            };
    } else {
        // While loading, refresh is a function that does nothing and onForward stays unset, so
        // neither can start a second load.
        args.onRefresh = [] {};
    }
    m_frame->setArgs(std::move(args));

    m_scroll->setVisible(!loading);
    // Topics that did not load are told, never an empty page.
    const std::optional<LoadFailure> failure =
        m_vm && !selected ? m_vm->failure() : std::optional<LoadFailure>();
    // A failure is looked up only when no topic is selected; a topic that is there stays on show
    // without the panel.
    if (failure)
        m_failure->setFailure(*failure);
    m_failure->setVisible(!loading && failure.has_value());
    m_card->setVisible(selected.has_value());
    // With no topic the hidden card keeps its old content. Past this line the view model is known
    // to exist, since the topic came from it, so it is used below without a check.
    if (!selected)
        return;
    m_title->setText(selected->title.value_or(QString()));
    const QString description = selected->description.value_or(QString());
    m_description->setText(description);
    m_description->setVisible(!description.isEmpty());
    // Search is offered only on the entry that gathers all tutorials.
    m_searchInput->setVisible(selected->id == GettingStartedVM::allTutorialsKey());
    // The controller's change signal leads back to searchTutorial(), so the text is written only
    // when it differs. After typing, both sides already agree and the round ends here.
    if (m_search->text() != m_vm->searchText())
        m_search->setText(m_vm->searchText());
    rebuildCards();
}

// Replaces all cards with those of the current filter, laid out for the current width.
void GettingStartedScreen::rebuildCards()
{
    // Stored before the layout, because eventFilter() compares against it to tell whether a resize
    // needs new cards.
    m_columns = columnCount();
    while (QLayoutItem *item = m_gridLayout->takeAt(0)) {
        // takeAt() hands over the item, and deleting that alone would leave the card alive as a
        // child of the grid. Cards go at once, so no pointer to one may be kept across a rebuild.
        delete item->widget();
        delete item;
    }
    const QList<Guide> children = m_vm ? m_vm->filteredChildren() : QList<Guide>();
    for (qsizetype i = 0; i < children.size(); ++i) {
        auto *card = new TutorialCard(children.at(i));
        card->setObjectName(QStringLiteral("tutorialCard_%1").arg(i));
        // Filled row by row: with 3 columns, card 7 lands in row 2, column 1, both counted from 0.
        // columnCount() is at least 1, so the division holds.
        m_gridLayout->addWidget(card, int(i / m_columns), int(i % m_columns));
    }
    // Exactly one of the two shows. The not-found picture also stands for a topic with no
    // tutorials, not only for a search without hits.
    m_grid->setVisible(!children.isEmpty());
    m_notFound->setVisible(children.isEmpty());
}
