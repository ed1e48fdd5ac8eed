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
    auto *view = upload ? new AlertDialogView(AlertDialogModel::uploadAlert(answer(true),
                                                                            answer(false),
                                                                            upload->sessionName,
                                                                            upload->sent,
                                                                            upload->total,
                                                                            upload->inOneRequest))
                        : new AlertDialogView(answer(false), answer(true));
    *dialog = view;
    // The file under way may still arrive while the question is open: the
    // count says so.
    if (upload) {
        UploadUnderWay::watch(view, [view] {
            const std::optional<UploadUnderWay::Progress> now = UploadUnderWay::current();
            if (!now)
                return;
            const AlertDialogModel counted =
                AlertDialogModel::uploadAlert({}, {}, now->sessionName, now->sent, now->total);
            view->setDescriptionValues(counted.descriptionValues);
        });
    }

    ModalOptions options;
    options.insets = {};
    // Asked for the window, not by the dialog below it (an upload's progress,
    // a popup whose work ends): that dialog closing leaves the question open.
    options.standsAlone = true;
    const QVariant result = co_await layer->showDialog(view, options);
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toBool();
}
