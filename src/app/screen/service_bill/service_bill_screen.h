#pragma once

#include "transfer_proof_popup.h"

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

class Datatable;
class GlobalLayout;
class LoadFailurePanel;
class QStackedWidget;
class ServiceBillVm;
class TableFilter;

/*
 * The bank's invoices, twelve to a page, with a year and a status filter,
 * three sortable date columns, the download of each invoice and, by status,
 * the upload or replacement of its payment proof. The view model outlives the
 * page, so the sort chosen on an earlier visit still applies; the filters are
 * cleared when the page goes.
 */
class ServiceBillScreen : public QWidget
{
    Q_OBJECT

public:
    explicit ServiceBillScreen(ServiceBillVm *vm, QWidget *parent = nullptr);
    ~ServiceBillScreen() override;
    static GlobalLayout *page(ServiceBillVm *vm);

    ServiceBillVm *viewModel() const { return m_vm; }
    Datatable *table() const { return m_table; }
    LoadFailurePanel *failureView() const { return m_failureView; }
    TableFilter *yearFilter() const { return m_yearFilter; }
    TableFilter *statusFilter() const { return m_statusFilter; }

    void refreshData();
    void onPageChange(int page);
    void showActivityStatusPopup();
    // Prepares the held proof (none, or a placeholder of the one on the server)
    // and opens the proof popup.
    void showTransferProofPopup(const QString &invoiceId,
                                TransferProofMode mode,
                                std::optional<QString> name,
                                std::optional<QString> identifier);
    void showResponsePopUp(bool success);
    // The proof left whole but its answer was lost or unreadable: it may have been taken.
    void showUncertainPopUp();
    void download(const QString &invoiceId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    void rebuild();
    QWidget *invoiceCell(const QString &id, const QString &number, int index);
    QWidget *statusCell(const QString &status);
    QWidget *actionCell(int index);
    QCoro::Task<> doDownload(QString invoiceId);

    ServiceBillVm *m_vm;
    bool m_started = false;
    // Until the page's first load begins, the rows the view model holds are
    // an earlier visit's: the spinner stands in their place.
    bool m_rowsFromBefore = true;
    TableFilter *m_yearFilter = nullptr;
    TableFilter *m_statusFilter = nullptr;
    Datatable *m_table = nullptr;
    QStackedWidget *m_tableOrSpinner = nullptr;
    LoadFailurePanel *m_failureView = nullptr;
};

/*
 * A page that names the billing area and nothing more: the top bar, the
 * settings menu and a card with its title. Nothing opens it but its route.
 */
class BillingScreen : public QWidget
{
    Q_OBJECT

public:
    explicit BillingScreen(QWidget *parent = nullptr);
};
