/*
 * Builds the page that submits an NPWP check, either for one name or from a spreadsheet, and
 * carries the submission through to its result. The view model holds the mode, the kind of number
 * and the input; its changed() signal drives rebuild(), which shows one section and enables the
 * buttons. A press goes through submitVerification() to a confirmation popup, whose confirm
 * callback starts runSingle() or runBulk(). Those close the popup, cover the page while the
 * request runs, and then open the result popup or call showSubmitFailure(). Callbacks and
 * coroutines can outlast the screen, so they hold it by QPointer and test that first.
 */
#include "submission_npwp_screen.h"

#include "submission_npwp_vm.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/failure_popup.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/maybe_received_popup.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/select/option_list.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/verification/bulk_submission_screen.h"
#include "app/components/shared/verification/bulk_submission_vm.h"
#include "app/screen/analisa_npwp/popup/hasil_verifikasi_npwp_popup.h"
#include "app/widgets/button.h"
#include "app/widgets/panel_box.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QJsonObject>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// These are the radio values and also the type handed to showPopupKonfirmasiNpwp(), which tells
// the two questions apart by it. The labels the user sees come from the copy instead, so a change
// of wording belongs there, not here.
const QString kSingle = QStringLiteral("Satu Nama");
const QString kBulk = QStringLiteral("Kolektif");

// The key is only the last part: "title" looks up "verifikasi_npwp.form.title".
QString formText(const char *key)
{
    return AppCopy::instance().tr(QStringLiteral("verifikasi_npwp.form.") + QLatin1String(key));
}

// In each pair the shown text comes first and the value second; swapped, onChanged would get the
// label and its comparison with the value would miss. The list keeps the order of the pairs.
OptionList options(const QList<std::pair<QString, QString>> &shownAndValue)
{
    OptionList items;
    for (const auto &[shown, value] : shownAndValue)
        items.append({{QStringLiteral("value"), value}, {QStringLiteral("name"), shown}});
    return items;
}

GlobalLayout::Params frameParams(QWidget *body, std::function<void()> onRefresh)
{
    GlobalLayout::Params params;
    params.pageTitle = formText("title");
    params.appBarServices = {
        AppBarServices{QStringLiteral("assets/images/verifikasinpwp_appbar_logo.svg"), 14}};
    params.activeKey = QStringLiteral("ajukan_verifikasi_npwp");
    params.drawerModel = AppDrawerModel::analisaNpwp();
    params.body = body;
    params.onRefresh = std::move(onRefresh);
    return params;
}

// The button starts disabled, and rebuild() enables it once the view model finds the input valid.
// It has no parent yet; the layout the caller adds it to gives it one.
Button *submitButton(const QString &label, const QString &name, std::function<void()> onPressed)
{
    ButtonParams button;
    button.label = label;
    button.size = ButtonSize::large;
    button.fontWeight = 400;
    button.isDisabled = true;
    button.onPressed = std::move(onPressed);
    auto *created = new Button(button);
    created->setObjectName(name);
    return created;
}

} // namespace

// The view model is made in the initializer list, ahead of the widgets, because the inputs and the
// bulk form below take their controllers and model from it.
AjukanVerifikasiNpwpScreen::AjukanVerifikasiNpwpScreen(QWidget *parent)
    : QWidget(parent)
    , m_vm(new AjukanVerifikasiNpwpVM(this))
{
    setObjectName(QStringLiteral("ajukanVerifikasiNpwpScreen"));

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 32, 32);
    auto *card = new PanelBox(Qt::white, QColor(AppColors::border), 12);
    card->setObjectName(QStringLiteral("npwpPageCard"));
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(32, 32 + 40, 32, 32 + 40);
    auto *column = new QWidget;
    // The column has the only stretch factor in its row, so it takes all the width up to this
    // limit, and the stretches on both sides share the rest. In a row of 800 it is 550 wide with
    // 125 on each side; in a row of 400 it fills the row.
    column->setMaximumWidth(550);
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    auto *centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addWidget(column, 1, Qt::AlignTop);
    centred->addStretch(0);
    cardLayout->addLayout(centred);
    cardLayout->addStretch();
    contentLayout->addWidget(card);
    contentLayout->addStretch();

    auto *title = new TtextHeading(formText("title"), 18, 600, Qt::AlignLeft, AppColors::darkText);
    title->setObjectName(QStringLiteral("npwpFormTitle"));
    columnLayout->addWidget(title);
    columnLayout->addSpacing(8);
    auto *subtitle = new TtextBody(
        formText("subtitle"), 16, 400, std::nullopt, AppColors::secondaryText, FontFamily::mulish);
    subtitle->setWordWrap(true);
    columnLayout->addWidget(subtitle);
    columnLayout->addSpacing(32);

    QPointer<AjukanVerifikasiNpwpScreen> self(this);
    RadioButtonGroup::Params mode;
    mode.items = options({{formText("label_tipe_1"), kSingle}, {formText("label_tipe_2"), kBulk}});
    mode.label = QStringLiteral("Tipe Verifikasi");
    // Has to agree with the view model's mode at the start, since rebuild() picks the visible
    // section from the model, not from this group.
    mode.initialValue = kSingle;
    // Any value other than kSingle switches to the collective mode, so a third option would need
    // its own case here.
    mode.onChanged = [self](const QString &value) {
        if (self)
            self->m_vm->setTipeVerifikasi(value == kSingle ? TipeVerifikasi::satuNama
                                                           : TipeVerifikasi::kolektif);
    };
    auto *modeGroup = new RadioButtonGroup(mode);
    modeGroup->setObjectName(QStringLiteral("npwpVerificationType"));
    columnLayout->addWidget(modeGroup);
    columnLayout->addSpacing(24);

    // The single check.
    m_singleSection = new QWidget;
    auto *singleLayout = new QVBoxLayout(m_singleSection);
    singleLayout->setContentsMargins(0, 0, 0, 0);
    singleLayout->setSpacing(0);
    m_form = new Form;
    m_form->setObjectName(QStringLiteral("npwpSingleForm"));
    auto *formLayout = new QVBoxLayout(m_form);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(16);
    RadioButtonGroup::Params kind;
    kind.items = options({{QStringLiteral("KTP"), QStringLiteral("KTP")},
                          {QStringLiteral("NPWP"), QStringLiteral("NPWP")}});
    kind.label = formText("tipe_identitas");
    // Has to agree with the view model's starting document type, from which rebuildNumberField()
    // chooses the first field.
    kind.initialValue = QStringLiteral("KTP");
    kind.onChanged = [self](const QString &value) {
        if (self)
            self->m_vm->setDocumentType(value == QLatin1String("KTP") ? NpwpDocumentType::ktp
                                                                      : NpwpDocumentType::npwp);
    };
    auto *kindGroup = new RadioButtonGroup(kind);
    kindGroup->setObjectName(QStringLiteral("npwpDocumentType"));
    formLayout->addWidget(kindGroup);
    // An empty slot between the kind and the name. rebuildNumberField() puts its field in here, so
    // a replaced field returns to the same place in the form.
    m_numberSlot = new QVBoxLayout;
    m_numberSlot->setContentsMargins(0, 0, 0, 0);
    formLayout->addLayout(m_numberSlot);
    Input::Params name;
    name.label = formText("nama_lengkap");
    name.placeholder = formText("desc_nama_lengkap");
    name.isRequired = true;
    // The text lives in the view model's controller, not in the field, so resetFields() can empty
    // it without knowing the widget.
    name.controller = m_vm->namaLengkapController();
    name.maxLength = Input::kNameMaxLength;
    auto *nameInput = new Input(name);
    nameInput->setObjectName(QStringLiteral("npwpNameInput"));
    formLayout->addWidget(nameInput);
    singleLayout->addWidget(m_form);
    singleLayout->addSpacing(32);
    m_singleButton =
        submitButton(formText("button_ajukan"), QStringLiteral("npwpSingleSubmit"), [self] {
            if (self)
                self->submitVerification();
        });
    singleLayout->addWidget(m_singleButton, 0, Qt::AlignRight);
    columnLayout->addWidget(m_singleSection);

    // The spreadsheet.
    m_bulkSection = new QWidget;
    auto *bulkLayout = new QVBoxLayout(m_bulkSection);
    bulkLayout->setContentsMargins(0, 0, 0, 0);
    bulkLayout->setSpacing(0);
    // The form works on the same bulk model that runBulk() later submits, so the chosen file needs
    // no handing over.
    m_bulkForm = new BulkSubmissionScreen(m_vm->bulk(), BulkSubmissionScreen::Kind::npwp);
    bulkLayout->addWidget(m_bulkForm);
    m_bulkButton =
        submitButton(formText("title_button_kolektif"), QStringLiteral("npwpBulkSubmit"), [self] {
            if (self)
                self->submitVerification();
        });
    bulkLayout->addWidget(m_bulkButton, 0, Qt::AlignRight);
    columnLayout->addWidget(m_bulkSection);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("npwpPageScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    // The content keeps the scroll bar's room while the bar is away, so it
    // does not jump sideways when the bar comes and goes (switching to the
    // collective upload, opening the guide).
    ScrollGutter::keepBarRoom(scroll, contentLayout);
    // The refresh action needs only the view model, so it watches that and not the screen.
    QPointer<AjukanVerifikasiNpwpVM> model(m_vm);
    m_frame = new GlobalLayout(frameParams(scroll, [model] {
        if (model)
            model->resetFields();
    }));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // Connected first, then run once by hand: the first rebuild() hides the section not in use,
    // puts a number field into its slot and sets both buttons.
    connect(m_vm, &AjukanVerifikasiNpwpVM::changed, this, &AjukanVerifikasiNpwpScreen::rebuild);
    rebuild();
}

// The view model is a child of this screen as well, and the QWidget destructor deletes children
// without regard to which of them still uses another. Deleting the frame here settles the order.
AjukanVerifikasiNpwpScreen::~AjukanVerifikasiNpwpScreen()
{
    // The fields talk to the view model's controllers while they go.
    delete m_frame;
}

// Runs on every changed(). The section not in use is hidden, not deleted, so switching the mode
// back and forth keeps its widgets.
void AjukanVerifikasiNpwpScreen::rebuild()
{
    const bool single = m_vm->tipeVerifikasi() == TipeVerifikasi::satuNama;
    m_singleSection->setVisible(single);
    m_bulkSection->setVisible(!single);
    rebuildNumberField();
    m_singleButton->setIsDisabled(!m_vm->isFormValid());
    m_bulkButton->setIsDisabled(!m_vm->isKolektifValid());
}

void AjukanVerifikasiNpwpScreen::rebuildNumberField()
{
    // changed() also comes for reasons other than the kind of number. Without this early return
    // each of them would replace the field, even the one being typed in, and the focus would be
    // lost.
    const int type = int(m_vm->documentType());
    if (type == m_numberFieldType)
        return;
    // A fresh field for each kind of number, with its own rules.
    m_numberFieldType = type;
    // On the first run there is no field yet and the delete does nothing. Later the old field goes
    // at once, before its successor is added, and the layout drops it by itself.
    delete m_numberInput;
    const bool ktp = m_vm->documentType() == NpwpDocumentType::ktp;
    Input::Params number;
    number.keyboardType = Input::KeyboardType::number;
    number.label = formText(ktp ? "nomor_ktp" : "nomor_npwp");
    number.placeholder = formText(ktp ? "desc_nomor_ktp" : "desc_nomor_npwp");
    number.maxLength = 16;
    // A KTP number must have exactly 16 characters, an NPWP number 15 or 16. An entry of 15
    // therefore passes as NPWP and fails as KTP.
    if (ktp)
        number.exactLength = 16;
    else
        number.minLength = 15;
    number.isRequired = true;
    // Each kind has its own controller, so a number typed under one kind never turns up in the
    // field of the other.
    number.controller = ktp ? m_vm->nomorKtpController() : m_vm->nomorNpwpController();
    m_numberInput = new Input(number);
    m_numberInput->setObjectName(ktp ? QStringLiteral("npwpKtpNumberInput")
                                     : QStringLiteral("npwpNpwpNumberInput"));
    m_numberSlot->addWidget(m_numberInput);
}

// Nothing is sent here. The popup's task is not awaited: the method returns while the question is
// open, and the submission starts only from the confirm callback. The screen may be gone by then,
// so the callback tests self.
void AjukanVerifikasiNpwpScreen::submitVerification()
{
    QPointer<AjukanVerifikasiNpwpScreen> self(this);
    if (m_vm->tipeVerifikasi() == TipeVerifikasi::kolektif) {
        showPopupKonfirmasiNpwp(
            this,
            [self](QWidget *popup) {
                if (self)
                    self->runBulk(popup);
            },
            kBulk);
        return;
    }
    // Only the single form is validated here; the collective button is enabled only while
    // isKolektifValid() holds. Invalid input stops before the question is asked.
    if (!m_form->validate())
        return;
    showPopupKonfirmasiNpwp(
        this,
        [self](QWidget *popup) {
            if (self)
                self->runSingle(popup);
        },
        kSingle);
}

// The popup is closed before the loading cover goes up, and the cover comes down before either
// outcome opens its own popup, so the three never lie over each other. The popup comes as a
// QPointer because it may already be gone.
QCoro::Task<> AjukanVerifikasiNpwpScreen::runSingle(QPointer<QWidget> popup)
{
    QPointer<AjukanVerifikasiNpwpScreen> self(this);
    if (popup)
        ModalLayer::closeDialogOf(popup);
    FullScreenLoading::show(this);
    const std::optional<AjukanVerifikasiNpwpVM::Submitted> submitted =
        co_await m_vm->submitSingle();
    if (!self)
        co_return;
    FullScreenLoading::hide(this);
    // Not accepted: the form keeps its input for another try, and says why.
    if (!submitted) {
        const ApiFailure why = m_vm->lastFailure();
        // A single check sends no spreadsheet, so there is no file to name in the failure.
        const QString noFile;
        co_await showSubmitFailure(why, noFile);
        co_return;
    }
    // The result popup below reads from submitted, a local copy, so emptying the form first takes
    // nothing away from it.
    m_vm->resetFields();
    // The fields the app emptied read no "required" behind the result.
    m_form->clearMessages();
    // The close callback captures nothing, so it can open the check list whether or not this
    // screen still exists.
    HasilVerifikasiNpwpPopup::open(
        this, submitted->fullName, submitted->verificationId, submitted->documentType, [] {
            AppNavigator::instance().push(NpwpActivityListRoute());
        });
}

// Works in two stages: FailurePopup may tell the failure itself, and only when it reports that it
// did not does the general "submit failed" popup follow. Both arguments are taken by value, so
// they stay valid across the awaits whatever the caller does.
QCoro::Task<> AjukanVerifikasiNpwpScreen::showSubmitFailure(ApiFailure why, QString goneFile)
{
    QPointer<QWidget> context(this);
    // Told as what happened (see FailurePopup); "not sent" only when nothing
    // left the machine. A named local: a temporary argument of an awaited
    // coroutine is destroyed twice by this compiler.
    const std::optional<PageRouteInfo> list = NpwpActivityListRoute();
    const bool told = co_await FailurePopup::tellSubmissionFailure(this, why, goneFile, list);
    // The screen may have gone during the await, so this test must come before the next use of
    // this.
    if (told || !context)
        co_return;
    // Looked up before the text and the popup are made, so that leaving here strands no widget
    // without an owner.
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        co_return;
    auto *text = new TtextBody(formText("submit_failed.message"),
                               14,
                               400,
                               Qt::AlignLeft,
                               QColor::fromRgba(AppColors::black87));
    text->setObjectName(QStringLiteral("npwpSubmitFailedText"));
    auto *popup = new PopupConfirm(
        formText("submit_failed.title"),
        {text},
        IconLook{
            sharedIcon(QStringLiteral(":/assets/icons/error_outline.svg")), 30, QColor(Qt::white)},
        QColor(AppColors::standardRed),
        {},
        AppCopy::instance().tr(QStringLiteral("ok")));
    popup->setObjectName(QStringLiteral("npwpSubmitFailedPopup"));
    ModalOptions options;
    options.outcome = true;
    co_await layer->showDialog(popup, options);
}

// Follows the same steps as runSingle(), but the bulk model does the sending and holds the reason
// for a failure.
QCoro::Task<> AjukanVerifikasiNpwpScreen::runBulk(QPointer<QWidget> popup)
{
    QPointer<AjukanVerifikasiNpwpScreen> self(this);
    if (popup)
        ModalLayer::closeDialogOf(popup);
    FullScreenLoading::show(this);
    const std::optional<QStringList> ids = co_await m_vm->bulk()->submitBulkFile();
    if (!self)
        co_return;
    FullScreenLoading::hide(this);
    // Without ids the file stays, for another try, and the popup says so (or
    // that the checks may have been made, when the answer was lost after the
    // spreadsheet had left).
    if (!ids) {
        // Read straight after the failed submission and copied, so a later attempt cannot change
        // what this popup reports.
        const ApiFailure why = m_vm->bulk()->lastFailure();
        const QString gone = m_vm->bulk()->lastGoneFile();
        co_await showSubmitFailure(why, gone);
        co_return;
    }
    // Only a missing list counts as a failure above; a list that is present but empty still opens
    // the result popup. The ids are a local copy, so the reset on the next line does not touch
    // them.
    HasilVerifikasiNpwpKolektifPopup::open(this, *ids);
    m_vm->resetFields();
}
