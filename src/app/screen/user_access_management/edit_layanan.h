#pragma once

#include "linked_app_list.h"

#include "app/components/shared/load_failure.h"
#include "data/api/client/api_types.h"

#include <QCoro/QCoroTask>
#include <QJsonArray>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class Button;
class CustomCheckbox;
class LoadFailurePanel;
class OptionalTextNotifier;
class QVBoxLayout;
class Select;

/*
 * The services (and, for a bank administrator, the role) of one user: the
 * bank's apps as boxes ticked for the apps the user has, locked by the rules
 * of who may change whose access, and the update that replaces them.
 *
 * The update replaces the user's whole set, so it is only offered once both
 * the bank's apps and the user's apps have loaded: a failed load would
 * otherwise send an empty or wrong set and wipe the user's access. A failed
 * load keeps why, and loads again when asked.
 */
class EditLayananVm : public QObject
{
    Q_OBJECT

public:
    explicit EditLayananVm(QObject *parent = nullptr);

    QString roleCode() const { return m_roleCode; }
    bool choosesRole() const { return m_roleCode == QStringLiteral("BPR_ADMIN"); }
    OptionalTextNotifier *targetRoleNotifier() const { return m_targetRole; }
    bool isLoaded() const { return m_appsLoaded && m_userAppsLoaded; }
    bool loadFailed() const { return m_loadFailure.has_value(); }
    // Why the last load did not bring both lists; nothing while it runs or
    // once it did.
    const std::optional<LoadFailure> &loadFailure() const { return m_loadFailure; }

    QCoro::Task<> getAppList(QString userId, QString role);
    QStringList getAvailableLayanan() const { return LinkedAppList::names(m_appList); }
    QStringList getLinkedLayanan() const { return LinkedAppList::enabledNames(m_appList); }
    QStringList connectedLayanan() const { return m_connected; }
    bool isTicked(const QString &name) const { return m_ticks.value(name); }
    bool isDisabled(const QString &name) const;
    void toggleLayanan(const QString &name, bool ticked);
    // A tick or the role differs from what the user has now (nothing before
    // both lists loaded).
    bool hasChanges() const;

    // The body's apps: ticked ones by name in app-list order, the linkage and
    // co-lending apps with the user's customer reference.
    QJsonArray updateApps(const std::optional<QString> &linkageId,
                          const std::optional<QString> &coLendingId) const;
    // Nothing is sent (false) until isLoaded().
    QCoro::Task<bool> submitUpdates();
    // Why the last update sent did not go through (none after a success).
    const ApiFailure &sendFailure() const { return m_sendFailure; }

    // Who may change a box: the signed-in role, the chosen user's role, and
    // whether the chosen user is the signed-in one (app enabled for the bank).
    static bool isLocked(bool enabledForBank,
                         const QString &signedInRole,
                         const QString &chosenRole,
                         bool self);

Q_SIGNALS:
    void changed();

private:
    QString m_bizId;
    QString m_token;
    QString m_roleCode;
    QString m_signedInUserId;
    QString m_userId;
    QString m_role;
    QList<LinkedAppList> m_appList;
    QStringList m_connected;
    QMap<QString, bool> m_ticks;
    OptionalTextNotifier *m_targetRole;
    bool m_appsLoaded = false;
    bool m_userAppsLoaded = false;
    std::optional<LoadFailure> m_loadFailure;
    ApiFailure m_sendFailure;
};

/*
 * The services dialog of the user list: name and e-mail (read-only), the
 * role for a bank administrator, one box per app of the bank. A failed load
 * tells why in the boxes' place, with a button that loads again. A successful
 * update closes it and shows a popup whose OK reloads the list; a refused
 * one keeps it open with its ticks.
 */
class EditLayanan : public QWidget
{
    Q_OBJECT

public:
    EditLayanan(QString email,
                QString name,
                QString userId,
                QString role,
                std::function<void()> onRefresh,
                QWidget *parent = nullptr);

    EditLayananVm *vm() const { return m_vm; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    QCoro::Task<> send();

    QString m_email;
    QString m_name;
    QString m_userId;
    QString m_role;
    std::function<void()> m_onRefresh;
    EditLayananVm *m_vm;
    Select *m_roleSelect;
    LoadFailurePanel *m_loadFailure;
    QWidget *m_boxes;
    QVBoxLayout *m_boxesLayout;
    QList<CustomCheckbox *> m_checkboxes;
    Button *m_send;
    bool m_firstShown = false;
};
