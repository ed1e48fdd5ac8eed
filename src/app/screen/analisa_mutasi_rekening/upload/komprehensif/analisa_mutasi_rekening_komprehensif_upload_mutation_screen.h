#pragma once

#include "app/components/shared/upload_form/upload_form_parts.h"
#include "app/components/shared/upload_form/upload_form_screen.h"
#include "app/screen/analisa_mutasi_rekening/upload/komprehensif/analisa_mutasi_rekening_komprehensif_upload_mutation_vm.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <QCoro/QCoroTask>

class Button;
class Datatable;
class Form;
class Input;
class KeywordTab;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class TextEditingController;

/*
 * The Komprehensif upload form, shown by the upload page inside its frame:
 * the requirements, the session name, the drop zone, three keyword tabs, the
 * alerts of the last drop, one row per statement with its password, and the
 * submit button; a progress popup while the statements go out and a result
 * popup after. Everything it shows comes from its app-wide view model;
 * entering and leaving the form empty it.
 */
class AnalisaMutasiRekeningKomprehensifUploadMutationScreen : public UploadFormScreen
{
    Q_OBJECT

public:
    AnalisaMutasiRekeningKomprehensifUploadMutationScreen(
        AnalisaMutasiRekeningKomprehensifUploadMutationVm *vm, QWidget *parent = nullptr);
    ~AnalisaMutasiRekeningKomprehensifUploadMutationScreen() override;

    AnalisaMutasiRekeningKomprehensifUploadMutationVm *vm() const { return m_vm; }
    // The selected keyword tab, 0 to 2.
    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    QWidget *buildKeywords();
    UploadBerkasFormVm *formVm() const override;
    void rebuild() override;
    void rebuildAlerts();
    void rebuildRows();
    void rebuildTabs();
    QCoro::Task<bool> send(QPointer<ModalLayer> layer, ModalOptions options) override;
    QWidget *progressPopup();
    QWidget *resultPopup(bool success) override;
    PageRouteInfo activityListRoute() const override;
    // The keyword text of each tab, in tab order.
    QList<TextEditingController *> keywordControllers() const;

    QPointer<AnalisaMutasiRekeningKomprehensifUploadMutationVm> m_vm;
    bool m_entered = false;
    int m_currentTab = 0;
    TextEditingController *m_sessionController = nullptr;
    TextEditingController *m_windowDressingController = nullptr;
    TextEditingController *m_supplierController = nullptr;
    TextEditingController *m_buyerController = nullptr;
    QList<KeywordTab *> m_tabs;
    QLabel *m_tabDescription = nullptr;
    QLabel *m_inputTitle = nullptr;
    QStackedWidget *m_keywordInputs = nullptr;
    QVBoxLayout *m_alerts = nullptr;
    Datatable *m_table = nullptr;
    QLabel *m_empty = nullptr;
    Button *m_submit = nullptr;
    UploadRowPasswords m_passwords{this, [this]() -> UploadBerkasFormVm * { return m_vm; }};
};
