#pragma once

#include "personal_data_validator.h"

#include "app/screen/information/information_page.h"

#include <QList>

class HtmlDocumentView;
class TbuttonText;
class TextEditingController;
class TformInputTextField;

/*
 * The BPR registration form: six fields (certificate number, NPWP, company
 * name, e-mail, password, director's phone), each with its rule, and the
 * Register button, enabled only while every field passes its rule. Register
 * leads through the terms dialog and the privacy dialog; accepting both shows
 * the success snackbar and opens the login page as the only page. The form
 * sends nothing anywhere and keeps nothing: the values live only as long as
 * the page.
 */
class RegisterBprScreen : public InformationPage
{
    Q_OBJECT

public:
    enum Field { certificateNumber, npwpNumber, companyName, email, password, directorPhone };
    static constexpr int kFieldCount = 6;

    explicit RegisterBprScreen(QWidget *topBar = nullptr, QWidget *parent = nullptr);
    ~RegisterBprScreen() override;

    bool isFormValid() const { return m_formValid; }
    TextEditingController *controller(Field field) const { return m_controllers.at(field); }
    TformInputTextField *field(Field field) const { return m_fields.at(field); }
    TbuttonText *registerButton() const { return m_register; }
    double dividerWidth() const { return m_dividerWidth; }

    // The terms dialog, then (on "yes") the privacy dialog; each first closes
    // whatever dialog is open.
    void showTnc();
    void showPrivacyPolicy();

private:
    bool checkAllFields() const;
    void checkFormValidity();
    void showSnackBarSuccess();
    void closeDialogs();
    void showDocumentDialog(const QString &contentKey,
                            const QString &name,
                            std::function<void()> onYes,
                            std::function<void()> onNo);
    void rebuild();

    QList<TextEditingController *> m_controllers;
    QList<TformInputTextField *> m_fields;
    PersonalDataValidator m_validator;
    bool m_formValid = false;
    double m_dividerWidth;
    TbuttonText *m_register = nullptr;
};
