#pragma once

#include "app/screen/information/information_page.h"

#include <QList>

class StyledText;
class WrapLayout;

/*
 * The customer-service page: the head office and its address (both texts of
 * the deployment), the four steps of the complaint procedure with a note,
 * and the three complaint-resolution standards, then the page footer. It
 * keeps no state.
 */
class ContactUsScreen : public InformationPage
{
    Q_OBJECT

public:
    static constexpr int kStepWidth = 200;

    explicit ContactUsScreen(QWidget *topBar = nullptr, QWidget *parent = nullptr);

    // The badge text of a complaint step (index from 0): "01." ... "04.".
    static QString stepNumber(int index);

    WrapLayout *stepsLayout() const { return m_steps; }
    QList<QWidget *> stepWidgets() const { return m_stepWidgets; }

private:
    QWidget *customerServiceSection();
    QWidget *complaintSection();
    QWidget *resolutionSection();

    WrapLayout *m_steps = nullptr;
    QList<QWidget *> m_stepWidgets;
};
