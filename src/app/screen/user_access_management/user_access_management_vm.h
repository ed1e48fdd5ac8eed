#pragma once

#include "app/components/shared/load_failure.h"
#include "data/model/response/bpm/biz_users_list_response.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

// One user of the bank as the list shows it; missing texts read "N/A".
struct UserAccessRow
{
    QString nama;
    QString email;
    QString noTelp;
    QString divisi;
    QString jabatan;
    QString status; // "Aktif" or "Tidak Aktif"
    QString userId;
    QString role; // "USER" when the user has none

    static UserAccessRow fromUser(const UsersData &user);
};

/*
 * The bank's users for the user access page: the rows, the loading flag and
 * the status change. Owned by its screen.
 *
 * Who may manage whom is decided here and nowhere on the page: the backend
 * takes a status or e-mail change from any signed-in user, so the page offers
 * them only to the admin roles. A sub-administrator manages plain users and
 * himself, the same rows the services dialog leaves free to him; a plain user
 * (or one without role) sees the list read-only.
 */
class UserAccessManagementVm : public QObject
{
    Q_OBJECT

public:
    static inline const QString kActive = QStringLiteral("Aktif");
    static inline const QString kInactive = QStringLiteral("Tidak Aktif");

    explicit UserAccessManagementVm(QObject *parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    const QList<UserAccessRow> &rows() const { return m_rows; }
    // Why the latest load brought no users; none after one that did.
    const std::optional<LoadFailure> &failure() const { return m_failure; }
    // The signed-in user's role code and id, read at each load.
    QString roleCode() const { return m_roleCode; }
    QString signedInUserId() const { return m_userId; }

    bool canAddUser() const;
    bool canManage(const UserAccessRow &row) const;

    // Loads the users. A load that failed (a failure status, no answer, a reply
    // that does not read) drops the rows and keeps why.
    QCoro::Task<> getBizUserList();
    // 1 activates, 2 deactivates; the list reloads whatever the outcome. True
    // when the backend confirmed the change for this user.
    QCoro::Task<bool> updateCmsUserStatus(QPointer<QWidget> context, QString userId, int status);

    // The places in rows of the rows whose name holds the text, in any letter
    // case, looked for among `among` (places in rows, in order); every place
    // of `among` for no text.
    static QList<qsizetype>
    search(const QList<UserAccessRow> &rows, const QString &text, const QList<qsizetype> &among);
    // Every place of rows, in order.
    static QList<qsizetype> everyPlace(const QList<UserAccessRow> &rows);

Q_SIGNALS:
    void changed();
    // A status change that failed without a popup: the page says so briefly.
    void loadFailed(const QString &message);

private:
    bool m_isLoading = false;
    QList<UserAccessRow> m_rows;
    std::optional<LoadFailure> m_failure;
    QString m_roleCode;
    QString m_userId;
};
