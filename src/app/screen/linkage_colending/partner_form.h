#pragma once

#include "submission_outcome.h"

#include <QObject>
#include <QWidget>

#include <QCoro/QCoroTask>

/*
 * What the deposit and co-lending request forms' view models share: the
 * submit button's state, which also tells the app whether a form is left
 * unfinished (enabling clears the flag, disabling sets it), and a submission
 * that ends in the outcome the page shows. The page owns its view model.
 */
class PartnerFormVm : public QObject
{
    Q_OBJECT

public:
    bool isButtonDisabled() const { return m_isButtonDisabled; }
    void enableButton();
    void disableButton();

    virtual QCoro::Task<SubmissionOutcome> submit() = 0;

Q_SIGNALS:
    void changed();

protected:
    using QObject::QObject;

    bool m_isButtonDisabled = true;
};

/*
 * A request form's page: while its submission runs the page says so
 * (isLoading, rebuilt), then tells the outcome over itself.
 */
class PartnerFormScreen : public QWidget
{
    Q_OBJECT

public:
    bool isLoading() const { return m_isLoading; }

protected:
    using QWidget::QWidget;

    virtual void rebuild() = 0;
    // vm is the page's own view model.
    QCoro::Task<> runSubmission(PartnerFormVm *vm, QString serviceName);

    bool m_isLoading = false;
};
