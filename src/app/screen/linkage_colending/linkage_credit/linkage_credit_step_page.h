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
    // What a valid form's continue does: by default, on to the next step.
    virtual void proceed();
    virtual QString continueLabel() const;
    // The form's change handler: marks the form unfinished and judges it
    // after the frame.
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

// Step three: the credit asked for.
class LinkageCreditStepThreeScreen : public LinkageCreditStepPage
{
    Q_OBJECT

public:
    LinkageCreditStepThreeScreen(LinkageCreditVm *vm,
                                 LinkageCreditMainScreenVm *steps,
                                 QWidget *parent = nullptr);

protected:
    bool sentinelEmpty() const override;
};

// The contract and invoice of the project: a page of its own that the wizard
// does not show; its fields go out empty.
class LinkageCreditStepFourScreen : public LinkageCreditStepPage
{
    Q_OBJECT

public:
    LinkageCreditStepFourScreen(LinkageCreditVm *vm,
                                LinkageCreditMainScreenVm *steps,
                                QWidget *parent = nullptr);

protected:
    bool sentinelEmpty() const override;
};

/*
 * The wizard's last step: collateral and guarantor. The guarantor's kind
 * decides which sections stand in the form: the individual's identity and
 * address, or the business. Sections not shown are not in the form, so they
 * are not judged; their values stay in the form state. Leaving the page
 * clears the unfinished-form flag.
 */
class LinkageCreditStepFiveScreen : public LinkageCreditStepPage
{
    Q_OBJECT

public:
    LinkageCreditStepFiveScreen(LinkageCreditVm *vm,
                                LinkageCreditMainScreenVm *steps,
                                QWidget *parent = nullptr);

    bool showIndividu() const { return m_showIndividu; }
    bool showBusiness() const { return m_showBusiness; }
    void handleShowGuarantor(bool showIndividu, bool showBusiness);

Q_SIGNALS:
    // A valid page's continue: the consent letter is open over the wizard.
    void consentLetterRequested();

protected:
    bool sentinelEmpty() const override;
    void proceed() override;
    QString continueLabel() const override;

private:
    void initializeAndValidateForm();
    void showConsentLetter();

    bool m_showIndividu = false;
    bool m_showBusiness = false;
    QWidget *m_guarantorSections;
};
