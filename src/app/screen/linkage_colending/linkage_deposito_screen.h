#pragma once

#include "partner_form.h"
#include <QPointer>

#include <QCoro/QCoroTask>

class Button;
class Form;
class GlobalLayout;
class LinkageDepositoVM;
class Select;

/*
 * The linkage deposit form: the amount and its purpose, the receiving bank
 * account, an optional signed letter and "Ajukan Deposito". The button
 * follows the form's validity once the account name holds text. The bank list
 * loads while the user types.
 */
class LinkageDepositoScreen : public PartnerFormScreen
{
    Q_OBJECT

public:
    static inline const QString kServiceName = QStringLiteral("Deposito Linkage");

    explicit LinkageDepositoScreen(QWidget *parent = nullptr);
    ~LinkageDepositoScreen() override;

    LinkageDepositoVM *vm() const { return m_vm; }
    GlobalLayout *frame() const { return m_frame; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild() override;
    void validateForm();
    void submitPressed();
    QCoro::Task<> apiGetMasterBankList();

    LinkageDepositoVM *m_vm;
    GlobalLayout *m_frame = nullptr;
    Form *m_form = nullptr;
    Select *m_bank = nullptr;
    Button *m_button = nullptr;
    // The bank list did not come while the form was out of view (its read is
    // stopped when the form is covered or kept for the user's return): it is
    // asked again when the form shows, not told over another page.
    bool m_bankListDue = false;
};
