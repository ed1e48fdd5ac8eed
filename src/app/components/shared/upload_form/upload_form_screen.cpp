#include "upload_form_screen.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/popup/failure_popup.h"
#include "app/components/shared/popup/maybe_received_popup.h"
#include "app/components/shared/upload_form/upload_form_parts.h"
#include "system/route/app_navigator.h"
#include "system/upload/upload_berkas_form_vm.h"

void UploadFormScreen::validateForm()
{
    // A change the screen makes from its view model (a reset emptying the
    // fields) is no input of the user's: it neither shows messages nor marks
    // the form unfinished.
    UploadBerkasFormVm *vm = formVm();
    if (vm && !m_syncing)
        UploadFormParts::checkForm(m_form, vm);
}

void UploadFormScreen::onFiles(const QStringList &paths)
{
    UploadBerkasFormVm *vm = formVm();
    if (vm && !m_isLoading)
        UploadFormParts::takeDrop(this, vm, paths);
}

void UploadFormScreen::submit()
{
    const UploadBerkasFormVm *vm = formVm();
    if (!vm || m_isLoading || vm->isButtonDisabled())
        return;
    doSubmit();
}

QCoro::Task<> UploadFormScreen::doSubmit()
{
    if (!m_form->validate())
        co_return;
    // A file deleted or moved since it was picked would fail the request
    // before anything left: its row goes, the other rows and fields stay, and
    // the user hears which file to pick again.
    if (UploadBerkasFormVm *picked = formVm()) {
        if (const std::optional<int> gone = picked->goneRow()) {
            const QString name = picked->files().rows().at(*gone).fileName;
            picked->removeRow(*gone);
            co_await FailurePopup::tellFileGone(this, name);
            co_return;
        }
    }
    m_isLoading = true;
    rebuild();
    const QPointer<UploadFormScreen> self(this);
    const QPointer<ModalLayer> layer = ModalLayer::of(this);
    const ModalOptions options = UploadFormParts::lockedPopupOptions();
    const bool success = co_await send(layer, options);
    if (!self)
        co_return;
    const UploadBerkasFormVm *vm = formVm();
    if (!success && vm && vm->mayHaveArrived()) {
        // Not awaited, so that the form unlocks under the popup. A named local: a
        // temporary argument of a coroutine is destroyed twice by this compiler.
        const std::optional<PageRouteInfo> list = activityListRoute();
        MaybeReceivedPopup::show(this, list);
    } else if (layer) {
        ModalOptions told = options;
        told.outcome = true;
        layer->showDialog(resultPopup(success), told);
    }
    m_isLoading = false;
    rebuild();
}

std::function<void()> UploadFormScreen::activityListOpener() const
{
    return [list = activityListRoute()] { AppNavigator::instance().push(list); };
}
