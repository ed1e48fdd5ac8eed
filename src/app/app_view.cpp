#include "app_view.h"

#include "app/app_vm.h"
#include "app/components/shared/alert_dialog/leave_confirmation_dialog.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/failure_popup.h"
#include "app/keyboard_focus_aid.h"
#include "app/native_splash.h"
#include "app/page_stack_router.h"
#include "app/route_pages.h"
#include "app/screen/forgot_password/forgot_password_vm.h"
#include "app/screen/reset_password/reset_password_vm.h"
#include "app/widgets/blocked_close_watch.h"
#include "app/widgets/ttooltip.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/localization/translation_loader.h"
#include "style_kit/system/style/theme/app_theme.h"
#include "system/route/app_navigator.h"
#include "system/services/device_info_service.h"
#include "system/services/storage_notice.h"
#include "system/state/app_providers.h"
#include "system/state/responsive_breakpoints.h"
#include "system/state/upload_under_way.h"
#include "utils/signal_or_destroyed.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

// Diagnostics only: the lines go to the app's logger; nothing is kept or shown.
// The service never fails (a missing value reads "null"), so the read has no
// error line of its own.
QCoro::Task<> logDeviceInformation()
{
    const DeviceInfo info = co_await DeviceInfoService::getWindowsDeviceInfo();
    const AppLocalLogger &logger = AppVm::instance().logger();
    logger.d(QStringLiteral("Product ID: ") + info.productId.value_or(QStringLiteral("null")));
    logger.d(QStringLiteral("Device ID: ") + info.deviceId.value_or(QStringLiteral("null")));
}

} // namespace

QSize AppView::initialSize(const QSize &available)
{
    const QSize share(available.width() * 85 / 100, available.height() * 85 / 100);
    return share.expandedTo(kMinimumSize).boundedTo(available);
}

AppView::AppView(QWidget *parent)
    : QWidget(parent)
    , m_providers(new AppProviders(this))
    , m_breakpoints(new ResponsiveBreakpoints(this))
    , m_router(new PageStackRouter(&RoutePages::build, this))
{
    setObjectName(QStringLiteral("appView"));
    setWindowTitle(QStringLiteral("Talvyn Connect"));
    setMinimumSize(kMinimumSize);
    new KeyboardFocusAid(this);
    new AppToolTips(this);

    AppVm::instance().init();
    // Started, not awaited: nothing depends on it.
    logDeviceInformation();

    registerAppWideObjects();
    // The theme holder is installed before any control is made: the kit's
    // controls take their fallback colours from the active holder.
    m_theme = m_providers->get<AppTheme>();
    AppTheme::setActive(m_theme);
    connect(m_theme, &AppTheme::changed, this, &AppView::rebuild);
    // A language switch (the component gallery's) reaches every view of the
    // window as a LanguageChange event; views that show translated texts look
    // them up again there.
    if (TranslationLoader *translations = TranslationLoader::active()) {
        connect(translations, &TranslationLoader::languageChanged, this, [this] {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(this, &change);
        });
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_router);

    // A sign-in or a setting that could not be written lasts this run only,
    // and a damaged settings file was set aside: each told once, in the
    // window, whether it came before the window was made or later. Queued: a
    // store may report from the middle of a page's work.
    for (const auto signal : {&StorageNotice::notKept, &StorageNotice::setAside})
        connect(&StorageNotice::instance(),
                signal,
                this,
                &AppView::tellStorageNotices,
                Qt::QueuedConnection);
    if (StorageNotice::instance().isUntold() || StorageNotice::instance().isSetAsideUntold())
        QMetaObject::invokeMethod(this, &AppView::tellStorageNotices, Qt::QueuedConnection);

    if (NativeSplash::instance().isPreserved()) {
        m_startupCover = new QWidget(this);
        m_startupCover->setObjectName(QStringLiteral("startupCover"));
        m_startupCover->setAutoFillBackground(true);
        m_startupCover->setGeometry(rect());
        connect(&NativeSplash::instance(), &NativeSplash::removed, m_startupCover, &QWidget::hide);
    }
    m_modalLayer = new ModalLayer(this);
    m_leaveConfirmation = std::make_unique<LeaveConfirmationDialog>(m_modalLayer);
    rebuild();

    AppNavigator &navigator = AppNavigator::instance();
    navigator.setRouterHost(m_router);
    navigator.setLeaveConfirmation(m_leaveConfirmation.get());
    m_router->showInitialRoute();
    // A quit asked for in code, not by closing the window, ends the loop too.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &AppView::endWaits);
    // A close that a file dialog held off is answered once the dialog has gone.
    connect(new BlockedCloseWatch(this), &BlockedCloseWatch::closeAsked, this, [this] {
        m_closeWhenUnblocked = true;
    });

    m_breakpoints->setWidth(width());
}

AppView::~AppView()
{
    // The navigator outlives every window: it must stop reaching into this one
    // before the pages and the dialogs go.
    AppNavigator &navigator = AppNavigator::instance();
    if (navigator.routerHost() == m_router) {
        navigator.setRouterHost(nullptr);
        navigator.setLeaveConfirmation(nullptr);
    }
    if (AppTheme::active() == m_theme)
        AppTheme::setActive(nullptr);
}

void AppView::registerAppWideObjects()
{
    // In this order; each is made the first time a view reads it.
    m_providers->add<AppTheme>();
    m_providers->add<ForgotPasswordVM>();
    m_providers->add<ResetPasswordVM>();
    // The other app-wide view models follow as their screens land.
}

void AppView::rebuild()
{
    // Every build hands start-up's translations to the lookup; only the first
    // call counts, so a later build changes neither the loader nor the language.
    // Without translations (a view made outside start-up) the lookup is left
    // free for the first view that has them.
    if (TranslationLoader *translations = TranslationLoader::active())
        AppCopy::instance().init(translations);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_theme->dynamicScaffoldBgColor());
    setPalette(palette);
    setAutoFillBackground(true);
    if (m_startupCover)
        m_startupCover->setPalette(palette);
    update();
}

bool AppView::event(QEvent *event)
{
    if (event->type() == QEvent::WindowUnblocked && m_closeWhenUnblocked) {
        m_closeWhenUnblocked = false;
        // After the dialog's own end: the page has taken its answer (a file
        // picked is input to ask about).
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

void AppView::closeEvent(QCloseEvent *event)
{
    // Closing the window is a way off the page too. While the question is
    // already on screen for another way out, that question stands for the
    // close as well: the window goes only if the user leaves there.
    AppNavigator &navigator = AppNavigator::instance();
    if (navigator.routerHost() == m_router && (navigator.isAsking() || navigator.wouldAsk())) {
        event->ignore();
        closeAfterQuestion();
        return;
    }
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    // The window goes with its uploads: one held behind a question still open
    // sends nothing more once that question is closed unanswered below.
    UploadUnderWay::stopAll();
    // Closing the app's one window ends the event loop: the completions that
    // the pages and dialogs queue when they are destroyed would never run.
    endWaits();
}

QCoro::Task<> AppView::closeAfterQuestion()
{
    QPointer<AppView> self(this);
    AppNavigator &navigator = AppNavigator::instance();
    bool leave = false;
    if (navigator.isAsking()) {
        // One wait for that answer, however many closes come meanwhile.
        if (m_closeWaits)
            co_return;
        m_closeWaits = true;
        const auto answered = co_await signalOrDestroyed(&navigator, &AppNavigator::answered);
        if (!self)
            co_return;
        m_closeWaits = false;
        leave = answered && std::get<0>(*answered);
    } else {
        QCoro::Task<bool> question = navigator.mayLeave();
        leave = co_await question;
    }
    // Confirmed, nothing holds: this close goes through. From the event loop:
    // an answer that came at once (nothing was left to ask about) would close
    // the window from inside its own close event, where Qt takes the close
    // for the one under way and drops it.
    if (self && leave)
        QMetaObject::invokeMethod(self.data(), &QWidget::close, Qt::QueuedConnection);
}

void AppView::endWaits()
{
    // The dialogs first: a push may wait on the leave question. Each one open
    // now, top first; one that a closing dialog's caller opens stays.
    for (int open = m_modalLayer->count(); open > 0; --open) {
        QWidget *dialog = m_modalLayer->topDialog();
        if (!dialog || !m_modalLayer->closeDialog(dialog))
            break;
    }
    m_router->endPendingPushes();
}

void AppView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_startupCover)
        m_startupCover->setGeometry(rect());
    m_breakpoints->setWidth(event->size().width());
}

void AppView::tellStorageNotices()
{
    if (!m_tellingStorage)
        tellEachStorageNotice();
}

QCoro::Task<> AppView::tellEachStorageNotice()
{
    // A popup, not a toast: what it says (sign in again at the next start,
    // and where the files are) outlasts a few seconds of reading, and the start
    // may still be behind its cover when it comes. One at a time.
    m_tellingStorage = true;
    QPointer<AppView> self(this);
    StorageNotice &notice = StorageNotice::instance();
    const AppCopy &copy = AppCopy::instance();
    const auto where = [](const QString &path) { return QDir::toNativeSeparators(path); };
    while (self && (notice.isSetAsideUntold() || notice.isUntold())) {
        if (notice.isSetAsideUntold()) {
            notice.markSetAsideTold();
            const QString title = copy.tr(QStringLiteral("settings_set_aside.title"));
            const QString text =
                copy.tr(QStringLiteral("settings_set_aside.message"))
                    .replace(QStringLiteral("{path}"), where(notice.setAsidePath()))
                    .replace(QStringLiteral("{aside}"), where(notice.asidePath()));
            co_await FailurePopup::show(this, QStringLiteral("settingsSetAsidePopup"), title, text);
        } else {
            notice.markTold();
            // The folder: the settings and their key lie side by side, and
            // what stops one (a full disk, a file in the folder's place)
            // stops both.
            const QString folder = where(QFileInfo(notice.notKeptPath()).absolutePath());
            const QString title = copy.tr(QStringLiteral("storage_not_kept_title"));
            const QString text = copy.tr(QStringLiteral("storage_not_kept"))
                                     .replace(QStringLiteral("{path}"), folder);
            co_await FailurePopup::show(this, QStringLiteral("storageNotKeptPopup"), title, text);
        }
    }
    if (self)
        m_tellingStorage = false;
}
