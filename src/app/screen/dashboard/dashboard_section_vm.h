#pragma once

#include "data/api/repository/auth_repository.h"
#include "data/api/repository/log_user_activity_repository.h"

#include <QObject>

#include <QCoro/QCoroTask>

/*
 * What the dashboard's card sections ask of their view models: record a
 * service access (analytics event and activity-log entry with the same
 * properties), and, for the LBBPR dashboard, make sure its signature and token
 * are stored. Stateless: each call makes the repositories it uses, so a call
 * that outlives the dashboard touches nothing of it.
 */
class DashboardSecondSectionVM : public QObject
{
    Q_OBJECT

public:
    explicit DashboardSecondSectionVM(QObject *parent = nullptr);

    QCoro::Task<> trackAndLogServiceAccess(QString eventName);
};

class DashboardMainSectionVM : public DashboardSecondSectionVM
{
    Q_OBJECT

public:
    explicit DashboardMainSectionVM(QObject *parent = nullptr);

    // True when the LBBPR signature and token are stored at the end; false when
    // the request brought no reply or a reply without the pair.
    QCoro::Task<bool> generateAppSignatureLbbpr();
};
