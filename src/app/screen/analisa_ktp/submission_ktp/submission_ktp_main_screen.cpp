/*
 * Lays out the KTP submission page once and then drives its flows through four view models. The
 * views and handlers change those models, whose signals lead to rebuild(), where visibility,
 * button states and the frame's parameters are worked out again. For one person, the step button
 * opens a question, and confirming it starts runStepOne() or runVerification(); the bulk section
 * has its own button and ends in runBulkVerification(). These three raise the loading veil, wait
 * for their view model, check that the page still exists and only then touch it again.
 */
#include "submission_ktp_main_screen.h"

#include "app/components/shared/closable_card.h"
#include "app/components/shared/verification/bulk_submission_screen.h"
#include "app/components/shared/verification/bulk_submission_vm.h"
#include "app/components/shared/verification/popup_ajukan_verifikasi.h"
#include "app/widgets/panel_box.h"
#include "step_one/submission_ktp_step_one.h"
#include "step_one/submission_ktp_step_one_vm.h"
#include "step_two/submission_ktp_step_two.h"
#include "step_two/submission_ktp_step_two_vm.h"
#include "submission_ktp_main_vm.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/load_failure.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/failure_popup.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/t_popup.h"
#include "app/components/shared/select/radio_button_group.h"
#include "app/components/shared/verification/hasil_kolektif_ktp_popup.h"
#include "app/components/shared/verification/ktp_widgets.h"
#include "app/screen/analisa_ktp/analisa_ktp_detail_popup/analisa_ktp_detail_popup.h"
#include "app/widgets/button.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/route/router_host.h"
#include "utils/font_family.h"
#include "utils/picked_file_notifier.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// These texts are both the label shown and the value reported by the radio group.
// handleVerificationTypeChange() compares against kSingle, so the items and that check must keep
// using the same constants.
const QString kSingle = QStringLiteral("Satu Nama");
const QString kBulk = QStringLiteral("Kolektif");

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// The box has no parent here, so the caller must put it in a layout, which gives it one. The
// title's object name is derived from the box's: "ktpPageHeader" gives "ktpPageHeaderTitle".
QWidget *heading(const QString &titleKey, const QString &textKey, const QString &objectName)
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *title = new TtextHeading(copyOf(titleKey), 18, 600, Qt::AlignLeft, AppColors::darkText);
    title->setObjectName(objectName + QStringLiteral("Title"));
    column->addWidget(title);
    column->addSpacing(16);
    auto *text = new TtextBody(
        copyOf(textKey), 16, 400, std::nullopt, AppColors::secondaryText, FontFamily::mulish);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(32);
    return box;
}

} // namespace

// The view models come first because the step and bulk views take them as constructor arguments.
// The signals are connected last, since rebuild() uses the sections, both buttons and the frame
// without null checks. The closing rebuild() gives the step button its first label and brings
// visibility in line with the view models.
SubmissionKtpMainScreen::SubmissionKtpMainScreen(QWidget *parent)
    : QWidget(parent)
    , m_mainVm(new SubmissionKtpMainVm(this))
    , m_stepOneVm(new SubmissionKtpStepOneVm(this))
    , m_stepTwoVm(new SubmissionKtpStepTwoVm(this))
    , m_bulkVm(new BulkSubmissionVm(this))
{
    setObjectName(QStringLiteral("submissionKtpMainScreen"));

    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("ktpPageContent"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 24, 24);
    auto *card = new PanelBox(Qt::white, QColor(AppColors::border), 12);
    card->setObjectName(QStringLiteral("ktpPageCard"));
    auto *cardLayout = new QVBoxLayout(card);
    // The top and bottom margins come to 72 pixels each, against 32 at the sides.
    cardLayout->setContentsMargins(32, 32 + 40, 32, 32 + 40);
    auto *column = new QWidget;
    column->setMaximumWidth(550);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    // Centred, at most 550 wide, and never squeezed below what it needs.
    column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The column has the only non-zero stretch, so it takes the width first. Once it reaches 550,
    // what is left over is shared by the two side stretches.
    auto *centred = new QHBoxLayout;
    centred->addStretch(0);
    centred->addWidget(column, 1, Qt::AlignTop);
    centred->addStretch(0);
    cardLayout->addLayout(centred);
    cardLayout->addStretch();
    contentLayout->addWidget(card);
    contentLayout->addStretch();

    columnLayout->addSpacing(20);
    // Both headers sit in the same column and rebuild() shows one at a time. The mode choice is
    // part of the step one header, so it is out of reach while step two is open.
    m_stepTwoHeader = heading(QStringLiteral("ktp_verifikasi_ktp.form.step_two.title_form"),
                              QStringLiteral("ktp_verifikasi_ktp.form.step_two.desc_form"),
                              QStringLiteral("ktpStepTwoHeader"));
    columnLayout->addWidget(m_stepTwoHeader);

    m_stepOneHeader = new QWidget;
    auto *headerLayout = new QVBoxLayout(m_stepOneHeader);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(heading(QStringLiteral("ktp_verifikasi_ktp.header"),
                                    QStringLiteral("ktp_verifikasi_ktp.subheader"),
                                    QStringLiteral("ktpPageHeader")));
    headerLayout->addWidget(KtpWidgets::line(AppColors::ruleGrey));
    headerLayout->addSpacing(32);
    RadioButtonGroup::Params mode;
    mode.items = {{{QStringLiteral("value"), kSingle}, {QStringLiteral("name"), kSingle}},
                  {{QStringLiteral("value"), kBulk}, {QStringLiteral("name"), kBulk}}};
    mode.label = QStringLiteral("Tipe Verifikasi");
    mode.size = RadioButtonGroup::Size::large;
    // The constructor does not pass this first choice on to m_mainVm itself, so it has to match
    // the type the view model starts with.
    mode.initialValue = kSingle;
    mode.onChanged = [this](const QString &value) { handleVerificationTypeChange(value); };
    auto *modeGroup = new RadioButtonGroup(mode);
    modeGroup->setObjectName(QStringLiteral("ktpVerificationType"));
    headerLayout->addWidget(modeGroup);
    headerLayout->addSpacing(24);
    m_stepOneHeader->setObjectName(QStringLiteral("ktpStepOneHeader"));
    columnLayout->addWidget(m_stepOneHeader);

    m_singleSection = new QWidget;
    m_singleSection->setObjectName(QStringLiteral("single_verification"));
    auto *singleLayout = new QVBoxLayout(m_singleSection);
    singleLayout->setContentsMargins(0, 0, 0, 0);
    singleLayout->setSpacing(0);
    // Only the shown step takes room.
    m_stepOne = new SubmissionKtpStepOne(m_stepOneVm);
    m_stepTwo = new SubmissionKtpStepTwo(m_stepTwoVm);
    m_stepTwo->hide();
    singleLayout->addWidget(m_stepOne);
    singleLayout->addWidget(m_stepTwo);
    singleLayout->addSpacing(32);
    ButtonParams button;
    button.size = ButtonSize::large;
    button.fontWeight = 400;
    // One button serves both steps. The handler looks up the current step when pressed, so it
    // needs no replacing when the step changes; rebuild() swaps only the label and the disabled
    // state.
    button.onPressed = [this] { stepButtonPressed(); };
    m_stepButton = new Button(button);
    m_stepButton->setObjectName(QStringLiteral("ktpStepButton"));
    singleLayout->addWidget(m_stepButton, 0, Qt::AlignRight);
    columnLayout->addWidget(m_singleSection);

    // This call also sets m_bulkButton, so it must come before the first rebuild().
    m_bulkSection = buildBulkSection();
    columnLayout->addWidget(m_bulkSection);
    // Height the column is given beyond what its rows need (its hint is taken
    // at another width than the one it gets) goes below the form, not into
    // the headings, which would spread their lines apart.
    columnLayout->addStretch(1);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("ktpPageScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(content);
    ScrollGutter::keepBarRoom(m_scroll, contentLayout);

    // rebuild() fills in the same fields again for each update of the frame. A change to the
    // title, logo, active key or drawer has to be made in both places, or it is lost at the first
    // rebuild.
    GlobalLayout::Params params;
    params.pageTitle = copyOf(QStringLiteral("ktp_verifikasi_ktp.header"));
    params.appBarServices = {
        AppBarServices{QStringLiteral("assets/images/verifikasiktp_appbar_logo.svg"), 14}};
    params.activeKey = QStringLiteral("unggah_data_ktp");
    params.drawerModel = AppDrawerModel::analisaKtp();
    params.body = m_scroll;
    params.onRefresh = [this] { resetForm(); };
    m_frame = new GlobalLayout(params);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // A change of type causes two rebuilds: setVerificationType() first resets the step, which
    // emits changed(), and then emits verificationTypeChanged(). The new type is already stored by
    // the first one.
    connect(m_mainVm, &SubmissionKtpMainVm::changed, this, &SubmissionKtpMainScreen::rebuild);
    connect(m_mainVm,
            &SubmissionKtpMainVm::verificationTypeChanged,
            this,
            &SubmissionKtpMainScreen::rebuild);
    connect(m_stepOneVm, &SubmissionKtpStepOneVm::changed, this, &SubmissionKtpMainScreen::rebuild);
    connect(m_stepTwoVm, &SubmissionKtpStepTwoVm::changed, this, &SubmissionKtpMainScreen::rebuild);
    connect(m_bulkVm, &BulkSubmissionVm::changed, this, &SubmissionKtpMainScreen::rebuild);
    rebuild();
}

// The view models were made before the frame, and QObject deletes children in the order they were
// added. Left to that, the view models would go first, so the frame and the views inside it are
// deleted here by hand.
SubmissionKtpMainScreen::~SubmissionKtpMainScreen()
{
    // The step views talk to their view models while they go.
    delete m_frame;
}

// Reads the whole state anew from the view models and keeps none of its own but m_shownStep, so it
// can run any number of times. In single mode at step 1 the step two header replaces the step one
// header; in bulk mode the step one header stays, because it holds the mode choice.
void SubmissionKtpMainScreen::rebuild()
{
    const bool single = m_mainVm->verificationType() == VerificationType::single;
    const int step = m_mainVm->currentStep();
    m_stepTwoHeader->setVisible(single && step == 1);
    m_stepOneHeader->setVisible(!(single && step == 1));
    m_singleSection->setVisible(single);
    m_bulkSection->setVisible(!single);
    m_bulkButton->setIsDisabled(!m_bulkVm->isFilePicked());
    // Both steps live inside m_singleSection, so these two lines have a visible effect only while
    // that section is shown.
    m_stepOne->setVisible(step == 0);
    m_stepTwo->setVisible(step == 1);
    // After a step change Tab goes on from the new step's first field, not
    // from the button that was pressed at the bottom of the old one.
    if (step != m_shownStep) {
        m_shownStep = step;
        QWidget *focused = QApplication::focusWidget();
        // Focus held by a widget outside this page is left where it is.
        if (!focused || isAncestorOf(focused))
            (step == 0 ? m_stepOne : m_stepTwo)->setFocus(Qt::OtherFocusReason);
    }
    if (step == 0) {
        m_stepButton->setLabel(copyOf(QStringLiteral("ktp_verifikasi_ktp.form.continue")));
        m_stepButton->setIsDisabled(!m_stepOneVm->isValid());
    } else {
        m_stepButton->setLabel(copyOf(QStringLiteral("ktp_verifikasi_ktp.ajukan_button")));
        m_stepButton->setIsDisabled(!m_stepTwoVm->isButtonEnabled());
    }

    GlobalLayout::Params params;
    params.pageTitle = copyOf(QStringLiteral("ktp_verifikasi_ktp.header"));
    params.appBarServices = {
        AppBarServices{QStringLiteral("assets/images/verifikasiktp_appbar_logo.svg"), 14}};
    params.activeKey = QStringLiteral("unggah_data_ktp");
    params.drawerModel = AppDrawerModel::analisaKtp();
    params.body = m_scroll;
    params.onRefresh = [this] { resetForm(); };
    // Back and forward depend on the step, which is why the frame gets new parameters each time.
    // Step 0 has no back action.
    if (step >= 1)
        params.onBack = [this] { m_mainVm->previousStep(); };
    // Forward appears after a return from step two, because previousStep() keeps the completed
    // flag while resetStep() clears it. It calls nextStep() alone: the photos are not sent again
    // and populateData() does not run, so step two shows what its view model still holds.
    if (step == 0 && m_mainVm->isStepOneCompleted())
        params.onForward = [this] { m_mainVm->nextStep(); };
    m_frame->rebuildWith(params);
}

// Drops the entries of the mode being left: choosing "Kolektif" empties both single steps,
// choosing "Satu Nama" empties the bulk form. An empty value changes nothing.
void SubmissionKtpMainScreen::handleVerificationTypeChange(const QString &value)
{
    if (value.isEmpty())
        return;
    if (value != kSingle) {
        m_mainVm->resetStep();
        m_stepOneVm->reset();
        m_stepTwoVm->reset();
    } else {
        m_bulkVm->reset();
    }
    // The type is switched last, so the section being left is already emptied when the other one
    // appears.
    m_mainVm->setVerificationType(value == kSingle ? VerificationType::single
                                                   : VerificationType::bulk);
}

// Empties both steps and returns to the first, keeping the chosen mode. resetStep() emits
// changed() before the two step view models are cleared, so the closing rebuild() makes sure the
// page shows the final state.
void SubmissionKtpMainScreen::resetForm()
{
    m_mainVm->resetStep();
    m_stepOneVm->reset();
    m_stepTwoVm->reset();
    scrollToTop();
    rebuild();
}

void SubmissionKtpMainScreen::scrollToTop()
{
    m_scroll->verticalScrollBar()->setValue(0);
}

// A press sends nothing by itself; each step asks first and hands the popup to the coroutine that
// closes it. The returned tasks can be dropped, because a QCoro task starts at once and runs on
// without its handle.
void SubmissionKtpMainScreen::stepButtonPressed()
{
    if (m_mainVm->currentStep() == 0) {
        showConfirmStepOnePopup(this, [this](QWidget *popup) { runStepOne(popup); });
        return;
    }
    showPopupAjukanVerifikasi(this, [this](QWidget *popup) { runVerification(popup); });
}

// Sends step one and acts on one of three results: passed, a photo that is gone, or any other
// failure. The question stays open under the veil until the answer is in, whereas
// runVerification() closes its question before sending.
QCoro::Task<> SubmissionKtpMainScreen::runStepOne(QPointer<QWidget> popup)
{
    QPointer<SubmissionKtpMainScreen> self(this);
    FullScreenLoading::show(this);
    const bool passed = co_await m_stepOneVm->submitStepOne();
    // The page may be deleted during the wait, and then no member may be touched. The popup has
    // its own guarded pointer, since it can close independently of the page.
    if (!self)
        co_return;
    // The veil and the question close on every outcome.
    FullScreenLoading::hide(this);
    if (popup)
        ModalLayer::closeDialogOf(popup);
    if (passed) {
        // nextStep() rebuilds the page straight away, so step two is on screen before its fields
        // are filled.
        m_mainVm->nextStep();
        // A value the check did not yield becomes an empty text, so a missing name, for example,
        // leaves a field to fill in and does not hold up the step.
        m_stepTwoVm->populateData(m_stepOneVm->ktpFile()->value(),
                                  m_stepOneVm->selfieFile()->value(),
                                  m_stepOneVm->name().value_or(QString()),
                                  m_stepOneVm->nik().value_or(QString()),
                                  m_stepOneVm->birthDate().value_or(QString()),
                                  m_stepOneVm->verificationId().value_or(QString()));
        scrollToTop();
        co_return;
    }
    // A photo deleted since it was picked: nothing was sent. The form and the
    // other pick stay; the gone one is emptied, to be picked again.
    if (PickedFileNotifier *gone = m_stepOneVm->lastGoneFile()) {
        // The name must be read before the next line empties the pick, or the message would have
        // no file to name.
        const QString name = gone->value() ? gone->value()->fileName : QString();
        gone->setValue(std::nullopt);
        // Validates again now that a pick is missing, so that the step's validity follows the
        // emptied form.
        m_stepOneVm->validateForm();
        co_await FailurePopup::tellFileGone(this, name);
        co_return;
    }
    // A refusal gives the server's reason in place of the unclear-photo text.
    const QString reason = refusalText(m_stepOneVm->lastFailure());
    m_stepOneVm->reset();
    co_await showFailedStepOnePopup(this, reason);
}

// Closes the question, sends the reviewed form and handles each kind of outcome. Only a verified
// check empties the form; an unreadable date clears just that field, and a failure leaves the
// entries as they are.
QCoro::Task<> SubmissionKtpMainScreen::runVerification(QPointer<QWidget> popup)
{
    QPointer<SubmissionKtpMainScreen> self(this);
    if (popup)
        ModalLayer::closeDialogOf(popup);
    FullScreenLoading::show(this);
    const SubmissionKtpStepTwoVm::Outcome outcome = co_await m_stepTwoVm->submitVerification();
    if (!self)
        co_return;
    FullScreenLoading::hide(this);
    switch (outcome.kind) {
    case SubmissionKtpStepTwoVm::Outcome::Kind::verified:
        // Sent: the form starts again empty, and nothing unsaved is left to ask about.
        resetForm();
        // The outcome is a local copy, so its id is still there after resetForm() has cleared the
        // view models.
        co_await showResult(outcome.verificationId);
        break;
    case SubmissionKtpStepTwoVm::Outcome::Kind::unreadableDate:
        // Emptied, the field's required message asks for a date.
        m_stepTwoVm->dobController()->clear();
        break;
    case SubmissionKtpStepTwoVm::Outcome::Kind::failed: {
        // No check was finished: nothing to show but the failure, told as what
        // it was; the form stays filled for another try. One whose answer was
        // lost after it left may have been taken and charged: look before
        // sending again.
        // Named locals: a temporary argument of an awaited coroutine is
        // destroyed twice by this compiler.
        const std::optional<PageRouteInfo> list = IdVerificationActivityListRoute();
        const ApiFailure why = outcome.failure;
        // The outcome carries no file name, so an empty one is passed; the bulk path gives
        // lastGoneFile() in this place.
        const QString noFile;
        const bool told = co_await FailurePopup::tellSubmissionFailure(this, why, noFile, list);
        // False means the failure has not been told yet, so the general error steps in. The page
        // is checked again because it may have gone during the wait above.
        if (!told && self)
            co_await TPopup::instance().globalError(this);
        break;
    }
    }
}

// Takes the id by value, so the coroutine keeps its own copy while the dialog is open. Without a
// modal layer there is nowhere to show the result, and it returns quietly.
QCoro::Task<> SubmissionKtpMainScreen::showResult(QString verificationId)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        co_return;
    // The callback captures nothing from the page, so it does not depend on the page still being
    // there when it runs.
    auto *popup = new AnalisaKtpDetailPopup(verificationId, [] {
        // Straight onto the page stack: no leave question, no history entry.
        if (RouterHost *host = AppNavigator::instance().routerHost())
            host->pushPage(IdVerificationActivityListRoute());
    });
    ModalOptions options;
    options.outcome = true;
    co_await layer->showDialog(popup, options);
}

// Builds the bulk form with its own submit button and sets m_bulkButton as a side effect. The
// caller adds the returned section to the page's column.
QWidget *SubmissionKtpMainScreen::buildBulkSection()
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("bulk_verification"));
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new BulkSubmissionScreen(m_bulkVm));
    ButtonParams button;
    button.label = copyOf(QStringLiteral("ktp_verifikasi_ktp.form.title_button_kolektif"));
    button.size = ButtonSize::large;
    button.fontWeight = 400;
    // No file is picked at the start; rebuild() then enables the button according to
    // isFilePicked().
    button.isDisabled = true;
    QPointer<QWidget> context(section);
    button.onPressed = [this, context] {
        if (!context)
            return;
        showPopupAjukanVerifikasi(context, [this](QWidget *popup) { runBulkVerification(popup); });
    };
    m_bulkButton = new Button(button);
    m_bulkButton->setObjectName(QStringLiteral("ktpBulkSubmitButton"));
    layout->addWidget(m_bulkButton, 0, Qt::AlignRight);
    return section;
}

// Sends the picked spreadsheet and opens the results for the ids that come back. The veil covers
// the bulk section, which lives as long as the page, so the one check of self protects both.
QCoro::Task<> SubmissionKtpMainScreen::runBulkVerification(QPointer<QWidget> popup)
{
    QPointer<SubmissionKtpMainScreen> self(this);
    if (popup)
        ModalLayer::closeDialogOf(popup);
    FullScreenLoading::show(m_bulkSection);
    const std::optional<QStringList> ids = co_await m_bulkVm->submitBulkFile();
    if (!self)
        co_return;
    FullScreenLoading::hide(m_bulkSection);
    // Without ids the file stays, for another try, and the user hears that it
    // did not go through: a veil that only went away would read as a check
    // still on its way. A spreadsheet whose answer was lost after it had left
    // may have been checked and charged: look before sending it again.
    if (!ids) {
        // Named locals: a temporary argument of an awaited coroutine is
        // destroyed twice by this compiler.
        const std::optional<PageRouteInfo> list = IdVerificationActivityListRoute();
        const ApiFailure why = m_bulkVm->lastFailure();
        const QString gone = m_bulkVm->lastGoneFile();
        const bool told = co_await FailurePopup::tellSubmissionFailure(this, why, gone, list);
        if (!told && self)
            co_await TPopup::instance().globalError(this);
        co_return;
    }
    // The ids are held in a local, so clearing the view model first does not affect the popup
    // opened next.
    m_bulkVm->reset();
    HasilKolektifKtpPopup::open(m_bulkSection, *ids);
}

// Builds the question and leaves the sending to onConfirm. If context has no modal layer, nothing
// is shown and onConfirm is never called.
QCoro::Task<> showConfirmStepOnePopup(QWidget *context, std::function<void(QWidget *)> onConfirm)
{
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer)
        co_return;
    // Adds the shared prefix: "confirm_popup_title" becomes
    // "ktp_verifikasi_ktp.form.step_one.confirm_popup_title".
    const auto key = [](const char *name) {
        return copyOf(QStringLiteral("ktp_verifikasi_ktp.form.step_one.") + QLatin1String(name));
    };
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new TtextHeading(key("confirm_popup_title"), 18, 600, Qt::AlignLeft, AppColors::darkText));
    column->addSpacing(24);
    auto *text = new TtextBody(key("confirm_popup_description"),
                               16,
                               400,
                               std::nullopt,
                               AppColors::secondaryText,
                               FontFamily::mulish);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addSpacing(32);
    // The card must exist before the buttons, because their handlers capture it. The button row
    // therefore joins the column only after the column's widget has been wrapped.
    auto *dialog = closableCard(
        content, 500, QMargins(40, 48, 40, 40), QStringLiteral("ktpStepOneConfirmPopup"));
    auto *row = new QHBoxLayout;
    row->setSpacing(24);
    row->addStretch();
    ButtonParams back;
    back.label = copyOf(QStringLiteral("back"));
    back.type = ButtonType::secondary;
    back.radiusType = BorderRadiusType::small;
    back.borderRadius = CornerRadii::all(6);
    back.padding = QMargins(20, 8, 20, 8);
    back.width = 198;
    back.height = 52;
    back.onPressed = [dialog] { ModalLayer::closeDialogOf(dialog); };
    auto *backButton = new Button(back);
    backButton->setObjectName(QStringLiteral("ktpStepOneConfirmBack"));
    // Starting from a copy gives both buttons the same 198 by 52 size, padding and corners. It
    // also copies the closing handler, so onPressed has to be replaced below or confirming would
    // merely close the popup.
    ButtonParams confirm = back;
    confirm.label = key("confirm_popup_button");
    confirm.type = ButtonType::primary;
    confirm.fontWeight = 400;
    // Does not close the dialog: onConfirm receives it, and runStepOne() closes it once the answer
    // is in.
    confirm.onPressed = [dialog, onConfirm] { onConfirm(dialog); };
    auto *confirmButton = new Button(confirm);
    confirmButton->setObjectName(QStringLiteral("ktpStepOneConfirmButton"));
    row->addWidget(backButton);
    row->addWidget(confirmButton);
    column->addLayout(row);
    co_await layer->showDialog(dialog);
}

// The reason is taken by value, so it stays valid while the popup is awaited. With no modal layer
// the failure is not shown here.
QCoro::Task<> showFailedStepOnePopup(QWidget *context, QString reason)
{
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer)
        co_return;
    auto *subtitle = new TtextBody(
        reason.isEmpty()
            ? copyOf(QStringLiteral("ktp_verifikasi_ktp.form.step_one.failed_popup_subtitle"))
            : reason,
        16,
        400,
        Qt::AlignCenter,
        AppColors::secondaryText,
        FontFamily::mulish);
    subtitle->setWordWrap(true);
    // The wrapper exists only to put 16 pixels above the text within the popup's list of widgets.
    auto *spaced = new QWidget;
    auto *spacedLayout = new QVBoxLayout(spaced);
    spacedLayout->setContentsMargins(0, 16, 0, 0);
    spacedLayout->addWidget(subtitle);
    const IconLook icon{
        sharedIcon(KtpWidgets::named("cancel").resourcePath()), 40, AppColors::error};
    auto *popup = new PopupConfirm(
        copyOf(QStringLiteral("ktp_verifikasi_ktp.form.step_one.failed_popup_title")),
        {spaced},
        icon,
        AppColors::redBackground,
        [] { AppNavigator::instance().push(IdVerificationActivityListRoute()); },
        copyOf(QStringLiteral("close")));
    popup->setObjectName(QStringLiteral("ktpStepOneFailedPopup"));
    ModalOptions options;
    options.outcome = true;
    co_await layer->showDialog(popup, options);
}
