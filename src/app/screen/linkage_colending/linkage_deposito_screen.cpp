/*
 * Builds the deposit application form, binds its fields to the view model's controllers and
 * notifiers, and hands a valid form over for submission. Edits flow from the fields into the view
 * model. The form's changed signal runs validateForm, which sets the view model's button flag, and
 * the view model's changed signal runs rebuild, which carries the bank list and the button state
 * back to the widgets. The bank list is loaded by a coroutine started in the constructor. If that
 * load fails while the screen is hidden, it is put off until the next show event.
 */
#include "linkage_deposito_screen.h"

#include "form_page.h"
#include "linkage_deposito_vm.h"
#include "submission_outcome.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_currency.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/widgets/button.h"
#include "app/widgets/subtitle.h"
#include "data/api/repository/global_repository.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/state/context_manager.h"
#include "utils/font_family.h"
#include "utils/picked_file_notifier.h"

#include <QLoggingCategory>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcLinkageDeposito, "talvyn.linkage.deposito")

namespace {

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

} // namespace

// The view model is created in the initializer list because the field parameters in the body
// already take its controllers and notifiers. The signals are connected only after all widgets
// exist, since validateForm and rebuild use m_form, m_bank and m_button without null checks.
LinkageDepositoScreen::LinkageDepositoScreen(QWidget *parent)
    : PartnerFormScreen(parent)
    , m_vm(new LinkageDepositoVM(this))
{
    setObjectName(QStringLiteral("linkageDepositoScreen"));
    const FormPage::Body page = FormPage::build(QStringLiteral("linkageDeposito"));
    page.column->addWidget(FormPage::heading(copyOf(QStringLiteral("linkage_deposito_title")),
                                             copyOf(QStringLiteral("linkage_deposito_subtitle")),
                                             12,
                                             FontFamily::poppins));
    page.column->addSpacing(24);

    // Created without a parent; it gets one when it is added to the page column further down, once
    // its own fields are in place.
    m_form = new Form;
    m_form->setObjectName(QStringLiteral("linkageDepositoForm"));
    auto *fields = new QVBoxLayout(m_form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(16);

    InputCurrency::Params amount;
    amount.label = copyOf(QStringLiteral("linkage_deposito_nilai_pengajuan_label"));
    amount.placeholder = copyOf(QStringLiteral("linkage_deposito_nilai_pengajuan_placeholder"));
    amount.isRequired = true;
    amount.requiresWholeAmount = true;
    amount.controller = m_vm->nominalController();
    auto *amountField = new InputCurrency(amount);
    amountField->setObjectName(QStringLiteral("linkageDepositoNominal"));
    fields->addWidget(amountField);

    Input::Params purpose;
    purpose.label = copyOf(QStringLiteral("linkage_deposito_detail_penggunaan"));
    // The label doubles as the placeholder. Dereferencing it is valid only because it was assigned
    // on the line above, so keep the two in this order.
    purpose.placeholder = *purpose.label;
    purpose.isRequired = true;
    purpose.maxLines = 4;
    purpose.controller = m_vm->detailPenggunaanController();
    auto *purposeField = new Input(purpose);
    purposeField->setObjectName(QStringLiteral("linkageDepositoDetailPenggunaan"));
    fields->addWidget(purposeField);

    auto *accountHeading = new Subtitle(copyOf(QStringLiteral("linkage_deposito_header_one")),
                                        FontWeightType::semibold,
                                        FontSizeType::large);
    fields->addSpacing(8);
    fields->addWidget(accountHeading);

    Select::Params bank;
    bank.label = copyOf(QStringLiteral("linkage_deposito_bank_label"));
    bank.placeholder = copyOf(QStringLiteral("linkage_deposito_bank_placeholder"));
    bank.style = SelectStyle::primary;
    bank.valueNotifier = m_vm->selectedBank();
    // A cleared selection arrives as an empty optional and is not forwarded, so setNamaBank only
    // ever receives an actual name from here.
    bank.onChanged = [this](const std::optional<QString> &name) {
        if (name)
            m_vm->setNamaBank(*name);
    };
    // The select starts without items; rebuild fills it from the view model's bank list.
    m_bank = new Select(bank);
    m_bank->setObjectName(QStringLiteral("linkageDepositoBank"));
    fields->addWidget(m_bank);

    Input::Params accountNumber;
    accountNumber.keyboardType = Input::KeyboardType::number;
    accountNumber.label = copyOf(QStringLiteral("linkage_deposito_no_rek"));
    accountNumber.placeholder = *accountNumber.label;
    accountNumber.isRequired = true;
    accountNumber.controller = m_vm->noRekeningController();
    auto *accountNumberField = new Input(accountNumber);
    accountNumberField->setObjectName(QStringLiteral("linkageDepositoNoRekening"));
    fields->addWidget(accountNumberField);

    Input::Params accountName;
    accountName.label = copyOf(QStringLiteral("linkage_deposito_nama_rek"));
    accountName.placeholder = *accountName.label;
    accountName.isRequired = true;
    accountName.controller = m_vm->namaRekeningController();
    auto *accountNameField = new Input(accountName);
    accountNameField->setObjectName(QStringLiteral("linkageDepositoNamaRekening"));
    fields->addWidget(accountNameField);

    FilePickerComponent::Params letter;
    letter.label = copyOf(QStringLiteral("linkage_deposito_upload_surat_label"));
    letter.subtitle = copyOf(QStringLiteral("linkage_deposito_upload_surat_subtitle"));
    letter.buttonText = copyOf(QStringLiteral("linkage_deposito_upload_surat_prefix"));
    letter.allowedExtensions = {QStringLiteral("pdf"),
                                QStringLiteral("jpg"),
                                QStringLiteral("jpeg"),
                                QStringLiteral("png")};
    letter.type = FilePickerType::primary;
    letter.height = 40;
    letter.previewWidth = 500;
    letter.previewHeight = 500;
    letter.value = m_vm->suratFile();
    auto *letterField = new FilePickerComponent(letter);
    letterField->setObjectName(QStringLiteral("linkageDepositoSurat"));
    fields->addWidget(letterField);
    page.column->addWidget(m_form);
    page.column->addSpacing(32);

    ButtonParams submit;
    submit.label = QStringLiteral("Ajukan Deposito");
    submit.type = ButtonType::primary;
    submit.size = ButtonSize::medium;
    // Starts disabled; from then on rebuild alone decides the state, from the view model's flag
    // and m_isLoading.
    submit.isDisabled = true;
    submit.onPressed = [this] { submitPressed(); };
    m_button = new Button(submit);
    m_button->setObjectName(QStringLiteral("linkageDepositoSubmit"));
    page.column->addWidget(m_button, 0, Qt::AlignRight);

    GlobalLayout::Params params;
    params.pageTitle = copyOf(QStringLiteral("linkage_deposito_title"));
    params.appBarServices = {
        AppBarServices{QStringLiteral("assets/images/linkage_appbar_monochrome.svg"), 52}};
    params.activeKey = QStringLiteral("linkage_deposito");
    params.drawerModel = AppDrawerModel::linkage();
    params.body = page.scroll;
    params.onRefresh = [this] { m_vm->reset(); };
    m_frame = new GlobalLayout(params);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    connect(m_form, &Form::changed, this, &LinkageDepositoScreen::validateForm);
    // The letter is no field of the form, yet a picked letter is input too.
    connect(m_vm->suratFile(), &PickedFileNotifier::changed, this, [this] { reportInput(m_vm); });
    connect(m_vm, &LinkageDepositoVM::changed, this, &LinkageDepositoScreen::rebuild);
    ContextManager::setCustomContext(false);
    // The task is not awaited: the coroutine runs up to its first suspension, then the constructor
    // goes on, and the reply is handled later from the event loop.
    apiGetMasterBankList();
    // Brings the select and the button in line with the view model once, without waiting for a
    // first changed signal.
    rebuild();
}

// Left to Qt, children are deleted in the order they were added, and the view model became a child
// before the frame did. Deleting the frame here reverses that, so the fields go first.
LinkageDepositoScreen::~LinkageDepositoScreen()
{
    // The fields talk to the view model's controllers while they go.
    delete m_frame;
}

void LinkageDepositoScreen::rebuild()
{
    // This runs on each changed signal of the view model, so the lists are compared first and the
    // select is not given items it already holds.
    if (m_bank->params().items != m_vm->bankList())
        m_bank->setItems(m_vm->bankList());
    // Either condition is enough to disable the button: a form that validates still shows it
    // disabled while m_isLoading is true.
    m_button->setIsDisabled(m_vm->isButtonDisabled() || m_isLoading);
    m_button->setIsLoading(m_isLoading);
}

void LinkageDepositoScreen::showEvent(QShowEvent *event)
{
    PartnerFormScreen::showEvent(event);
    if (!m_bankListDue)
        return;
    // Cleared before the request starts, so another show event during the load does not start a
    // second one, while a further failure on a hidden screen can set the flag again.
    m_bankListDue = false;
    apiGetMasterBankList();
}

void LinkageDepositoScreen::validateForm()
{
    // Reported before any check, so input counts even when the form is incomplete.
    reportInput(m_vm);
    // An empty account name settles the result at once: the button is disabled and the form's
    // validate() is not run.
    if (m_vm->namaRekeningController()->text().isEmpty()) {
        m_vm->disableButton();
        return;
    }
    if (m_form->validate())
        m_vm->enableButton();
    else
        m_vm->disableButton();
}

QCoro::Task<> LinkageDepositoScreen::apiGetMasterBankList()
{
    // The screen can be destroyed while the request is pending. The guarded pointer turns null
    // then, and must be tested after the co_await before any member is touched.
    QPointer<LinkageDepositoScreen> self(this);
    GlobalRepository repository;
    const ApiResult<MasterBankResponse> reply = co_await repository.getMasterBankList();
    if (!self)
        co_return;
    // A reply without a value is handled as a failure too, which makes the dereference of
    // reply.value below valid.
    if (reply.failure.failed() || !reply.value) {
        const LoadFailure failure = LoadFailure::of(reply);
        failure.log(lcLinkageDeposito(), "the bank list", reply.error);
        // On a hidden screen the failure is only logged and the load marked as due, so showEvent
        // asks again. An expired session is the exception: it goes on to the panel even when the
        // screen is hidden.
        if (!isVisible() && !failure.sessionExpired()) {
            m_bankListDue = true;
            co_return;
        }
        // Without the banks the form cannot be completed: say so, and offer to ask again.
        LoadFailurePanel::offerRetry(
            this,
            failure,
            QStringLiteral("depositoBankListFailure"),
            AppCopy::instance().tr(QStringLiteral("load_failed.bank_list")),
            [self] {
                // The retry can be pressed long after this coroutine has ended, so the callback
                // holds its own guarded pointer and does nothing once the screen is gone.
                if (self)
                    self->apiGetMasterBankList();
            });
        co_return;
    }
    OptionList banks;
    for (const MasterBankDetail &bank : reply.value->payload) {
        // A bank without a name is kept as an entry with an empty string. Name and value are the
        // same text, so an option's value is the bank's name and not a code.
        const QString name = bank.name.value_or(QString());
        banks.append({{QStringLiteral("name"), name}, {QStringLiteral("value"), name}});
    }
    m_vm->setBankList(banks);
}

void LinkageDepositoScreen::submitPressed()
{
    // Checked again at the moment of the press instead of relying on the button's state: a running
    // submission blocks a second one, and the form must validate as it stands now.
    if (m_isLoading || !m_form->validate())
        return;
    runSubmission(m_vm, kServiceName);
}
