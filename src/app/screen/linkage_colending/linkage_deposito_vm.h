#pragma once

#include "partner_form.h"

#include "app/components/shared/select/option_list.h"

#include <QObject>
#include <QVariantMap>

#include <QCoro/QCoroTask>

class OptionalTextNotifier;
class PickedFileNotifier;
class TextEditingController;

/*
 * The linkage deposit request: the amount, its purpose, the receiving bank
 * account and an optional signed letter, and their submission. The page owns
 * it; a new visit starts empty with the button disabled.
 */
class LinkageDepositoVM : public PartnerFormVm
{
    Q_OBJECT

public:
    static inline const QString kEventName = QStringLiteral("Submit Deposito Linkage");
    static inline const QString kPageName = QStringLiteral("Form Pengajuan Deposito Linkage");

    explicit LinkageDepositoVM(QObject *parent = nullptr);

    TextEditingController *nominalController() const { return m_nominal; }
    TextEditingController *detailPenggunaanController() const { return m_detailPenggunaan; }
    TextEditingController *namaRekeningController() const { return m_namaRekening; }
    TextEditingController *noRekeningController() const { return m_noRekening; }
    PickedFileNotifier *suratFile() const { return m_suratFile; }
    OptionalTextNotifier *selectedBank() const { return m_selectedBank; }
    const OptionList &bankList() const { return m_bankList; }
    const QVariantMap &depositoData() const { return m_depositoData; }

    // The banks as options named and valued by the bank's name.
    void setBankList(OptionList banks);
    void setNamaBank(const QString &name);
    // Empties every field, the bank choice and the letter; the bank list stays.
    void reset();
    bool hasInput() const override;

    // Credentials, the request, and on acceptance the analytics event. The form
    // is kept whatever the outcome.
    QCoro::Task<SubmissionOutcome> submit() override;

private:
    TextEditingController *m_nominal;
    TextEditingController *m_detailPenggunaan;
    TextEditingController *m_namaRekening;
    TextEditingController *m_noRekening;
    PickedFileNotifier *m_suratFile;
    OptionalTextNotifier *m_selectedBank;
    OptionList m_bankList;
    QVariantMap m_depositoData;
};
