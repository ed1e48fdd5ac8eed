#pragma once

#include "system/upload/upload_berkas_list.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * The Komprehensif bank-statement form: the session name, the rows and
 * alerts of the dropped statements, three keyword texts, the submit button's
 * state, and the submission. There is no session step: the first upload of a
 * submission opens the session, every later file names it, and one process
 * call with the three keyword lists starts the analysis.
 *
 * App-wide (appWide()), so a running submission never outlives it; the
 * upload page's form and its refresh reach the same instance. The form
 * listens to changed() and to rowProgressChanged() for the progress popup.
 */
class AnalisaMutasiRekeningKomprehensifUploadMutationVm : public QObject
{
    Q_OBJECT

public:
    // A larger statement is refused by the backend.
    static constexpr qint64 kSizeLimit = 10'485'760;

    // How a submission ended: the form shows the result popup for succeeded and
    // failed, and only closes its progress popup after an error.
    enum class Answer { succeeded, failed, error };

    explicit AnalisaMutasiRekeningKomprehensifUploadMutationVm(QObject *parent = nullptr);

    static AnalisaMutasiRekeningKomprehensifUploadMutationVm &appWide();

    std::optional<QString> bizId() const { return m_bizId; }
    std::optional<QString> userId() const { return m_userId; }
    QString bankStatementId() const { return m_bankStatementId; }
    QString sessionName() const { return m_sessionName; }
    QString windowDressing() const { return m_windowDressing; }
    QString supplier() const { return m_supplier; }
    QString buyer() const { return m_buyer; }
    bool isButtonDisabled() const { return m_isButtonDisabled; }
    bool isSubmitting() const { return m_submitting; }
    const UploadBerkasList &files() const { return m_files; }

    // The form's fields as typed.
    void setSessionName(const QString &name);
    void setWindowDressing(const QString &text);
    void setSupplier(const QString &text);
    void setBuyer(const QString &text);
    void setRowPassword(int position, const QString &password);

    // One drop: true when it produced no alert (the alerts are replaced either way);
    // accepted gets the files that may become rows (unreadable items left out).
    bool validateFiles(const QList<DroppedFile> &drop, QStringList *accepted);
    void addRow(const QStringList &paths);
    void removeRow(int position);
    void removeError(int position);
    void enableButton();
    void disableButton();
    void reset();

    QCoro::Task<Answer> uploadBerkasBankSa();

Q_SIGNALS:
    void changed();
    void rowProgressChanged(int position);

private:
    void setText(QString &field, const QString &text);
    QCoro::Task<Answer> doUpload();
    void forgetSession();

    std::optional<QString> m_bizId;
    std::optional<QString> m_userId;
    QString m_bankStatementId;
    QString m_sessionName;
    QString m_windowDressing;
    QString m_supplier;
    QString m_buyer;
    bool m_isButtonDisabled = true;
    UploadBerkasList m_files{kSizeLimit};
    bool m_submitting = false;
};
