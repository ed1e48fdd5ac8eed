#pragma once

#include "data/api/client/api_types.h"
#include "system/upload/upload_berkas_list.h"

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
 * submission never outlives it; the form listens to changed() and to
 * rowProgressChanged() for the progress popup's lines.
 */
class AnalisaMutasiRekeningEsensialUploadMutationVm : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 kSizeLimit = 10'485'760;
    static constexpr int kMaxFiles = 30;

    explicit AnalisaMutasiRekeningEsensialUploadMutationVm(QObject *parent = nullptr);
    ~AnalisaMutasiRekeningEsensialUploadMutationVm() override;

    // The one the upload page and its refresh share.
    static AnalisaMutasiRekeningEsensialUploadMutationVm &appWide();

    const UploadBerkasList &files() const { return m_files; }
    QString sessionName() const { return m_sessionName; }
    std::optional<QString> bizId() const { return m_bizId; }
    std::optional<QString> userId() const { return m_userId; }
    QString bankStatementId() const { return m_bankStatementId; }
    bool isButtonDisabled() const { return m_isButtonDisabled; }
    bool isSubmitting() const { return m_submitting; }
    // The bank names every row's select offers, in the backend's order.
    const QStringList &bankList() const { return m_bankList; }

    // The form's fields as the user fills them.
    void setSessionName(const QString &name);
    void setRowPassword(int position, const QString &password);
    void setRowBank(int position, const std::optional<QString> &bank);

    QCoro::Task<> apiGetMasterBankList();

    // One drop: true when it produced no alert (the alerts are replaced either way);
    // accepted gets the files that may become rows (unreadable items left out).
    bool validateFiles(const QList<DroppedFile> &drop, QStringList *accepted);
    void addRow(const QStringList &paths);
    void removeRow(int position);
    void removeError(int position);
    void enableButton();
    void disableButton();
    void reset();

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
    void changed();
    void rowProgressChanged(int position);

private:
    QCoro::Task<bool> doUpload();

    std::optional<QString> m_bizId;
    std::optional<QString> m_userId;
    QString m_bankStatementId;
    QString m_sessionName;
    bool m_isButtonDisabled = true;
    QStringList m_bankList;
    UploadBerkasList m_files;
    bool m_submitting = false;
};
