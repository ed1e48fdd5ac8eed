/*
 * Builds the card page of linked services and keeps it in step with the shared view model. The
 * constructor lays out the widgets once and ties the view model's changed signal to rebuild(),
 * which picks between cards, spinner and failure panel. Data is asked for by showEvent() on the
 * first show and by refresh() from the frame or the retry; both call getAppList() and leave the
 * drawing to the signal. The callbacks hold the page through a QPointer, because the frame, a
 * timer or a running load may still call back when the page is gone.
 */
#include "service_linked_management_screen.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/card/app_card.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/service_pages/service_linked_widgets.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "app/widgets/wrap_layout.h"
#include "service_linked_management_vm.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

ServiceLinkedManagementScreen::ServiceLinkedManagementScreen(ServiceLinkedManagementVM *vm,
                                                             QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
{
    setObjectName(QStringLiteral("serviceLinkedManagementScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("serviceLinkedScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 24, 24);
    ScrollGutter::keepBarRoom(scroll, outer);

    auto *box = new ServiceLinkedWidgets::WhiteBox;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    column->setSpacing(0);
    QLabel *heading = ServiceLinkedWidgets::heading(
        AppCopy::instance().tr(QStringLiteral("service_linked_management.header")));
    heading->setObjectName(QStringLiteral("serviceLinkedHeading"));
    column->addWidget(heading);
    column->addSpacing(8);
    QLabel *subtitle = ServiceLinkedWidgets::secondaryText(
        AppCopy::instance().tr(QStringLiteral("service_linked_management.subtitle")));
    subtitle->setObjectName(QStringLiteral("serviceLinkedSubtitle"));
    column->addWidget(subtitle);
    column->addSpacing(24);

    m_cards = new QWidget;
    m_cards->setObjectName(QStringLiteral("serviceLinkedCards"));
    m_cardsLayout = new WrapLayout(20, 20, m_cards);
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_cards);
    m_spinner = new TcircularProgressIndicator;
    m_spinner->setObjectName(QStringLiteral("serviceLinkedLoading"));
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_failure = new LoadFailurePanel(QStringLiteral("serviceLinkedLoadFailure"));
    QPointer<ServiceLinkedManagementScreen> self(this);
    m_failure->setOnRetry([self] {
        if (self)
            self->refresh();
    });
    column->addWidget(m_failure);

    outer->addWidget(box);
    outer->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll);

    // Connected only once the widgets exist, since rebuild() uses the panel, the cards and the
    // spinner without null checks. The direct call after it draws what the view model already
    // holds, as no signal may come before the first load.
    connect(
        m_vm, &ServiceLinkedManagementVM::changed, this, &ServiceLinkedManagementScreen::rebuild);
    rebuild();
}

GlobalLayout *ServiceLinkedManagementScreen::page(ServiceLinkedManagementVM *vm)
{
    auto *screen = new ServiceLinkedManagementScreen(vm);
    GlobalLayout::Params params;
    params.pageTitle = AppCopy::instance().tr(QStringLiteral("service_linked_management.header"));
    params.activeKey = QStringLiteral("service_linked");
    params.drawerModel = AppDrawerModel::setting();
    params.drawerTitle = AppCopy::instance().tr(QStringLiteral("drawer.setting"));
    params.body = screen;
    QPointer<ServiceLinkedManagementScreen> target(screen);
    params.onRefresh = [target] {
        if (target)
            target->refresh();
    };
    return new GlobalLayout(std::move(params));
}

int ServiceLinkedManagementScreen::cardCount() const
{
    // Counts layout items, so cards that rebuild() took out are no longer counted even while their
    // deferred deletion is pending.
    return m_cardsLayout->count();
}

void ServiceLinkedManagementScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstShown)
        return;
    // Set before the load is queued, so showing the page again, for instance on the way back from
    // a detail page, does not load the list a second time.
    m_firstShown = true;
    // After the first frame, without a veil: earlier cards (or none) show meanwhile.
    QPointer<ServiceLinkedManagementScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_vm->getAppList();
    });
}

void ServiceLinkedManagementScreen::refresh()
{
    FullScreenLoading::show(this);
    QPointer<ServiceLinkedManagementScreen> self(this);
    // The veil is lifted when the task ends, whatever its result: getAppList() also returns
    // normally after a failed load or when a newer one has overtaken it.
    QCoro::connect(m_vm->getAppList(), this, [self] {
        if (self)
            FullScreenLoading::hide(self);
    });
}

void ServiceLinkedManagementScreen::rebuild()
{
    const std::optional<LoadFailure> &failure = m_vm->listFailure();
    if (failure)
        m_failure->setFailure(*failure);
    // A failure stays told while its retry runs, under the veil.
    m_failure->setVisible(failure.has_value());
    m_cards->setVisible(!failure);
    // The spinner is for a load with nothing to show yet; a reload over existing cards leaves them
    // in place.
    m_spinner->setVisible(!failure && m_vm->isListLoading() && m_vm->appList().isEmpty());
    // The view model is shared with the detail page, whose loads change it
    // often while this page waits below it: the cards (and their logos, drawn
    // again from their SVG) are made anew only when the list itself changed.
    if (m_shown && *m_shown == m_vm->appList())
        return;
    // m_shown starts without a value, so the first pass gets here even for an empty list. From
    // then on an equal list stops above, after the visibility has been updated.
    m_shown = m_vm->appList();
    while (QLayoutItem *item = m_cardsLayout->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        // takeAt() hands over the layout item but not its widget, so the two are freed separately,
        // the widget only once control is back in the event loop.
        delete item;
    }
    int index = 0;
    for (const AppCardData &entry : m_vm->appList()) {
        // Copied for the click handler, which can run long after this loop, when the view model's
        // list may have been replaced.
        const QString appId = entry.appId;
        auto *card = new AppCard(entry.imagePath, entry.description, entry, [appId] {
            AppNavigator::instance().push(
                ServiceLinkedManagementDetailRoute(ServiceLinkedManagementRoute(), appId));
        });
        card->setObjectName(QStringLiteral("appCard%1").arg(index++));
        m_cardsLayout->addWidget(card);
    }
    m_cards->updateGeometry();
}
