#pragma once

#include "app/components/shared/modal_layer.h"
#include "system/route/page_route_info.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>

class Form;
class UploadBerkasFormVm;

/*
 * What every upload form's screen does alike around its own layout and view
 * model: the form's check, a drop, and a submission (the form validated, the
 * screen locked, the rows sent the form's own way, the result popup, the
 * screen unlocked). A submission that ends without an answer failed as well:
 * the user has to know that nothing was analysed; the rows and fields stay.
 * Unless its last request had left whole before the answer was lost: then it
 * may have been taken and charged, and the user is led to the activity list
 * before sending again.
 */
class UploadFormScreen : public QWidget
{
    Q_OBJECT

public:
    bool isLoading() const { return m_isLoading; }

protected:
    using QWidget::QWidget;

    virtual UploadBerkasFormVm *formVm() const = 0;
    virtual void rebuild() = 0;
    // Sends the rows, with the progress popup shown on layer; true when they
    // went through. The screen may be gone when it ends.
    virtual QCoro::Task<bool> send(QPointer<ModalLayer> layer, ModalOptions options) = 0;
    virtual QWidget *resultPopup(bool success) = 0;
    // The form's activity list, where a session that arrived shows.
    virtual PageRouteInfo activityListRoute() const = 0;
    // Opens that list; it may run after the screen is gone.
    std::function<void()> activityListOpener() const;

    void validateForm();
    void onFiles(const QStringList &paths);
    void submit();

    Form *m_form = nullptr;
    bool m_isLoading = false;
    // Set while the screen fills the form from its view model.
    bool m_syncing = false;

private:
    QCoro::Task<> doSubmit();
};
