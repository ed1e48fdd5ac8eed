#pragma once

#include "app/components/shared/alert_dialog/alert_dialog_model.h"

#include <QList>
#include <QObject>

/*
 * The dialog's view model: made once per dialog, never changed, never
 * notifying. A press runs the extra actions of that button in order, then the
 * model's own callback.
 */
class AlertDialogViewModel : public QObject
{
    Q_OBJECT

public:
    AlertDialogViewModel(std::function<void()> onConfirm,
                         std::function<void()> onCancel,
                         QObject *parent = nullptr);
    explicit AlertDialogViewModel(AlertDialogModel model, QObject *parent = nullptr);

    const AlertDialogModel &model() const { return m_model; }

    QList<std::function<void()>> onConfirmAddAction;
    QList<std::function<void()>> onCancelAddAction;

    void onConfirmPressed();
    void onCancelPressed();

private:
    AlertDialogModel m_model;
};
