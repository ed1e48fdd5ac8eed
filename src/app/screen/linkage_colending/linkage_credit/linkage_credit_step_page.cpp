/*
 * Builds the wizard's step pages and decides when each one may be left. A change in the form goes
 * to validateForm, which waits for the page's sentinel field, judges the form one event-loop turn
 * later and stores the result as a button flag in the vm; the vm's changed signal then brings
 * rebuild to refresh the continue button. Pressing continue judges the form once more and calls
 * proceed, which moves to the next step or, on the last page, opens the consent letter. A derived
 * constructor adds its sections first and calls addButtons last, since both append to the same
 * column.
 */
#include "linkage_credit_step_page.h"

#include "linkage_credit_consent_letter.h"
#include "linkage_credit_main_screen_vm.h"
#include "linkage_credit_sections.h"
#include "linkage_credit_vm.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/form/unsent_input.h"
#include "app/widgets/button.h"
#include "style_kit/system/localization/app_copy.h"
#include "utils/optional_text_notifier.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

LinkageCreditStepPage::LinkageCreditStepPage(int page,
                                             LinkageCreditVm *vm,
                                             LinkageCreditMainScreenVm *steps,
                                             QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_steps(steps)
    , m_page(page)
    , m_form(new Form)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The form is created without a parent; adding it to this layout makes the page its owner.
    layout->addWidget(m_form);
    m_form->setObjectName(QStringLiteral("linkageCreditForm%1").arg(page));
    m_sections = new QVBoxLayout(m_form);
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(32);
    // Both connections are made before a derived constructor adds its sections, so either slot can
    // run while the page is still being built.
    connect(m_form, &Form::changed, this, &LinkageCreditStepPage::validateForm);
    connect(m_vm, &LinkageCreditVm::changed, this, &LinkageCreditStepPage::rebuild);
}

void LinkageCreditStepPage::addSection(QWidget *section)
{
    m_sections->addWidget(section);
}

// Calls the virtual continueLabel, so it belongs in the derived constructor: called from the base
// constructor it would miss the override of step five.
void LinkageCreditStepPage::addButtons()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch();
    if (m_page > 1) {
        ButtonParams back;
        back.label = AppCopy::instance().tr(QStringLiteral("back"));
        back.type = ButtonType::secondary;
        back.size = ButtonSize::medium;
        // Deferred: the move deletes this page.
        back.onPressed = [steps = m_steps] {
            // The timer is tied to the steps object and the lambda holds no pointer to the page,
            // so the move does not depend on the page still being there.
            QTimer::singleShot(0, steps, [steps] { steps->goToPreviousStep(); });
        };
        m_back = new Button(back);
        m_back->setObjectName(QStringLiteral("linkageCreditBack%1").arg(m_page));
        row->addWidget(m_back);
    }
    ButtonParams next;
    next.label = continueLabel();
    next.type = ButtonType::primary;
    next.size = ButtonSize::medium;
    // The flag lives in the vm, so a page built anew on a later visit starts with the state the
    // earlier one left.
    next.isDisabled = m_vm->isButtonDisabledStep(m_page);
    next.onPressed = [this] { continuePressed(); };
    m_continue = new Button(next);
    m_continue->setObjectName(QStringLiteral("linkageCreditContinue%1").arg(m_page));
    row->addWidget(m_continue);
    m_sections->addLayout(row);
}

void LinkageCreditStepPage::rebuild()
{
    // Null until addButtons has run, while the vm's signal is connected from the base constructor
    // on.
    if (m_continue)
        m_continue->setIsDisabled(m_vm->isButtonDisabledStep(m_page));
}

void LinkageCreditStepPage::validateForm()
{
    // Comes before the gates below, so input is reported as unsent even on a page that is not
    // judged yet.
    UnsentInput::report(this, !m_vm->isSent() && m_vm->hasInput());
    if (gatesScheduling() && sentinelEmpty())
        return;
    // After the change has settled: copied addresses and emptied lower
    // selections are in place when the form is judged.
    QTimer::singleShot(0, this, [this] {
        // An untouched page is left alone until its sentinel is filled. Once the button is enabled
        // the sentinel no longer matters: emptying it then still leads to a judgement, which can
        // disable the button again.
        if (!gatesScheduling() && sentinelEmpty() && m_vm->isButtonDisabledStep(m_page))
            return;
        if (m_form->validate()) {
            m_vm->enableButton(m_page);
            m_steps->setStatusFocusedCompleted();
        } else {
            m_vm->disableButton(m_page);
            m_steps->setStatusFocused();
        }
    });
}

void LinkageCreditStepPage::continuePressed()
{
    // The flag may be older than the fields, because validateForm can return without judging, so
    // the form is validated again at the moment of the press.
    if (m_vm->isButtonDisabledStep(m_page) || !m_form->validate())
        return;
    proceed();
}

QString LinkageCreditStepPage::continueLabel() const
{
    return AppCopy::instance().tr(QStringLiteral("continue"));
}

void LinkageCreditStepPage::proceed()
{
    // The form has just passed validation in continuePressed, so the completed status holds even
    // if the scheduling gate kept validateForm from setting it.
    if (m_page == 2)
        m_steps->setStatusFocusedCompleted();
    // Must run before the move: it empties the vm's city, district and village lists, so the next
    // page does not start with the options of this one.
    m_vm->onContinue();
    // Deferred: the move deletes this page, whose button is still pressing.
    QTimer::singleShot(0, m_steps, [steps = m_steps] { steps->goToNextStep(); });
}

LinkageCreditStepOneScreen::LinkageCreditStepOneScreen(LinkageCreditVm *vm,
                                                       LinkageCreditMainScreenVm *steps,
                                                       QWidget *parent)
    : LinkageCreditStepPage(1, vm, steps, parent)
{
    addSection(new DataSubsection(vm));
    addSection(new SecondDataSubsection(vm));
    addSection(new RegionAddressSubsection(vm, RegionAddressSubsection::Kind::kantor));
    addSection(new OtherCreditSubsection(vm, 1));
    addSection(new OtherCreditSubsection(vm, 2));
    addButtons();
    // Fills the province list and clears the three lists below it. The parent arguments are empty
    // because a province load does not use them. The returned task is dropped; it keeps running,
    // and its answer arrives through the vm's changed signal.
    m_vm->apiGetMasterGeoList(LinkageCreditVm::kProvinsi, QString(), QString(), QString());
}

// The RW of the office address is the gate; the loan fields further down the page play no part in
// it.
bool LinkageCreditStepOneScreen::sentinelEmpty() const
{
    return m_vm->text(QStringLiteral("dataPemohonBadan.alamatKantor.rw"))->text().isEmpty();
}

LinkageCreditStepTwoScreen::LinkageCreditStepTwoScreen(LinkageCreditVm *vm,
                                                       LinkageCreditMainScreenVm *steps,
                                                       QWidget *parent)
    : LinkageCreditStepPage(2, vm, steps, parent)
{
    addSection(new OwnerDataSubsection(vm));
    addSection(new SecondOwnerDataSubsection(vm));
    addSection(new RegionAddressSubsection(vm, RegionAddressSubsection::Kind::sesuaiKtp));
    addSection(new RegionAddressSubsection(vm, RegionAddressSubsection::Kind::saatIni));
    addButtons();
}

// With the same-address flag on, this RW is filled by the vm's copy from the identity-card
// address, so the gate can open without typing here.
bool LinkageCreditStepTwoScreen::sentinelEmpty() const
{
    return m_vm->text(QStringLiteral("dataPemilikPengurusBadanUsaha.alamatSaatIni.rw"))
        ->text()
        .isEmpty();
}

LinkageCreditStepThreeScreen::LinkageCreditStepThreeScreen(LinkageCreditVm *vm,
                                                           LinkageCreditMainScreenVm *steps,
                                                           QWidget *parent)
    : LinkageCreditStepPage(3, vm, steps, parent)
{
    addSection(new CreditApplicationDataSubsection(vm));
    addButtons();
}

bool LinkageCreditStepThreeScreen::sentinelEmpty() const
{
    const std::optional<QString> period =
        m_vm->selection(QStringLiteral("dataPermohonanKredit.periodePembayaran"))->value();
    // No selection and a selected empty string both count as empty.
    return !period || period->isEmpty();
}

LinkageCreditStepFourScreen::LinkageCreditStepFourScreen(LinkageCreditVm *vm,
                                                         LinkageCreditMainScreenVm *steps,
                                                         QWidget *parent)
    : LinkageCreditStepPage(4, vm, steps, parent)
{
    addSection(new PurchaseOrderDataSubsection(vm));
    addSection(new InvoiceDataSubsection(vm));
    addButtons();
}

bool LinkageCreditStepFourScreen::sentinelEmpty() const
{
    return m_vm->text(QStringLiteral("dataTambahan.dataInvoice.payor"))->text().isEmpty();
}

LinkageCreditStepFiveScreen::LinkageCreditStepFiveScreen(LinkageCreditVm *vm,
                                                         LinkageCreditMainScreenVm *steps,
                                                         QWidget *parent)
    : LinkageCreditStepPage(5, vm, steps, parent)
    , m_guarantorSections(new QWidget)
{
    addSection(new CollateralDataSubsection(vm));
    addSection(new GuarantorDataSubsection(
        vm, [this](bool individu, bool business) { handleShowGuarantor(individu, business); }));
    m_guarantorSections->setObjectName(QStringLiteral("linkageCreditGuarantorSections"));
    // handleShowGuarantor casts this widget's layout to QVBoxLayout, so the type used here and the
    // cast there must change together.
    auto *column = new QVBoxLayout(m_guarantorSections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(32);
    m_guarantorSections->hide();
    addSection(m_guarantorSections);
    addButtons();
    // A guarantor filled on an earlier visit is judged again once its
    // sections are back.
    QTimer::singleShot(0, this, &LinkageCreditStepFiveScreen::initializeAndValidateForm);
}

// One filled field is enough to open the gate, whichever kind of guarantor it belongs to: an
// individual's RW of "05" with an empty business note gives false.
bool LinkageCreditStepFiveScreen::sentinelEmpty() const
{
    return m_vm->text(QStringLiteral("dataPenjamin.badan.keterangan"))->text().isEmpty() &&
           m_vm->text(QStringLiteral("dataPenjamin.individu.alamat.rw"))->text().isEmpty();
}

void LinkageCreditStepFiveScreen::initializeAndValidateForm()
{
    if (!sentinelEmpty())
        validateForm();
}

void LinkageCreditStepFiveScreen::handleShowGuarantor(bool showIndividu, bool showBusiness)
{
    // An unchanged choice returns early, so the sections on screen are not torn down and rebuilt
    // under the user.
    if (showIndividu == m_showIndividu && showBusiness == m_showBusiness)
        return;
    m_showIndividu = showIndividu;
    m_showBusiness = showBusiness;
    // Out of the form altogether: a section not shown is not judged.
    auto *column = static_cast<QVBoxLayout *>(m_guarantorSections->layout());
    // takeAt hands over the layout item, and deleting an item does not delete its widget, so both
    // are deleted. The widgets go at once, which is possible because the section that reports the
    // choice stands outside this column.
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (showIndividu) {
        column->addWidget(new IndividualGuarantorDataSubsection(m_vm));
        column->addWidget(
            new RegionAddressSubsection(m_vm, RegionAddressSubsection::Kind::penjamin));
    }
    if (showBusiness)
        column->addWidget(new BusinessGuarantorDataSubsection(m_vm));
    m_guarantorSections->setVisible(showIndividu || showBusiness);
}

QString LinkageCreditStepFiveScreen::continueLabel() const
{
    const AppCopy &copy = AppCopy::instance();
    return copy.tr(QStringLiteral("continue")) + QLatin1Char(' ') +
           copy.tr(QStringLiteral("consent_letter"));
}

// Does not call onContinue or move a step: the page and its region lists stay in place beneath the
// letter.
void LinkageCreditStepFiveScreen::proceed()
{
    // The step's status stays as it is.
    showConsentLetter();
}

void LinkageCreditStepFiveScreen::showConsentLetter()
{
    LinkageCreditConsentLetter::open(this, m_vm);
    Q_EMIT consentLetterRequested();
}
