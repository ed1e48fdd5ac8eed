/*
 * Fetches the bank's users as display rows, decides which of them the signed-in user may manage,
 * and sends status changes. A load reads the bank id, token, role and user id from local storage,
 * asks the repository, then replaces either the rows or the failure, with changed() emitted at its
 * start and end. The permission checks rest on the role and id kept by that load, so they refuse
 * until one has run. A status change ends in the same load. Name search works on indexes into the
 * rows.
 */
#include "user_access_management_vm.h"

#include <numeric>

#include "app/screen/user_access_management/uam_repository.h"
#include "data/api/repository/bpm_repository.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/services/app_local_storage.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUserAccess, "talvyn.user_access")

namespace {

// Only an absent value becomes "N/A"; a present but empty text stays empty.
QString orNa(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("N/A");
}

const QString kAdmin = QStringLiteral("BPR_ADMIN");
const QString kSubAdmin = QStringLiteral("BPR_SUB_ADMIN");
const QString kUser = QStringLiteral("USER");

} // namespace

UserAccessRow UserAccessRow::fromUser(const UsersData &user)
{
    UserAccessRow row;
    row.nama = orNa(user.userName);
    row.email = orNa(user.userEmail);
    row.noTelp = orNa(user.phoneNumber);
    row.divisi = orNa(user.division);
    row.jabatan = orNa(user.jobPosition);
    // Just 1 reads as active; any other status is shown as inactive.
    row.status =
        user.userStatus == 1 ? UserAccessManagementVm::kActive : UserAccessManagementVm::kInactive;
    row.userId = user.userId.value_or(QString());
    // A user without a role code counts as a plain user, so canManage lets a sub-administrator
    // manage that row.
    row.role = user.roleCode.value_or(kUser);
    return row;
}

UserAccessManagementVm::UserAccessManagementVm(QObject *parent)
    : QObject(parent)
{}

bool UserAccessManagementVm::canAddUser() const
{
    return m_roleCode == kAdmin || m_roleCode == kSubAdmin;
}

bool UserAccessManagementVm::canManage(const UserAccessRow &row) const
{
    if (m_roleCode == kAdmin)
        return true;
    if (m_roleCode != kSubAdmin)
        return false;
    // For a sub-administrator with id "7", a USER row passes and so does the row with id "7",
    // whatever its role; a BPR_SUB_ADMIN row with id "8" does not. The empty check keeps an
    // unknown own id from matching rows whose id is missing too.
    return row.role == kUser || (!m_userId.isEmpty() && row.userId == m_userId);
}

QCoro::Task<> UserAccessManagementVm::getBizUserList()
{
    // The object may be destroyed while the coroutine is suspended, so the pointer is tested after
    // each wait before a member is touched.
    QPointer<UserAccessManagementVm> self(this);
    m_isLoading = true;
    Q_EMIT changed();
    AppLocalStorage *storage = co_await AppLocalStorage::instance();
    if (!self)
        co_return;
    QString bizId;
    QString token;
    if (storage) {
        bizId = storage->getBizId().value_or(QString());
        token = storage->getAccessToken().value_or(QString());
        m_roleCode = storage->getRoleCode().value_or(QString());
        m_userId = storage->getUserId().value_or(QString());
    }
    BpmRepository repository;
    const ApiResult<BizUsersListResponse> result = co_await repository.getBizUserList(bizId, token);
    if (!self)
        co_return;
    m_failure.reset();
    if (!result.failure.failed() && result.value && result.value->data) {
        QList<UserAccessRow> rows;
        for (const UsersData &user : result.value->data->users)
            rows.append(UserAccessRow::fromUser(user));
        // This swaps the whole list, so indexes obtained earlier from search or everyPlace must be
        // computed again.
        m_rows = rows;
    } else {
        // The page tells why in the table's place; the older rows are not this list.
        m_failure = LoadFailure::of(result);
        m_failure->log(lcUserAccess(), "the users list", result.error);
        m_rows.clear();
    }
    // The flag falls before the signal, so whoever handles changed() reads the finished state.
    m_isLoading = false;
    Q_EMIT changed();
}

QCoro::Task<bool>
UserAccessManagementVm::updateCmsUserStatus(QPointer<QWidget> context, QString userId, int status)
{
    QPointer<UserAccessManagementVm> self(this);
    UamRepository repository;
    const ApiResponse<UpdateCmsUserStatusResponse> result =
        co_await repository.updateCmsUserStatus(context, userId, status);
    // Success alone does not count: the reply must also carry a user id.
    const bool done =
        result.success && result.data && result.data->data && !result.data->data->userId.isEmpty();
    // The handler shows nothing for a refusal (400, 409, 422 ...) or a reply
    // that does not read: the page says briefly why nothing changed, with the
    // server's reason when it refused.
    const int code = result.statusCode;
    // These codes hold back the generic message but not a refusal text. A 409 without a reason
    // emits the generic one; a 500 without a reason emits nothing.
    const bool popupShown = code == 401 || code == 403 || code == 408 || code >= 500;
    const QString refusal = refusalText(result.failure);
    if (!done && self && !refusal.isEmpty())
        Q_EMIT loadFailed(refusal);
    else if (!done && !popupShown && self)
        Q_EMIT loadFailed(AppCopy::instance().tr(QStringLiteral("error_message_api")));
    if (self)
        co_await getBizUserList();
    co_return done;
}

QList<qsizetype> UserAccessManagementVm::search(const QList<UserAccessRow> &rows,
                                                const QString &text,
                                                const QList<qsizetype> &among)
{
    if (text.isEmpty())
        return among;
    // Places, not copies, and each name compared in place: a bank's list is
    // searched again at every key.
    QList<qsizetype> kept;
    // Each index must be valid in rows. Passing an earlier result narrows it, which holds when "a"
    // grows to "an"; after a letter is deleted the search needs the wider set again.
    for (const qsizetype at : among) {
        if (rows.at(at).nama.contains(text, Qt::CaseInsensitive))
            kept.append(at);
    }
    return kept;
}

QList<qsizetype> UserAccessManagementVm::everyPlace(const QList<UserAccessRow> &rows)
{
    QList<qsizetype> all(rows.size());
    std::iota(all.begin(), all.end(), qsizetype(0));
    return all;
}
