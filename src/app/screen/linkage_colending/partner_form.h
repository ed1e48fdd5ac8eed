#pragma once

#include "submission_outcome.h"

#include <QObject>
#include <QSet>
#include <QWidget>

#include <QCoro/QCoroTask>

/*
 * What the deposit and co-lending request forms' view models share: the
 * submit button's state, whether anything was entered, and a submission that
 * ends in the outcome the page shows. The page owns its view model.
 */
class PartnerFormVm : public QObject
{
    Q_OBJECT

public:
    bool isButtonDisabled() const { return m_isButtonDisabled; }
    void enableButton();
    void disableButton();
    // Anything typed, chosen or picked, complete or not.
    virtual bool hasInput() const = 0;

    virtual QCoro::Task<SubmissionOutcome> submit() = 0;

Q_SIGNALS:
    void changed();

protected:
    using QObject::QObject;

    bool m_isButtonDisabled = true;
};

/*
 * A request form's page: while its submission runs the page says so
 * (isLoading, rebuilt), then tells the outcome over itself. An accepted form
 * is finished: it is left without the leave question and never sent again.
 */
class PartnerFormScreen : public QWidget
{
    Q_OBJECT

public:
    bool isLoading() const { return m_isLoading; }
    // Whether the form now shown was sent and accepted.
    bool isSent() const { return m_sentForms.contains(formKey()); }

protected:
    using QWidget::QWidget;

    virtual void rebuild() = 0;
    // Which of the page's forms is shown, for a page that holds more than one
    // (each is an application of its own).
    virtual QString formKey() const { return {}; }
    // vm is the page's own view model.
    QCoro::Task<> runSubmission(PartnerFormVm *vm, QString serviceName);
    // After each change of the form: whether leaving it must ask.
    void reportInput(const PartnerFormVm *vm);

    bool m_isLoading = false;
    QSet<QString> m_sentForms;
};
