#include "global_layout.h"

#include "app/widgets/reading_focus_order.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/unsent_input.h"
#include "app/components/shared/tutorial_floating_button.h"
#include "app_bar_view.h"
#include "app_drawer.h"
#include "global_action_header.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/services/tutorial_config.h"
#include "utils/bool_notifier.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

BoolNotifier &GlobalLayoutState::isSidebarExpanded()
{
    static BoolNotifier *expanded = new BoolNotifier(true);
    return *expanded;
}

std::optional<QString> &GlobalLayoutState::lastKeyRef()
{
    static std::optional<QString> key;
    return key;
}

std::optional<QString> GlobalLayoutState::lastDrawerModelKey()
{
    return lastKeyRef();
}

void GlobalLayoutState::resetSidebarState()
{
    isSidebarExpanded().setValue(true);
    lastKeyRef().reset();
}

GlobalLayout::GlobalLayout(Params params, QWidget *parent)
    : QWidget(parent)
    , m_params(std::move(params))
{
    setObjectName(QStringLiteral("globalLayout"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(AppColors::offWhite));
    setPalette(palette);

    // Another section opens the sidebar again; within a section it stays as left.
    BoolNotifier &expanded = GlobalLayoutState::isSidebarExpanded();
    if (GlobalLayoutState::lastKeyRef() != m_params.drawerModel.key) {
        expanded.setValue(true);
        GlobalLayoutState::lastKeyRef() = m_params.drawerModel.key;
    }
    m_canGoBack = new BoolNotifier(false, this);
    m_canGoForward = new BoolNotifier(false, this);

    m_appBar = new AppBarView(true, true, m_params.appBarServices, this);
    m_drawer = new AppDrawer(m_params.drawerModel.items,
                             m_params.activeKey,
                             expanded.value(),
                             m_params.onWebviewItemTap,
                             m_params.drawerTitle,
                             this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_appBar);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_drawer);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("globalLayoutContent"));
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    if (!m_params.body)
        m_params.body = new QWidget;
    m_column->addWidget(m_params.body, 1);
    row->addWidget(content, 1);
    outer->addLayout(row, 1);

    connect(&expanded, &BoolNotifier::changed, this, [this] {
        m_drawer->setExpanded(GlobalLayoutState::isSidebarExpanded().value());
        rebuildHeader();
    });
    connect(m_canGoBack, &BoolNotifier::changed, this, &GlobalLayout::rebuildHeader);
    connect(m_canGoForward, &BoolNotifier::changed, this, &GlobalLayout::rebuildHeader);
    connect(&AppNavigator::instance(),
            &AppNavigator::changed,
            this,
            &GlobalLayout::updateNavigationState);
    updateNavigationState();
    rebuildHeader();

    const QString path = AppNavigator::instance().getCurrentRoutePath();
    if (TutorialGuides::routeToGuideKeyMap().contains(path)) {
        m_tutorial = new TutorialFloatingButton(this);
        m_tutorial->setObjectName(QStringLiteral("globalLayoutTutorialButton"));
        // It floats over the page's lower right corner: the page runs to the
        // window's bottom edge, and a scrolling page ends with room enough for
        // its last row to scroll clear of the button
        // (TutorialFloatingButton::pageEndRoom).
        QList<QScrollArea *> scrolls = m_params.body->findChildren<QScrollArea *>();
        if (auto *own = qobject_cast<QScrollArea *>(m_params.body))
            scrolls.prepend(own);
        for (QScrollArea *scroll : std::as_const(scrolls)) {
            QScrollBar *bar = scroll->horizontalScrollBar();
            bar->installEventFilter(this);
            m_bottomBars << bar;
        }
        placeTutorialButton();
    }
}

GlobalLayout::~GlobalLayout()
{
    // Stop listening before the members go: a late notification must find nothing.
    disconnect(&AppNavigator::instance(), nullptr, this, nullptr);
    disconnect(&GlobalLayoutState::isSidebarExpanded(), nullptr, this, nullptr);
}

void GlobalLayout::rebuildWith(Params params)
{
    const auto keysOf = [](const QList<DrawerItem> &items) {
        QStringList keys;
        for (const DrawerItem &item : items)
            keys << item.key;
        return keys;
    };
    params.body = m_params.body;
    const bool itemsChanged =
        keysOf(params.drawerModel.items) != keysOf(m_params.drawerModel.items);
    m_params = std::move(params);
    if (itemsChanged)
        m_drawer->setItems(m_params.drawerModel.items);
    m_drawer->setActiveKey(m_params.activeKey);
    rebuildHeader();
}

bool GlobalLayout::isBackButtonEnabled() const
{
    if (m_params.onBack)
        return true;
    if (m_params.iframeController)
        return m_params.webviewCanGoBack;
    return m_canGoBack->value();
}

bool GlobalLayout::isForwardButtonEnabled() const
{
    if (m_params.onForward)
        return true;
    if (m_params.iframeController)
        return m_params.webviewCanGoForward;
    return m_canGoForward->value();
}

void GlobalLayout::updateNavigationState()
{
    const AppNavigator &navigator = AppNavigator::instance();
    m_canGoBack->setValue(navigator.history().size() > 1);
    m_canGoForward->setValue(!navigator.forwardList().isEmpty());
}

bool GlobalLayout::focusNextPrevChild(bool next)
{
    return ReadingFocusOrder::moveFocus(this, next) || QWidget::focusNextPrevChild(next);
}

void GlobalLayout::rebuildHeader()
{
    std::function<void()> onRefresh;
    if (m_params.onRefresh)
        onRefresh = [this] { refresh(); };
    auto *header = new GlobalActionHeader([this] { goBack(); },
                                          [this] { goForward(); },
                                          onRefresh,
                                          [this] { toggleSidebar(); },
                                          isBackButtonEnabled(),
                                          isForwardButtonEnabled(),
                                          GlobalLayoutState::isSidebarExpanded().value());
    if (m_header) {
        // The layout hands back the old item; it is ours to delete.
        delete m_column->replaceWidget(m_header, header);
        // A button of the old header may be the caller right now.
        m_header->hide();
        m_header->deleteLater();
    } else {
        m_column->insertWidget(0, header);
    }
    // Shown at once: a layout shows a new child only on the next turn of the
    // event loop, and for that turn the page below would move up into its room
    // (and a page scrolled to its end would lose its place).
    header->show();
    m_header = header;
}

void GlobalLayout::toggleSidebar()
{
    BoolNotifier &expanded = GlobalLayoutState::isSidebarExpanded();
    expanded.setValue(!expanded.value());
}

void GlobalLayout::goBack()
{
    if (m_params.onBack)
        m_params.onBack();
    else if (m_params.iframeController)
        m_params.iframeController(QStringLiteral("go-back"));
    else
        AppNavigator::instance().goBack();
}

void GlobalLayout::goForward()
{
    if (m_params.onForward) {
        m_params.onForward();
    } else if (m_params.iframeController) {
        m_params.iframeController(QStringLiteral("go-forward"));
    } else {
        QPointer<GlobalLayout> self(this);
        AppNavigator::instance().goForward();
        if (self)
            updateNavigationState();
    }
}

QCoro::Task<> GlobalLayout::refresh()
{
    // A refresh empties what the page holds, typed input too: the same
    // question as any other way off it (at once when nothing is unsent).
    QPointer<GlobalLayout> self(this);
    QCoro::Task<bool> question = AppNavigator::instance().mayReload();
    const bool leave = co_await question;
    if (!self || !leave || !m_params.onRefresh)
        co_return;
    // Copied: the page may rebuild the frame's settings while it refreshes.
    const std::function<void()> onRefresh = m_params.onRefresh;
    onRefresh();
    if (!self)
        co_return;
    // The page emptied its forms, not the user: no field reads "required",
    // and what the user gave up leaves no question behind (a reset that
    // empties field after field may have reported input midway).
    for (Form *form : findChildren<Form *>())
        form->clearMessages();
    UnsentInput::settle();
}

void GlobalLayout::placeTutorialButton()
{
    if (!m_tutorial)
        return;
    // Over the page, but above a sideways scroll bar that runs along the
    // page's bottom edge: the bar stays in reach at its right end.
    QRect area = rect();
    for (const QPointer<QScrollBar> &bar : std::as_const(m_bottomBars)) {
        if (!bar || !bar->isVisibleTo(this))
            continue;
        const QRect at(bar->mapTo(this, QPoint()), bar->size());
        if (at.bottom() >= area.bottom() - 1)
            area.setBottom(std::min(area.bottom(), at.top() - 1));
    }
    m_tutorial->placeIn(area);
}

bool GlobalLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        placeTutorialButton();
    return QWidget::eventFilter(watched, event);
}

void GlobalLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeTutorialButton();
}
