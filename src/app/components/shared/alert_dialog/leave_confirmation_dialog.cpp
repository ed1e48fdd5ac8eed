#include "leave_confirmation_dialog.h"

#include "app/components/shared/alert_dialog/alert_dialog_view.h"
#include "app/components/shared/modal_layer.h"
#include "system/state/upload_under_way.h"

LeaveConfirmationDialog::LeaveConfirmationDialog(ModalLayer *layer)
    : m_layer(layer)
{}

QCoro::Task<std::optional<bool>> LeaveConfirmationDialog::confirmLeave()
{
    // Nothing of `this` is touched after the wait: the window may be gone by then.
    const QPointer<ModalLayer> layer = m_layer;
    if (!layer)
        co_return std::nullopt;

    auto dialog = std::make_shared<QPointer<QWidget>>();
    auto answer = [dialog](bool value) {
        return [dialog, value] {
            if (*dialog)
                ModalLayer::closeDialogOf(*dialog, value);
        };
    };
    // Files on their way are named with what leaving does to them.
    const std::optional<UploadUnderWay::Progress> upload = UploadUnderWay::current();
    auto *view =
        upload ? new AlertDialogView(AlertDialogModel::uploadAlert(
                     answer(true), answer(false), upload->sessionName, upload->sent, upload->total))
               : new AlertDialogView(answer(false), answer(true));
    *dialog = view;

    ModalOptions options;
    options.insets = {};
    const QVariant result = co_await layer->showDialog(view, options);
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toBool();
}
