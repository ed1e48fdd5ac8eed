/*
 * Holds the input of the new-user form, loads the bank's apps and sends the registration.
 * getAppList reads the bank id, token and role code from local storage and then runs fetchApps,
 * which can be repeated alone after a failure. A load tells its outcome by signals, while
 * submitRegisterUser returns a response that also says whether the page still has to mention the
 * failure. Ticks are kept by app name and become ids only when sending.
 */
#include "registration_form_vm.h"

#include "app/components/shared/form/text_editing_controller.h"
#include "app/screen/user_access_management/uam_repository.h"
#include "data/api/repository/eda_repository.h"
#include "system/services/app_local_storage.h"
#include "utils/optional_text_notifier.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRegistration, "talvyn.user_registration")

namespace {

// The value equals the shown name, so division and position are sent as the very text the user
// picked.
QList<QMap<QString, QString>> sameValueOptions(const QStringList &names)
{
    QList<QMap<QString, QString>> options;
    for (const QString &name : names)
        options.append({{QStringLiteral("value"), name}, {QStringLiteral("name"), name}});
    return options;
}

// The failures after which the response handler showed a popup of its own.
bool hadPopup(int status)
{
    // submitRegisterUser checks this so that the page does not tell the same failure a second
    // time.
    return status == 401 || status == 403 || status == 408 || status == 500 || status == 502 ||
           status == 503 || status == 504;
}

} // namespace

RegistrationFormVM::RegistrationFormVM(QObject *parent)
    : QObject(parent)
    , m_fullName(new TextEditingController(QString(), this))
    , m_email(new TextEditingController(QString(), this))
    , m_phone(new TextEditingController(QString(), this))
    , m_division(new OptionalTextNotifier(std::nullopt, this))
    , m_jobPosition(new OptionalTextNotifier(std::nullopt, this))
    , m_role(new OptionalTextNotifier(QStringLiteral("USER"), this))
{}

const QList<QMap<QString, QString>> &RegistrationFormVM::divisions()
{
    // Static because a reference is returned: the options are built at the first call and shared
    // by later ones.
    static const QList<QMap<QString, QString>> options =
        sameValueOptions({QStringLiteral("Business Development"),
                          QStringLiteral("Commercial"),
                          QStringLiteral("Credit"),
                          QStringLiteral("Finance"),
                          QStringLiteral("Legal & Compliance"),
                          QStringLiteral("Marketing"),
                          QStringLiteral("Operasional"),
                          QStringLiteral("Produk"),
                          QStringLiteral("Lainnya")});
    return options;
}

const QList<QMap<QString, QString>> &RegistrationFormVM::jobPositions()
{
    static const QList<QMap<QString, QString>> options =
        sameValueOptions({QStringLiteral("Direktur"),
                          QStringLiteral("Kepala Bagian/Manager"),
                          QStringLiteral("Staff"),
                          QStringLiteral("Lainnya")});
    return options;
}

const QList<QMap<QString, QString>> &RegistrationFormVM::roles()
{
    static const QList<QMap<QString, QString>> options = {
        {{QStringLiteral("value"), QStringLiteral("BPR_SUB_ADMIN")},
         {QStringLiteral("name"), QStringLiteral("Sub Admin")}},
        {{QStringLiteral("value"), QStringLiteral("USER")},
         {QStringLiteral("name"), QStringLiteral("User")}}};
    return options;
}

void RegistrationFormVM::toggleLayanan(const QString &name, bool ticked)
{
    // The assignment also adds a name the map does not hold yet.
    m_ticks[name] = ticked;
    Q_EMIT changed();
}

QCoro::Task<> RegistrationFormVM::getAppList()
{
    QPointer<RegistrationFormVM> self(this);
    AppLocalStorage *storage = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    // A value missing from storage becomes an empty string; without storage the three members keep
    // what they had.
    if (storage) {
        m_bizId = storage->getBizId().value_or(QString());
        m_token = storage->getAccessToken().value_or(QString());
        m_roleCode = storage->getRoleCode().value_or(QString());
    }
    m_role->setValue(QStringLiteral("USER"));
    // fetchApps emits changed on failure as well as on success, and that signal also makes the
    // screen apply the role code just read.
    co_await fetchApps();
}

QCoro::Task<> RegistrationFormVM::fetchApps()
{
    QPointer<RegistrationFormVM> self(this);
    EdaRepository repository;
    const ApiResult<AppsEnableDisableListResponse> result =
        co_await repository.getAppsEnableDisableList(m_bizId, m_token);
    const std::optional<AppsEnableDisableListResponse> &reply = result.value;
    if (!self)
        co_return;
    if (!reply || !reply->data) {
        // No services to offer would read as a bank without services: the
        // form says the list did not load, and keeps what was typed.
        m_appsFailure = LoadFailure::of(result);
        m_appsFailure->log(lcRegistration(), "the services to offer");
        // The reason is stored before the signals because the appsLoadFailed handler reads it
        // through appsFailure(). The list and ticks are left alone on this path, so services from
        // an earlier load remain.
        Q_EMIT changed();
        Q_EMIT appsLoadFailed();
        co_return;
    }
    m_appsFailure.reset();
    {
        // List and ticks are replaced together, so no tick remains for an app that is no longer
        // offered; a successful reload therefore starts with nothing ticked.
        m_appList.clear();
        m_ticks.clear();
        for (const AppDetail &app : reply->data->app) {
            const std::optional<LinkedAppList> offered = LinkedAppList::fromApp(app);
            if (!offered) {
                qCWarning(lcRegistration, "An app without id or name is not offered");
                continue;
            }
            m_appList.append(*offered);
            // The map has one entry per name while the list keeps each app, so two apps named A
            // give two boxes that share one tick.
            m_ticks.insert(offered->appName, false);
        }
    }
    Q_EMIT changed();
}

QCoro::Task<RegisterUserResponse> RegistrationFormVM::submitRegisterUser(QPointer<QWidget> context)
{
    UamRepository::NewUser user;
    user.bizId = m_bizId;
    user.userName = m_fullName->text();
    user.userEmail = m_email->text();
    user.phoneNumber = m_phone->text();
    user.division = m_division->value().value_or(QString());
    user.jobPosition = m_jobPosition->value().value_or(QString());
    user.appIds = LinkedAppList::tickedIds(m_appList, m_ticks);
    user.roleCode = m_role->value().value_or(QStringLiteral("USER"));
    UamRepository repository;
    const ApiResponse<RegisterCmsUserResponse> result =
        co_await repository.registerCmsUser(context, user);
    // From here on no member is read, so the coroutine can finish even if the view model was
    // destroyed during the wait.
    RegisterUserResponse response;
    // The data is part of the condition because responseCode is read from it; a good status
    // without data takes the other branch.
    if (result.success && (result.statusCode == 200 || result.statusCode == 201) && result.data) {
        response.success = true;
        response.code = result.data->responseCode;
    } else {
        response.code = QString::number(result.statusCode);
        if (result.statusCode != 409)
            response.refusal = refusalText(result.failure);
        // With no reason given, 422 comes out as silent, while 500 does not because it had a
        // popup, and 409 does not because the page has a popup for it.
        response.silent = !result.success && result.statusCode != 409 &&
                          !hadPopup(result.statusCode) && response.refusal.isEmpty();
    }
    co_return response;
}

bool RegistrationFormVM::hasInput() const
{
    if (!m_fullName->text().isEmpty() || !m_email->text().isEmpty() || !m_phone->text().isEmpty())
        return true;
    if (m_division->value() || m_jobPosition->value())
        return true;
    // No role counts as USER, the same fallback as when sending.
    if (m_role->value().value_or(QStringLiteral("USER")) != QLatin1String("USER"))
        return true;
    // A box ticked and then unticked leaves an entry set to false, so the values have to be
    // checked, not just whether the map is empty.
    for (auto it = m_ticks.cbegin(); it != m_ticks.cend(); ++it) {
        if (it.value())
            return true;
    }
    return false;
}

void RegistrationFormVM::reset()
{
    m_fullName->setText(QString());
    m_email->setText(QString());
    m_phone->setText(QString());
    m_division->setValue(std::nullopt);
    m_jobPosition->setValue(std::nullopt);
    // The names stay as keys and only their ticks are cleared, so the map still matches the loaded
    // list without another load.
    for (auto it = m_ticks.begin(); it != m_ticks.end(); ++it)
        it.value() = false;
    // One signal after all the changes lets the screen rebuild boxes that still show a cleared
    // tick.
    Q_EMIT changed();
}
