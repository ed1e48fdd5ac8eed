#pragma once

#include "app/components/shared/upload_form/upload_form_parts.h"
#include "app/components/shared/upload_form/upload_form_screen.h"
#include "system/upload/credit_report_upload.h"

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
class QLabel;
class QVBoxLayout;
class TextEditingController;

/*
 * The upload page of a credit-bureau backend: the requirements, the session
 * name, the drop zone, the alerts of the last drop, one row per report with
 * its password, and the submit button; a progress popup while the reports go
 * out and a result popup after. Everything it shows comes from its app-wide
 * view model; leaving the page empties the form.
 */
class CreditReportUploadScreen : public UploadFormScreen
{
    Q_OBJECT

public:
    CreditReportUploadScreen(CreditReportUploadVm *vm, QWidget *parent = nullptr);
    ~CreditReportUploadScreen() override;

    CreditReportUploadVm *vm() const { return m_vm; }
    // The frame's refresh action.
    void refresh();

    // The texts that differ between the backends.
    static QString copy(CreditBureau bureau, const QString &key);

    // The PDF reader's page count, for the success event (installed at start-up).
    static void installPdfPageCounter();

private:
    QWidget *buildBody();
    UploadBerkasFormVm *formVm() const override;
    void rebuild() override;
    void rebuildAlerts();
    void rebuildRows();
    QCoro::Task<bool> send(QPointer<ModalLayer> layer, ModalOptions options) override;
    QWidget *progressPopup();
    QWidget *resultPopup(bool success) override;
    PageRouteInfo activityListRoute() const override;

    QPointer<CreditReportUploadVm> m_vm;
    Input *m_sessionName = nullptr;
    TextEditingController *m_sessionController = nullptr;
    QVBoxLayout *m_alerts = nullptr;
    Datatable *m_table = nullptr;
    QLabel *m_empty = nullptr;
    Button *m_submit = nullptr;
    UploadRowPasswords m_passwords{this, [this]() -> UploadBerkasFormVm * { return m_vm; }};
};

class AnalisaPefindoUploadScreen : public CreditReportUploadScreen
{
    Q_OBJECT
public:
    using CreditReportUploadScreen::CreditReportUploadScreen;
};

class AnalisaSlikUploadScreen : public CreditReportUploadScreen
{
    Q_OBJECT
public:
    using CreditReportUploadScreen::CreditReportUploadScreen;
};
