#pragma once

#include "system/upload/upload_berkas_form_vm.h"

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
 * upload page's form and its refresh reach the same instance.
 */
class AnalisaMutasiRekeningKomprehensifUploadMutationVm : public UploadBerkasFormVm
{
    Q_OBJECT

public:
    // A larger statement is refused by the backend.
    static constexpr qint64 kSizeLimit = 10'485'760;

    explicit AnalisaMutasiRekeningKomprehensifUploadMutationVm(QObject *parent = nullptr);

    static AnalisaMutasiRekeningKomprehensifUploadMutationVm &appWide();

    std::optional<QString> bizId() const { return m_bizId; }
    std::optional<QString> userId() const { return m_userId; }
    QString bankStatementId() const { return m_bankStatementId; }
    QString windowDressing() const { return m_windowDressing; }
    QString supplier() const { return m_supplier; }
    QString buyer() const { return m_buyer; }

    // The keyword texts as typed.
    void setWindowDressing(const QString &text);
    void setSupplier(const QString &text);
    void setBuyer(const QString &text);

    QCoro::Task<Answer> uploadBerkasBankSa();

private:
    // Rows left enable the button even without a name: the tap then shows the name's message.
    bool isIncompleteAfterRemoving() const override { return m_files.rows().isEmpty(); }
    void clearOwnFields() override;
    void setText(QString &field, const QString &text);
    QCoro::Task<Answer> doUpload();
    void forgetSession();

    std::optional<QString> m_bizId;
    std::optional<QString> m_userId;
    QString m_bankStatementId;
    QString m_windowDressing;
    QString m_supplier;
    QString m_buyer;
};
