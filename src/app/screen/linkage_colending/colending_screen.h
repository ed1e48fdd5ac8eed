#pragma once

#include "partner_form.h"

#include <QCoro/QCoroTask>

class Button;
class CoLendingVM;
class Form;
class GlobalLayout;
class RadioButtonGroup;

/*
 * A co-lending request page: the applicant type, the short form of that type
 * and the submit button. Both forms stay built; the one of the other type
 * only hides, so switching back shows what was typed. The two pages differ
 * only in their view model's twin.
 */
class ColendingScreen : public PartnerFormScreen
{
    Q_OBJECT

public:
    static inline const QString kServiceName = QStringLiteral("Co-Lending");

    ~ColendingScreen() override;

    CoLendingVM *vm() const { return m_vm; }
    GlobalLayout *frame() const { return m_frame; }

protected:
    // Takes the view model.
    ColendingScreen(CoLendingVM *vm, QWidget *parent);

private:
    QWidget *formIndividu();
    QWidget *formBidangUsaha();
    void rebuild() override;
    QString formKey() const override;
    void validateForm();
    void submitPressed();

    CoLendingVM *m_vm;
    GlobalLayout *m_frame = nullptr;
    RadioButtonGroup *m_type = nullptr;
    Form *m_individu = nullptr;
    Form *m_bisnisUnit = nullptr;
    Button *m_button = nullptr;
};

class ColendingDenganJaminanScreen : public ColendingScreen
{
    Q_OBJECT

public:
    explicit ColendingDenganJaminanScreen(QWidget *parent = nullptr);
};

class ColendingTanpaJaminanScreen : public ColendingScreen
{
    Q_OBJECT

public:
    explicit ColendingTanpaJaminanScreen(QWidget *parent = nullptr);
};
