#pragma once

#include "app/components/shared/load_failure.h"
#include "system/upload/upload_berkas_form_vm.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * The Esensial bank-statement upload form: the session name, one row per
 * statement with its bank and optional password, the alerts of the last drop
 * and the submit button's state. A submission asks the backend for a new
 * session, sends each statement into it in its own request, then publishes
 * the session. One instance lives as long as the application, so a running
 * submission never outlives it.
 */
class AnalisaMutasiRekeningEsensialUploadMutationVm : public UploadBerkasFormVm
{
    Q_OBJECT

public:
    static constexpr qint64 kSizeLimit = 10'485'760;
    static constexpr int kMaxFiles = 30;

    explicit AnalisaMutasiRekeningEsensialUploadMutationVm(QObject *parent = nullptr);
    ~AnalisaMutasiRekeningEsensialUploadMutationVm() override;

    // The one the upload page and its refresh share.
    static AnalisaMutasiRekeningEsensialUploadMutationVm &appWide();

    std::optional<QString> bizId() const { return m_bizId; }
    std::optional<QString> userId() const { return m_userId; }
    QString bankStatementId() const { return m_bankStatementId; }
    // The bank names every row's select offers, in the backend's order.
    const QStringList &bankList() const { return m_bankList; }

    // The bank chosen for a row.
    void setRowBank(int position, const std::optional<QString> &bank);

    // Loads the bank names; a failure leaves the list as it was and tells bankListFailed.
    QCoro::Task<> apiGetMasterBankList();

    /*
     * Asks for a new session under the typed name. Every submission starts
     * without a session id; true only when the backend named one, so no file
     * is ever sent into an earlier or an empty session.
     */
    QCoro::Task<bool> generateSession();
    // Sends every row into the session, publishes it and reports the success;
    // true on success (the form is then reset). Ends the submission either way.
    QCoro::Task<bool> uploadBerkasMutasiRekening();

Q_SIGNALS:
    void bankListFailed(const LoadFailure &failure);

private:
    // A new row has no bank yet, so the form is incomplete until one is chosen.
    bool isIncompleteAfterAdding() const override { return true; }
    bool isIncompleteAfterRemoving() const override;
    void clearOwnFields() override;
    QCoro::Task<bool> doUpload();

    std::optional<QString> m_bizId;
    std::optional<QString> m_userId;
    QString m_bankStatementId;
    QStringList m_bankList;
};
