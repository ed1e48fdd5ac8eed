#pragma once

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class Button;
class CustomCheckbox;
class Form;
class GlobalLayout;
class QVBoxLayout;
class RegistrationFormVM;
class Select;
struct RegisterUserResponse;

/*
 * The form for a new user of the bank: name, role (for the bank
 * administrator), e-mail, phone, division, position and the services. Sends
 * through the view model and tells the outcome in a popup; after a success
 * its OK leaves the page, after a known e-mail every input stays.
 */
class RegistrationFormScreen : public QWidget
{
    Q_OBJECT

public:
    explicit RegistrationFormScreen(QWidget *parent = nullptr);
    // The page in the frame with the settings menu.
    static GlobalLayout *page();

    RegistrationFormVM *vm() const { return m_vm; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onVmChanged();
    void reportInput();
    void rebuildServices();
    QCoro::Task<> submit();
    void showResponse(const RegisterUserResponse &response, const QString &email);

    RegistrationFormVM *m_vm;
    Form *m_form;
    Select *m_role;
    QWidget *m_services;
    QVBoxLayout *m_servicesLayout;
    QList<CustomCheckbox *> m_checkboxes;
    QStringList m_builtNames;
    Button *m_submit;
    bool m_firstShown = false;
    bool m_appsDue = false; // asked again when the form shows
    bool m_sent = false;
};
