#pragma once

#include "app/components/shared/card/service_card.h"
#include "system/route/page_route_info.h"

#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

/*
 * A service card of the dashboard with its access rule. A tap resets the
 * sidebar, records the access, forces a token refresh (which stores the
 * user's apps anew), reads the service's link type and the role, then opens
 * the service, shows the denied popup, or takes an administrator to the
 * service's marketplace page. A refused refresh ends the sign-in: the run
 * stops there and tells the ended session, not a verdict on the service.
 * A portal card records before the refresh, a supporting card after it. While one run is in
 * progress further taps are ignored, so a double click cannot start two refreshes.
 */
class DashboardServiceCard : public QWidget
{
    Q_OBJECT

public:
    struct CardLook
    {
        QString appCode;
        QString logo;
        std::optional<double> logoWidth;
        std::optional<double> logoHeight;
        QString description;
        QString eventName;
        QString popupName;
        ServiceCardType type = ServiceCardType::secondary;
        // The route a "LINKED" tap opens, built at the time of the tap.
        std::function<PageRouteInfo()> linkedRoute;
        bool isPortal = false;
    };
    using Recorder = std::function<QCoro::Task<>(QString)>;

    DashboardServiceCard(CardLook look, Recorder recorder, QWidget *parent = nullptr);

    const CardLook &look() const { return m_spec; }
    ServiceCard *card() const { return m_card; }
    bool isWorking() const { return m_working; }
    // What a tap does; ignored while a run is in progress.
    void tap();

Q_SIGNALS:
    // After each completed run (tests wait for it).
    void runFinished();

private:
    QCoro::Task<> run();

    CardLook m_spec;
    Recorder m_recorder;
    ServiceCard *m_card;
    bool m_working = false;
};
