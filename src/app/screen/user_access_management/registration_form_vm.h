#pragma once

#include "app/components/shared/load_failure.h"
#include "linked_app_list.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

class OptionalTextNotifier;
class TextEditingController;

// What a registration gave: success, and the reply's responseCode on success,
// else the status in decimal ("409", "500" ...). refusal: why the server
// turned it down (see refusalText), for any refusal but a known e-mail (409),
// which has its own popup. silent: the failure showed no popup of its own and
// has no reason to tell, so the page says it briefly.
struct RegisterUserResponse
{
    bool success = false;
    QString code;
    QString refusal;
    bool silent = false;
};

/*
 * The new-user form: the fields, the bank's apps to tick and the send. The
 * role is chosen only by a bank administrator; anyone else registers a
 * "USER". Owned by its screen.
 */
class RegistrationFormVM : public QObject
{
    Q_OBJECT

public:
    explicit RegistrationFormVM(QObject *parent = nullptr);

    TextEditingController *fullName() const { return m_fullName; }
    TextEditingController *email() const { return m_email; }
    TextEditingController *phone() const { return m_phone; }
    OptionalTextNotifier *division() const { return m_division; }
    OptionalTextNotifier *jobPosition() const { return m_jobPosition; }
    OptionalTextNotifier *role() const { return m_role; }
    QString roleCode() const { return m_roleCode; }
    bool choosesRole() const { return m_roleCode == QStringLiteral("BPR_ADMIN"); }

    const QList<LinkedAppList> &appList() const { return m_appList; }
    QStringList getAvailableLayanan() const { return LinkedAppList::names(m_appList); }
    QStringList getLinkedLayanan() const { return LinkedAppList::enabledNames(m_appList); }
    bool isTicked(const QString &name) const { return m_ticks.value(name); }
    void toggleLayanan(const QString &name, bool ticked);

    QCoro::Task<> getAppList();
    // The services again after their list failed; the form keeps its input.
    QCoro::Task<> fetchApps();
    const std::optional<LoadFailure> &appsFailure() const { return m_appsFailure; }
    QCoro::Task<RegisterUserResponse> submitRegisterUser(QPointer<QWidget> context);
    void reset();
    // Anything typed, chosen or ticked (the preset role is no input).
    bool hasInput() const;

    static const QList<QMap<QString, QString>> &divisions();
    static const QList<QMap<QString, QString>> &jobPositions();
    static const QList<QMap<QString, QString>> &roles();

Q_SIGNALS:
    void changed();
    // The services did not load (see appsFailure).
    void appsLoadFailed();

private:
    TextEditingController *m_fullName;
    TextEditingController *m_email;
    TextEditingController *m_phone;
    OptionalTextNotifier *m_division;
    OptionalTextNotifier *m_jobPosition;
    OptionalTextNotifier *m_role;
    QList<LinkedAppList> m_appList;
    QMap<QString, bool> m_ticks;
    QString m_bizId;
    QString m_token;
    QString m_roleCode;
    std::optional<LoadFailure> m_appsFailure;
};
