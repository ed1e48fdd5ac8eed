/*
 * Builds the co-lending application page and decides when the application may be sent. Separate
 * forms for an individual and for a company are both built once; the applicant type in the view
 * model decides which one is shown, checked and submitted. The fields write into controllers and a
 * notifier owned by the view model. A change in a form runs validateForm(), which sets the button
 * state in the view model, and the view model's changed() runs rebuild(), which carries that state
 * to the widgets. The two subclasses at the end differ in the view model they pass in and in their
 * object name.
 */
#include "colending_screen.h"

#include "colending_vm.h"
#include "form_page.h"
#include "submission_outcome.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_currency.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/widgets/button.h"
#include "style_kit/system/localization/app_copy.h"
#include "utils/font_family.h"
#include "utils/optional_text_notifier.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

QVBoxLayout *fieldColumn(QWidget *form)
{
    // Passing the form to the constructor installs the layout on it, so callers only add their
    // fields. The margins are zero because the page column already places the form.
    auto *fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(16);
    return fields;
}

Input *textField(const char *key,
                 Input::KeyboardType keyboard,
                 TextEditingController *controller,
                 const QString &objectName)
{
    Input::Params params;
    params.keyboardType = keyboard;
    params.label = copyOf(QString::fromLatin1(key));
    // The label was set on the line above, so the optional is certain to hold a value here.
    params.placeholder = *params.label;
    params.isRequired = true;
    params.controller = controller;
    // A phone number is at least eight digits, and the phone rule wants a leading 0.
    if (keyboard == Input::KeyboardType::phone)
        params.minLength = 8;
    auto *field = new Input(params);
    field->setObjectName(objectName);
    return field;
}

InputCurrency *amountField(TextEditingController *controller, const QString &objectName)
{
    // Both forms use the same label and placeholder for the amount. Their controllers differ, so
    // an amount typed for an individual does not turn up in the company form.
    InputCurrency::Params params;
    params.label = copyOf(QStringLiteral("colending.field_value"));
    params.placeholder = copyOf(QStringLiteral("colending.field_value_placeholder"));
    params.isRequired = true;
    params.requiresWholeAmount = true;
    params.controller = controller;
    auto *field = new InputCurrency(params);
    field->setObjectName(objectName);
    return field;
}

} // namespace

// Takes ownership of the view model, which must be non-null, created with new and not owned by
// anyone else.
ColendingScreen::ColendingScreen(CoLendingVM *vm, QWidget *parent)
    : PartnerFormScreen(parent)
    , m_vm(vm)
{
    // Makes the view model a child of the screen, so it is deleted with it. The destructor has to
    // take this into account.
    m_vm->setParent(this);
    // The texts that differ between the two variants come from twin(), which lets them share this
    // constructor. The title is used twice, as the heading in the page and as the title of the
    // frame.
    const QString title = copyOf(m_vm->twin().titleKey);
    const FormPage::Body page = FormPage::build(QStringLiteral("colending"));
    page.column->addWidget(FormPage::heading(
        title, copyOf(QStringLiteral("colending.subtitle")), 14, FontFamily::mulish));
    page.column->addSpacing(24);

    RadioButtonGroup::Params type;
    type.items = CoLendingVM::getPeriodePembayaran();
    type.label = copyOf(QStringLiteral("colending.radio_button_title"));
    type.layoutDirection = RadioButtonGroup::LayoutDirection::horizontal;
    // Read from the view model, so that the marked choice and the form that rebuild() shows agree
    // from the start.
    type.initialValue = m_vm->tipePemohon()->value();
    type.valueNotifier = m_vm->tipePemohon();
    type.onChanged = [this](const QString &value) { m_vm->setTipePemohon(value); };
    m_type = new RadioButtonGroup(type);
    m_type->setObjectName(QStringLiteral("colendingApplicantType"));
    page.column->addWidget(m_type);
    page.column->addSpacing(24);
    // Both forms are added although one is shown at a time; a hidden widget takes no room in a
    // layout. These calls also set m_individu and m_bisnisUnit, which the connections and
    // rebuild() below depend on.
    page.column->addWidget(formIndividu());
    page.column->addWidget(formBidangUsaha());
    page.column->addSpacing(32);

    ButtonParams submit;
    submit.label = copyOf(QStringLiteral("colending.submit_button"));
    submit.type = ButtonType::primary;
    submit.size = ButtonSize::medium;
    // Only a starting value: the rebuild() at the end of the constructor puts the view model's
    // state in its place.
    submit.isDisabled = true;
    submit.onPressed = [this] { submitPressed(); };
    m_button = new Button(submit);
    m_button->setObjectName(QStringLiteral("colendingSubmit"));
    page.column->addWidget(m_button, 0, Qt::AlignRight);

    GlobalLayout::Params params;
    params.pageTitle = title;
    params.appBarServices = {
        AppBarServices{QStringLiteral("assets/images/colending_appbar_monochrome.svg"), 52}};
    params.activeKey = m_vm->twin().activeKey;
    params.drawerModel = AppDrawerModel::colending();
    params.body = page.scroll;
    params.onRefresh = [this] { m_vm->reset(); };
    m_frame = new GlobalLayout(params);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    connect(m_individu, &Form::changed, this, &ColendingScreen::validateForm);
    connect(m_bisnisUnit, &Form::changed, this, &ColendingScreen::validateForm);
    // Connected once both forms and the button exist, because rebuild() uses all three without a
    // null check.
    connect(m_vm, &CoLendingVM::changed, this, &ColendingScreen::rebuild);
    // Connecting emits nothing, so the first state has to be applied by hand; until then both
    // forms would count as visible.
    rebuild();
}

// The frame is deleted in this body, while the view model is still alive. Left to the base class,
// which deletes the children, the view model could go first, as it became a child before the frame
// did.
ColendingScreen::~ColendingScreen()
{
    // The fields talk to the view model's controllers while they go.
    delete m_frame;
}

QWidget *ColendingScreen::formIndividu()
{
    m_individu = new Form;
    m_individu->setObjectName(QStringLiteral("colendingIndividuForm"));
    QVBoxLayout *fields = fieldColumn(m_individu);
    using K = Input::KeyboardType;
    fields->addWidget(textField("colending.field_full_name",
                                K::text,
                                m_vm->namaLengkapController(),
                                QStringLiteral("colendingNamaLengkap")));
    fields->addWidget(textField("colending.field_email",
                                K::emailAddress,
                                m_vm->emailController(),
                                QStringLiteral("colendingEmail")));
    fields->addWidget(textField("colending.field_phone_number",
                                K::phone,
                                m_vm->nomorPonselController(),
                                QStringLiteral("colendingNomorPonsel")));
    fields->addWidget(amountField(m_vm->nilaiPengajuanIndividuController(),
                                  QStringLiteral("colendingNilaiIndividu")));
    return m_individu;
}

QWidget *ColendingScreen::formBidangUsaha()
{
    m_bisnisUnit = new Form;
    m_bisnisUnit->setObjectName(QStringLiteral("colendingBisnisUnitForm"));
    QVBoxLayout *fields = fieldColumn(m_bisnisUnit);
    using K = Input::KeyboardType;
    fields->addWidget(textField("colending.field_company_name",
                                K::text,
                                m_vm->namaPerusahaanController(),
                                QStringLiteral("colendingNamaPerusahaan")));
    fields->addWidget(textField("colending.field_pic_name",
                                K::text,
                                m_vm->namaPicController(),
                                QStringLiteral("colendingNamaPic")));
    Select::Params position;
    position.items = CoLendingVM::positionOptions();
    position.label = copyOf(QStringLiteral("colending.field_pic_position"));
    position.placeholder = position.label;
    position.style = SelectStyle::primary;
    // The position is a choice and not typed text, so it is kept in a notifier, unlike the other
    // fields of this form.
    position.valueNotifier = m_vm->jabatanPicNotifier();
    auto *positionField = new Select(position);
    positionField->setObjectName(QStringLiteral("colendingJabatanPic"));
    fields->addWidget(positionField);
    fields->addWidget(textField("colending.field_pic_email",
                                K::emailAddress,
                                m_vm->emailPicController(),
                                QStringLiteral("colendingEmailPic")));
    fields->addWidget(textField("colending.field_pic_phone_number",
                                K::phone,
                                m_vm->nomorPonselPicController(),
                                QStringLiteral("colendingNomorPonselPic")));
    fields->addWidget(amountField(m_vm->nilaiPengajuanBisnisUnitController(),
                                  QStringLiteral("colendingNilaiBisnisUnit")));
    return m_bisnisUnit;
}

void ColendingScreen::rebuild()
{
    const bool individu = m_vm->isIndividu();
    // The two calls take opposite values, so exactly one form is shown. The hidden one keeps its
    // text, which is back when the applicant switches again.
    m_individu->setVisible(individu);
    m_bisnisUnit->setVisible(!individu);
    // A running submission disables the button whatever the view model says, so a change of state
    // during it cannot release the button early.
    m_button->setIsDisabled(m_vm->isButtonDisabled() || m_isLoading);
    m_button->setIsLoading(m_isLoading);
}

// Worked out on each call, so the key follows the applicant type and matches the form on screen.
QString ColendingScreen::formKey() const
{
    return m_vm->isIndividu() ? CoLendingVM::kBorrowerIndividu : CoLendingVM::kBorrowerBadanUsaha;
}

void ColendingScreen::validateForm()
{
    // Comes before the early return below, so input is reported on every change, even while the
    // amount is still empty.
    reportInput(m_vm);
    const bool individu = m_vm->isIndividu();
    TextEditingController *amount = individu ? m_vm->nilaiPengajuanIndividuController()
                                             : m_vm->nilaiPengajuanBisnisUnitController();
    // An empty amount settles the answer by itself: the button goes off and the form's own rules
    // are not run.
    if (amount->text().isEmpty()) {
        m_vm->disableButton();
        return;
    }
    // Only the visible form is checked. The required fields of the hidden one are usually blank
    // and would keep the button off for good.
    Form *shown = individu ? m_individu : m_bisnisUnit;
    if (shown->validate())
        m_vm->enableButton();
    else
        m_vm->disableButton();
}

void ColendingScreen::submitPressed()
{
    Form *shown = m_vm->isIndividu() ? m_individu : m_bisnisUnit;
    // The loading flag is tested first, so a second press during a submission neither validates
    // nor sends again. The form is checked once more because the button state dates from the last
    // change that was reported.
    if (m_isLoading || !shown->validate())
        return;
    runSubmission(m_vm, kServiceName);
}

// The view model is created in the call to the base constructor, which takes it over, so nothing
// has to be deleted here. The title and the active menu entry follow from it.
ColendingDenganJaminanScreen::ColendingDenganJaminanScreen(QWidget *parent)
    : ColendingScreen(new CoLendingDenganJaminanVM, parent)
{
    setObjectName(QStringLiteral("colendingDenganJaminanScreen"));
}

// Built the same way with the other view model. Behaviour that both variants need belongs in
// ColendingScreen, so that they do not drift apart.
ColendingTanpaJaminanScreen::ColendingTanpaJaminanScreen(QWidget *parent)
    : ColendingScreen(new CoLendingTanpaJaminanVM, parent)
{
    setObjectName(QStringLiteral("colendingTanpaJaminanScreen"));
}
