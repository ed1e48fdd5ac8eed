#pragma once

#include "app/components/shared/upload_form/upload_form_parts.h"
#include "app/components/shared/upload_form/upload_form_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/esensial/analisa_mutasi_rekening_esensial_upload_mutation_vm.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

class AnalisaMutasiRekeningSettingVm;
class Button;
class Datatable;
class Form;
class Input;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class Select;
class StatusIndicator;
class TextEditingController;

/*
 * The Esensial upload form, shown inside the upload page's frame while the
 * bank's package is Esensial: the requirements, the session name, the drop
 * zone, the alerts of the last drop, one row per statement with its bank and
 * password, and the submit button; a progress popup while the statements go
 * out and a result popup after. Everything it shows comes from its app-wide
 * view model; it empties the form on entry and when it goes.
 */
class AnalisaMutasiRekeningEsensialUploadMutationScreen : public UploadFormScreen
{
    Q_OBJECT

public:
    AnalisaMutasiRekeningEsensialUploadMutationScreen(
        AnalisaMutasiRekeningEsensialUploadMutationVm *vm,
        AnalisaMutasiRekeningSettingVm *setting,
        QWidget *parent = nullptr);
    ~AnalisaMutasiRekeningEsensialUploadMutationScreen() override;

    AnalisaMutasiRekeningEsensialUploadMutationVm *vm() const { return m_vm; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    UploadBerkasFormVm *formVm() const override;
    void rebuild() override;
    void rebuildHeader();
    void rebuildAlerts();
    void rebuildRows();
    QCoro::Task<> enter();
    QCoro::Task<bool> send(QPointer<ModalLayer> layer, ModalOptions options) override;
    QWidget *progressPopup();
    QWidget *resultPopup(bool success) override;
    PageRouteInfo activityListRoute() const override;

    QPointer<AnalisaMutasiRekeningEsensialUploadMutationVm> m_vm;
    QPointer<AnalisaMutasiRekeningSettingVm> m_setting;
    bool m_entered = false;
    bool m_bankListDue = false; // asked again when the form shows
    StatusIndicator *m_status = nullptr;
    QHBoxLayout *m_header = nullptr;
    Input *m_sessionName = nullptr;
    TextEditingController *m_sessionController = nullptr;
    QVBoxLayout *m_alerts = nullptr;
    Datatable *m_table = nullptr;
    QLabel *m_empty = nullptr;
    Button *m_submit = nullptr;
    QStringList m_shownBanks;
    UploadRowPasswords m_passwords{this, [this]() -> UploadBerkasFormVm * { return m_vm; }};
    QList<QPointer<Select>> m_bankSelects;
};
