#pragma once

#include <QWidget>

class Button;
class Form;
class LinkageCreditMainScreenVm;
class LinkageCreditVm;
class QVBoxLayout;

/*
 * One step page of the linkage credit wizard: its sections stacked in one
 * form, the back and continue buttons, and the rule that decides when the
 * form is judged. The wizard page creates a step page each time the step is
 * shown and deletes it when the step is left; the values live on in the
 * form state. Pages are numbered by their continue flag in the form state.
 */
class LinkageCreditStepPage : public QWidget
{
    Q_OBJECT

public:
    int page() const { return m_page; }
    Form *form() const { return m_form; }
    Button *continueButton() const { return m_continue; }
    Button *backButton() const { return m_back; }

protected:
    LinkageCreditStepPage(int page,
                          LinkageCreditVm *vm,
                          LinkageCreditMainScreenVm *steps,
                          QWidget *parent);

    // Adds a section (after the ones already added) and, last, the buttons.
    void addSection(QWidget *section);
    void addButtons();
    // True while an empty gating field keeps the form from being judged.
    virtual bool sentinelEmpty() const = 0;
    // Page two's gate: without it nothing is even scheduled.
    virtual bool gatesScheduling() const { return false; }
    virtual QString continueLabel() const;
    // What a continue on a valid form does: by default the next step.
    virtual void proceed();
    // The form's change callback: judges the form after the change settles.
    void validateForm();

    LinkageCreditVm *m_vm;
    LinkageCreditMainScreenVm *m_steps;

private:
    void continuePressed();
    void rebuild();

    int m_page;
    Form *m_form;
    QVBoxLayout *m_sections;
    Button *m_continue = nullptr;
    Button *m_back = nullptr;
};

// Step one: the applicant business.
class LinkageCreditStepOneScreen : public LinkageCreditStepPage
{
    Q_OBJECT

public:
    LinkageCreditStepOneScreen(LinkageCreditVm *vm,
                               LinkageCreditMainScreenVm *steps,
                               QWidget *parent = nullptr);

protected:
    bool sentinelEmpty() const override;
};

// Step two: the owner or manager of the business.
class LinkageCreditStepTwoScreen : public LinkageCreditStepPage
{
    Q_OBJECT

public:
    LinkageCreditStepTwoScreen(LinkageCreditVm *vm,
                               LinkageCreditMainScreenVm *steps,
                               QWidget *parent = nullptr);

protected:
    bool sentinelEmpty() const override;
    bool gatesScheduling() const override { return true; }
};

// The last step: the collateral and the guarantor, whose individual or
// business sections show as the guarantor type asks; its continue opens the
// consent letter. Leaving it clears the unfinished-form flag.
class LinkageCreditStepFiveScreen : public LinkageCreditStepPage
{
    Q_OBJECT

public:
    LinkageCreditStepFiveScreen(LinkageCreditVm *vm,
                                LinkageCreditMainScreenVm *steps,
                                QWidget *parent = nullptr);
    ~LinkageCreditStepFiveScreen() override;

    bool showIndividu() const { return m_showIndividu; }
    bool showBusiness() const { return m_showBusiness; }
    // Shows the individual guarantor's sections or the business one's; hidden
    // sections keep their values and are not judged.
    void handleShowGuarantor(bool showIndividu, bool showBusiness);

protected:
    bool sentinelEmpty() const override;
    QString continueLabel() const override;
    void proceed() override;

private:
    void initializeAndValidateForm();

    bool m_showIndividu = false;
    bool m_showBusiness = false;
};
