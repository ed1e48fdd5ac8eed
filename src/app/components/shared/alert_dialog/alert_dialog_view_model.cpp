/*
 * Turns a button press into its callbacks, the added actions first and the model's own last. The
 * lists and the callback are copied before the first one runs.
 */
#include "alert_dialog_view_model.h"

namespace {
// Copies: an action may close the dialog and with it the view model.
void runInOrder(QList<std::function<void()>> actions, std::function<void()> last)
{
    // Called without a check, so an added action must not be an empty function.
    for (const auto &action : actions)
        action();
    // A wording may come without a callback; calling an empty one would throw.
    if (last)
        last();
}
} // namespace

AlertDialogViewModel::AlertDialogViewModel(std::function<void()> onConfirm,
                                           std::function<void()> onCancel,
                                           QObject *parent)
    : QObject(parent)
    , m_model(AlertDialogModel::defaultAlert(std::move(onConfirm), std::move(onCancel)))
{}

AlertDialogViewModel::AlertDialogViewModel(AlertDialogModel model, QObject *parent)
    : QObject(parent)
    , m_model(std::move(model))
{}

void AlertDialogViewModel::onConfirmPressed()
{
    runInOrder(onConfirmAddAction, m_model.onConfirm);
}

void AlertDialogViewModel::onCancelPressed()
{
    runInOrder(onCancelAddAction, m_model.onCancel);
}
