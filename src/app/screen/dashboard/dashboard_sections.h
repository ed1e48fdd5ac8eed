#pragma once

#include "dashboard_service_card.h"

#include <QList>
#include <QWidget>

#include <QCoro/QCoroTask>

class DashboardHeader;
class DashboardMainSectionVM;
class DashboardSecondSectionVM;
class QAbstractButton;

// The cards of the dashboard in screen order, with their access data.
namespace DashboardCards {
QList<DashboardServiceCard::CardLook> portalCards();
QList<DashboardServiceCard::CardLook> supportingCards();
} // namespace DashboardCards

/*
 * The upper part of the dashboard on its blue gradient: the header, the two
 * insight blocks (no data yet), the LBBPR dashboard button and the three
 * sibling-portal cards.
 */
class DashboardMainSection : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardMainSection(DashboardMainSectionVM *viewModel, QWidget *parent = nullptr);

    DashboardHeader *header() const { return m_header; }
    QAbstractButton *lbbprButton() const { return m_lbbpr; }
    QList<DashboardServiceCard *> cards() const { return m_cards; }

Q_SIGNALS:
    void lbbprRunFinished();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> openLbbprDashboard();

    DashboardMainSectionVM *m_viewModel;
    DashboardHeader *m_header;
    QAbstractButton *m_lbbpr;
    QList<DashboardServiceCard *> m_cards;
    bool m_lbbprWorking = false;
};

// The supporting services: seven cards in rows of three on a frosted panel.
class DashboardSecondSection : public QWidget
{
    Q_OBJECT

public:
    explicit DashboardSecondSection(DashboardSecondSectionVM *viewModel, QWidget *parent = nullptr);

    QList<DashboardServiceCard *> cards() const { return m_cards; }

private:
    QList<DashboardServiceCard *> m_cards;
};
