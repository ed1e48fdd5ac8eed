/*
 * Loads the services a bank offers and those a user already has, shows them as tick boxes and
 * sends the ticked set back. getAppList fills the view model in two requests, the bank's offers
 * first, and its changed signal makes the dialog rebuild. Ticks return through toggleLayanan, and
 * hasChanges compares them with the loaded state to tell whether closing would lose something. A
 * send needs a finished load; submitUpdates returns the outcome and keeps the failure for the
 * dialog to word. Guarded pointers are checked after each wait, since the dialog can go away
 * meanwhile.
 */
#include "edit_layanan.h"
#include "registration_form_vm.h"
#include "user_access_widgets.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/form/unsent_input.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/load_failure.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/components/shared/service_pages/service_linked_widgets.h"
#include "app/widgets/subtitle.h"
#include "app/widgets/tinput_container.h"
#include "data/api/repository/app_users_repository.h"
#include "data/api/repository/eda_repository.h"
#include "system/services/app_local_storage.h"
#include "utils/optional_text_notifier.h"

#include <QJsonObject>
#include <QLoggingCategory>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcEditLayanan, "talvyn.user_access.services")

using UserAccessWidgets::copy;

namespace {

// The suffix completes the translation key: "title" looks up
// user_access_management.edit_layanan.title.
QString layananText(const char *suffix)
{
    return copy(QStringLiteral("user_access_management.edit_layanan.") + QLatin1String(suffix));
}

} // namespace

EditLayananVm::EditLayananVm(QObject *parent)
    : QObject(parent)
    , m_targetRole(new OptionalTextNotifier(std::nullopt, this))
{}

// Decides whether a service's box is locked; the order of the tests matters. A service not enabled
// for the bank is locked for everybody, even a BPR_ADMIN, who may otherwise change all. Roles
// other than BPR_SUB_ADMIN are locked out next. A sub-admin may change a USER and also their own
// entry: for another BPR_SUB_ADMIN self is false and the box is locked, for themselves it is true
// and the box is open.
bool EditLayananVm::isLocked(bool enabledForBank,
                             const QString &signedInRole,
                             const QString &chosenRole,
                             bool self)
{
    if (!enabledForBank)
        return true;
    if (signedInRole == QStringLiteral("BPR_ADMIN"))
        return false;
    if (signedInRole != QStringLiteral("BPR_SUB_ADMIN"))
        return true;
    if (chosenRole == QStringLiteral("USER"))
        return false;
    return !self;
}

// Uses the role the user was loaded with, not the one picked in the select, so choosing another
// role there does not change the locks. The empty check keeps two missing ids from comparing equal
// and passing for the user's own entry.
bool EditLayananVm::isDisabled(const QString &name) const
{
    return isLocked(getLinkedLayanan().contains(name),
                    m_roleCode,
                    m_role,
                    !m_userId.isEmpty() && m_userId == m_signedInUserId);
}

// The signal makes the dialog report unsent input again; its boxes stay, as their number has not
// changed.
void EditLayananVm::toggleLayanan(const QString &name, bool ticked)
{
    m_ticks[name] = ticked;
    Q_EMIT changed();
}

bool EditLayananVm::hasChanges() const
{
    if (!isLoaded())
        return false;
    // Ticks are compared with the loaded state, not counted as edits: with A connected, ticking B
    // is a change, and unticking B again leaves none.
    for (auto it = m_ticks.cbegin(); it != m_ticks.cend(); ++it) {
        if (it.value() != m_connected.contains(it.key()))
            return true;
    }
    // The role counts only where it can be chosen; elsewhere a differing notifier value is
    // ignored.
    return choosesRole() && m_targetRole->value() != m_role;
}

// Loads the offers, then the user's services, and derives the ticks from both. The arguments are
// taken by value because they must outlive the waits. It is also the retry, so it may run more
// than once on the same object.
QCoro::Task<> EditLayananVm::getAppList(QString userId, QString role)
{
    QPointer<EditLayananVm> self(this);
    AppLocalStorage *storage = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    // Without storage the ids, token and role from an earlier load stay as they are.
    if (storage) {
        m_bizId = storage->getBizId().value_or(QString());
        m_token = storage->getAccessToken().value_or(QString());
        m_roleCode = storage->getRoleCode().value_or(QString());
        m_signedInUserId = storage->getUserId().value_or(QString());
    }
    m_userId = userId;
    m_role = role;
    // A load again starts from nothing: no boxes of the failed one stand
    // for the user's services meanwhile.
    m_appsLoaded = false;
    m_userAppsLoaded = false;
    m_loadFailure.reset();
    m_appList.clear();
    m_connected.clear();
    m_ticks.clear();
    // Tells the dialog at once that the lists are empty and the old failure is gone, before the
    // first request is sent.
    Q_EMIT changed();
    EdaRepository eda;
    const ApiResult<AppsEnableDisableListResponse> appsResult =
        co_await eda.getAppsEnableDisableList(m_bizId, m_token);
    const std::optional<AppsEnableDisableListResponse> &apps = appsResult.value;
    if (!self)
        co_return;
    // An answer without data counts as a failure too. Both loaded flags are still false here, and
    // the user's services are not asked for.
    if (!apps || !apps->data) {
        m_loadFailure = LoadFailure::of(appsResult);
        m_loadFailure->log(lcEditLayanan(), "the bank's services");
        Q_EMIT changed();
        co_return;
    }
    // Apps for which fromApp gives nothing are left out. No changed signal is sent until the ticks
    // are filled as well, so the boxes are not built from offers whose ticks are still missing.
    for (const AppDetail &app : apps->data->app) {
        if (const std::optional<LinkedAppList> offered = LinkedAppList::fromApp(app))
            m_appList.append(*offered);
    }
    m_appsLoaded = true;

    AppUsersRepository users;
    const ApiResult<AppUsersListResponse> reply = co_await users.getAppUsers(m_userId);
    if (!self)
        co_return;
    // The user's services arrive as app ids, while ticks and boxes go by name, so the ids are
    // collected here and matched against the offers below.
    QSet<QString> ids;
    if (reply.value && reply.value->data) {
        for (const AppUser &app : reply.value->data->appUsers)
            ids.insert(app.appId);
        m_userAppsLoaded = true;
    } else {
        // This failure does not end the method: the steps below run with no ids, leaving the ticks
        // false, and the closing signal makes the dialog show the failure in place of the boxes.
        m_loadFailure = LoadFailure::of(reply);
        m_loadFailure->log(lcEditLayanan(), "the user's services");
    }
    m_connected.clear();
    // With offers A (id 1) and B (id 2) and user ids 2 and 9, only B becomes connected: 9 matches
    // no offer and is dropped. A name offered under several ids is entered once.
    for (const LinkedAppList &app : std::as_const(m_appList)) {
        if (ids.contains(app.appId) && !m_connected.contains(app.appName))
            m_connected << app.appName;
    }
    m_ticks.clear();
    for (const QString &name : getAvailableLayanan())
        m_ticks.insert(name, m_connected.contains(name));
    // Set after the connected names and the ticks, because the notifier's own signal runs the
    // dialog's change report, which reads them.
    m_targetRole->setValue(m_role);
    Q_EMIT changed();
}

// Builds the whole list of ticked services, including those the user already had, not just the
// differences.
QJsonArray EditLayananVm::updateApps(const std::optional<QString> &linkageId,
                                     const std::optional<QString> &coLendingId) const
{
    QJsonArray apps;
    for (const QString &id : LinkedAppList::tickedIds(m_appList, m_ticks)) {
        QJsonObject app{{QStringLiteral("appId"), id}};
        // The two services carry a customer reference made from the user id: "tc-42" for user 42.
        // An absent optional equals no id, so a code missing from storage adds no reference.
        if (id == linkageId || id == coLendingId)
            app.insert(QStringLiteral("customerRefId"), QStringLiteral("tc-") + m_userId);
        apps.append(app);
    }
    return apps;
}

QCoro::Task<bool> EditLayananVm::submitUpdates()
{
    // Before a finished load the ticks are empty, and sending them would ask for a user without
    // services.
    if (!isLoaded())
        co_return false;
    QPointer<EditLayananVm> self(this);
    AppLocalStorage *storage = co_await AppLocalStorage::instance();
    if (!self)
        co_return false;
    std::optional<QString> linkageId;
    std::optional<QString> coLendingId;
    if (storage) {
        linkageId = storage->getAppIdByCode(appCodeText(TcAppCode::linkage));
        coLendingId = storage->getAppIdByCode(appCodeText(TcAppCode::coLending));
    }
    const QJsonArray apps = updateApps(linkageId, coLendingId);
    // Stays empty where no role can be chosen, so the request then carries no role.
    std::optional<QString> roleCode;
    if (choosesRole())
        roleCode = m_targetRole->value();
    const QString userId = m_userId;
    AppUsersRepository repository;
    const ApiFailure failure = co_await repository.updateUserAccess(apps, roleCode, userId);
    if (!self)
        co_return false;
    // Kept for send, which reads it to word the message. A false returned earlier in this method
    // leaves the previous value in place.
    m_sendFailure = failure;
    co_return !failure.failed();
}

EditLayanan::EditLayanan(QString email,
                         QString name,
                         QString userId,
                         QString role,
                         std::function<void()> onRefresh,
                         QWidget *parent)
    : QWidget(parent)
    , m_email(std::move(email))
    , m_name(std::move(name))
    , m_userId(std::move(userId))
    , m_role(std::move(role))
    , m_onRefresh(std::move(onRefresh))
    , m_vm(new EditLayananVm(this))
{
    setObjectName(QStringLiteral("editLayananDialog"));
    auto *form = new Form;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *heading = new Subtitle(layananText("title"));
    heading->setObjectName(QStringLiteral("editLayananHeading"));
    column->addWidget(heading);
    // Adds a disabled field that shows a fixed text. It captures the constructor's locals by
    // reference, so it must not be stored or called after the constructor ends.
    const auto readOnly = [&](const QString &objectName,
                              Input::KeyboardType keyboard,
                              const QString &label,
                              const QString &text) {
        Input::Params params;
        params.keyboardType = keyboard;
        params.label = label;
        params.placeholder = label;
        params.isDisabled = true;
        params.controller = new TextEditingController(text, this);
        auto *field = new Input(params);
        field->setObjectName(objectName);
        column->addWidget(field);
    };
    readOnly(QStringLiteral("editLayananName"),
             Input::KeyboardType::text,
             layananText("label_full_name"),
             m_name);
    readOnly(QStringLiteral("editLayananEmail"),
             Input::KeyboardType::emailAddress,
             layananText("label_email"),
             m_email);
    Select::Params roleParams;
    roleParams.items = RegistrationFormVM::roles();
    roleParams.label = copy(QStringLiteral("user_access_management.label_select_role"));
    roleParams.placeholder = copy(QStringLiteral("user_access_management.select_role"));
    // The select and the view model share this notifier: the load puts the user's role into it,
    // and submitUpdates reads the choice from it.
    roleParams.valueNotifier = m_vm->targetRoleNotifier();
    // An administrator's own role is shown, as the list names it, but not offered.
    roleParams.shownOnly = {
        {{QStringLiteral("value"), QStringLiteral("BPR_ADMIN")},
         {QStringLiteral("name"), UserAccessWidgets::roleText(QStringLiteral("BPR_ADMIN"))}}};
    m_roleSelect = new Select(roleParams);
    m_roleSelect->setObjectName(QStringLiteral("editLayananRole"));
    // Hidden until rebuild knows from the view model whether a role can be chosen.
    m_roleSelect->setVisible(false);
    column->addWidget(m_roleSelect);
    auto *subtitle = new Subtitle(
        layananText("subtitle_layanan"), FontWeightType::semibold, FontSizeType::medium);
    column->addWidget(subtitle);
    // What failed, in the words every list uses, and a load again; the
    // boxes stay away meanwhile: unticked, they would read as a user
    // without services.
    m_loadFailure = new LoadFailurePanel(QStringLiteral("editLayananLoadFailure"));
    m_loadFailure->setVisible(false);
    column->addWidget(m_loadFailure);
    m_boxes = new QWidget;
    m_boxes->setObjectName(QStringLiteral("editLayananBoxes"));
    m_boxesLayout = new QVBoxLayout(m_boxes);
    m_boxesLayout->setContentsMargins(0, 0, 0, 0);
    m_boxesLayout->setSpacing(8);
    column->addWidget(m_boxes);

    QPointer<EditLayanan> self(this);
    m_loadFailure->setOnRetry([self] {
        if (self)
            self->m_vm->getAppList(self->m_userId, self->m_role);
    });
    Button *cancel = UserAccessWidgets::cancelButton(
        this, layananText("button_cancel"), QStringLiteral("editLayananCancel"));
    m_send = UserAccessWidgets::dialogButton(
        layananText("button_send"), ButtonType::primary, QStringLiteral("editLayananSend"), [self] {
            if (self)
                self->send();
        });
    // Nothing is loaded yet; rebuild enables the button once the load has finished.
    m_send->setIsDisabled(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new TinputContainer(std::nullopt, 700, std::nullopt, {form}, {28, 24, 28, 24});
    // Cancel and save stay in view below the list of services, which scrolls.
    card->setFooter(UserAccessWidgets::buttonRow({cancel, m_send}));
    layout->addWidget(card);
    connect(m_vm, &EditLayananVm::changed, this, &EditLayanan::rebuild);
    const auto reportChanges = [this] { UnsentInput::reportDialog(this, m_vm->hasChanges()); };
    connect(m_vm, &EditLayananVm::changed, this, reportChanges);
    // A new role does not pass through the view model's changed signal, so the notifier needs its
    // own connection for the change to be reported.
    connect(m_vm->targetRoleNotifier(), &OptionalTextNotifier::changed, this, reportChanges);
}

void EditLayanan::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The load starts at the first show only; showing the dialog again keeps the ticks made so
    // far.
    if (m_firstShown)
        return;
    m_firstShown = true;
    QPointer<EditLayanan> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_vm->getAppList(self->m_userId, self->m_role);
    });
}

// Brings the dialog in line with the view model after each changed signal, be it from a load or
// from a single tick.
void EditLayanan::rebuild()
{
    m_roleSelect->setVisible(m_vm->choosesRole());
    const std::optional<LoadFailure> &failure = m_vm->loadFailure();
    // The failure is told only as the panel goes from hidden to shown, so further signals do not
    // repeat it. A retry clears the failure and hides the panel, and a second failure is told
    // again.
    if (failure && !m_loadFailure->isVisibleTo(this)) {
        m_loadFailure->setFailure(*failure);
        LoadFailurePanel::tell(this, *failure);
    }
    m_loadFailure->setVisible(failure.has_value());
    m_boxes->setVisible(!failure);
    m_send->setIsDisabled(!m_vm->isLoaded());
    const QStringList names = m_vm->getAvailableLayanan();
    // Only the number of names is compared. The tick and lock of a box are read when it is made,
    // so a reload has to empty the list first, which getAppList does before its first request.
    if (m_checkboxes.size() == names.size())
        return; // a tick already shows on its box
    // Deletion waits for the event loop, so a box that is still handling an event is not destroyed
    // under it.
    for (CustomCheckbox *box : std::as_const(m_checkboxes))
        box->deleteLater();
    m_checkboxes.clear();
    // The callbacks hold a guarded pointer to the view model, as a box may outlive it while the
    // dialog is torn down.
    QPointer<EditLayananVm> vm = m_vm;
    int index = 0;
    for (const QString &name : names) {
        CustomCheckbox::Params params;
        params.text = name;
        params.initialValue = m_vm->isTicked(name);
        params.isDisabled = m_vm->isDisabled(name);
        params.onChanged = [vm, name](bool ticked) {
            if (vm)
                vm->toggleLayanan(name, ticked);
        };
        auto *box = new CustomCheckbox(params);
        box->setObjectName(QStringLiteral("editLayananService%1").arg(index++));
        m_boxesLayout->addWidget(box);
        m_checkboxes.append(box);
    }
}

QCoro::Task<> EditLayanan::send()
{
    if (!m_vm->isLoaded())
        co_return;
    // The role is asked only where the select shows; there it must be chosen,
    // and its own message says so.
    if (m_vm->choosesRole() && !m_roleSelect->validate())
        co_return;
    // Taken before the wait: afterwards the dialog may be gone, and neither its window nor its
    // modal layer could be asked for through it.
    QPointer<EditLayanan> self(this);
    QPointer<QWidget> window = this->window();
    QPointer<ModalLayer> host(ModalLayer::of(this));
    FullScreenLoading::show(this);
    const bool updated = co_await m_vm->submitUpdates();
    // Done before the check on self so that the cover comes off whether or not the dialog
    // survived.
    if (window)
        FullScreenLoading::hide(window);
    if (!self)
        co_return;
    if (!updated) {
        // A refusal says why; any other failure that nothing changed.
        const QString refusal = refusalText(m_vm->sendFailure());
        ToastHelper::show(this, refusal.isEmpty() ? layananText("send_failed") : refusal);
        // The dialog stays open with its ticks, so the user can send again.
        co_return;
    }
    // The callback and the finished subtitle are made into locals before the dialog closes, since
    // closing may destroy it along with m_onRefresh and m_name.
    const std::function<void()> refresh = m_onRefresh;
    QString subtitle = layananText("success_subtitle");
    subtitle.replace(QStringLiteral("{full_name}"), m_name);
    ModalLayer::closeDialogOf(this);
    // The popup is shown on the layer, not on the closed dialog; without the layer there is
    // nowhere to show it.
    if (!host)
        co_return;
    UserAccessWidgets::showResult(host,
                                  QStringLiteral("editLayananSuccess"),
                                  layananText("success_title"),
                                  subtitle,
                                  refresh,
                                  UserAccessWidgets::CloseFirst::yes);
}
