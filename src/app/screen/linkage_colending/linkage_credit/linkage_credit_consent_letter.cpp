/*
 * Builds the dialog with the consent letter and its declaration, and submits the application
 * through the view model. Two flags drive it: the tick box sets m_sendDisabled, a running request
 * sets m_sending, and rebuild() copies both to the widgets. A press on send passes the guards in
 * sendPressed() and starts the coroutine send(), which awaits the outcome and shows a
 * confirmation, a popup or a toast. As the letter can be closed during that wait, send() checks
 * that it still exists before touching its members.
 */
#include "linkage_credit_consent_letter.h"

#include "linkage_credit_vm.h"

#include "app/components/shared/consent_letter/html_document_view.h"
#include "app/components/shared/form/unsent_input.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/maybe_received_popup.h"
#include "app/components/shared/popup/popup_confirm_submission.h"
#include "app/components/shared/popup/t_popup.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/popup/tscroll_view_dialog.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/screen/linkage_colending/submission_outcome.h"
#include "app/widgets/button.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/media_query/app_query.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// The button is returned without a parent; the caller has to place it in a layout, which gives it
// one.
Button *dialogButton(const QString &label,
                     ButtonType type,
                     const char *name,
                     std::function<void()> onPressed)
{
    ButtonParams params;
    params.label = label;
    params.type = type;
    params.size = ButtonSize::medium;
    params.onPressed = std::move(onPressed);
    auto *button = new Button(params);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// Takes the short key: "title" is looked up as "linkage_credit.consent_letter.title".
QString LinkageCreditConsentLetter::translation(const QString &key)
{
    return copyOf(QStringLiteral("linkage_credit.consent_letter.") + key);
}

LinkageCreditConsentLetter::LinkageCreditConsentLetter(LinkageCreditVm *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
{
    setObjectName(QStringLiteral("linkageCreditConsentLetter"));
    const AppQuery &query = AppQuery::instance();
    // Sixty percent of the width AppQuery reports, worked out once when the letter is built: 1440
    // gives 864.
    const int width = qRound(query.width() * 0.6);

    auto *letter = new HtmlDocumentView;
    letter->setObjectName(QStringLiteral("linkageCreditConsentLetterHtml"));
    letter->showDocument(translation(QStringLiteral("content")));

    CustomCheckbox::Params box;
    box.text = translation(QStringLiteral("declaration_statement"));
    box.size = CustomCheckbox::Size::medium;
    box.onChanged = [this](bool ticked) { declarationChanged(ticked); };
    m_declaration = new CustomCheckbox(box);
    m_declaration->setObjectName(QStringLiteral("linkageCreditConsentDeclaration"));

    // Back is never disabled, not even during a send, which is one way the letter can vanish while
    // send() is waiting.
    m_back = dialogButton(copyOf(QStringLiteral("back")),
                          ButtonType::secondary,
                          "linkageCreditConsentBack",
                          [this] { ModalLayer::closeDialogOf(this); });
    m_send = dialogButton(copyOf(QStringLiteral("continue")),
                          ButtonType::primary,
                          "linkageCreditConsentSend",
                          [this] { sendPressed(); });

    auto *actions = new QWidget;
    actions->setObjectName(QStringLiteral("linkageCreditConsentActions"));
    // As wide as the letter at most, and narrower with a window made smaller
    // after the start: the buttons keep their whole labels in view.
    actions->setMaximumWidth(width);
    actions->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(16);
    column->addWidget(m_declaration);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(20);
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addWidget(m_send);
    column->addLayout(buttons);

    TscrollViewDialog::Params params;
    params.title = translation(QStringLiteral("title"));
    params.children = {letter};
    params.actions = {actions};
    params.width = width;
    params.height = query.responsiveHeight();
    m_dialog = new TscrollViewDialog(params);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dialog);
    // Has to follow the creation of the checkbox and the send button, because rebuild()
    // dereferences both. It puts send in its disabled starting state.
    rebuild();
}

LinkageCreditConsentLetter *LinkageCreditConsentLetter::open(QWidget *context, LinkageCreditVm *vm)
{
    // Looked up before the letter is created, so that a missing layer leaves no parentless widget
    // behind.
    ModalLayer *layer = ModalLayer::of(context);
    if (!layer)
        return nullptr;
    auto *letter = new LinkageCreditConsentLetter(vm);
    layer->showDialog(letter);
    return letter;
}

void LinkageCreditConsentLetter::declarationChanged(bool ticked)
{
    // The flag is the reverse of the tick: ticking clears it and unticking sets it again.
    m_sendDisabled = !ticked;
    UnsentInput::reportDialog(this, ticked);
    rebuild();
}

// The one place where the flags reach the widgets, so it must be called after each change to
// either of them.
void LinkageCreditConsentLetter::rebuild()
{
    m_send->setIsDisabled(m_sendDisabled);
    m_send->setIsLoading(m_sending);
    // Held while the answer is awaited: an unticked box must never turn an
    // accepted application into one the user believes was not sent.
    m_declaration->setIsDisabled(m_sending);
}

// The m_sending test stops a second press from sending the application twice, as rebuild() marks
// the button as loading but does not disable it for that. m_vm becomes null if the view model is
// destroyed first.
void LinkageCreditConsentLetter::sendPressed()
{
    if (m_sendDisabled || m_sending || !m_vm)
        return;
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on to its end
    // without being held.
    send();
}

QCoro::Task<> LinkageCreditConsentLetter::send()
{
    // Both pointers are locals of the coroutine, so they outlast the letter and turn null when
    // their widget is destroyed.
    const QPointer<LinkageCreditConsentLetter> self(this);
    // The confirmation's place should the letter be closed meanwhile.
    const QPointer<QWidget> window = this->window();
    m_sending = true;
    rebuild();
    // m_vm is not tested again here: sendPressed() has just done so, and nothing suspends in
    // between.
    const SubmissionOutcome outcome = co_await m_vm->onSubmit();
    // Comes before the check of self so that it also runs when the letter has been closed.
    if (outcome.accepted()) {
        // Finished: the confirmation leads away from the form unasked.
        UnsentInput::settle();
    }
    if (!self) {
        // Closed while the request ran: the answer has no letter to go to, but
        // an accepted application must not pass unseen.
        if (outcome.accepted() && window)
            showPopupConfirmSubmission(window, kServiceName);
        co_return;
    }
    if (outcome.accepted()) {
        // The host is chosen before the letter closes, since parentWidget() must not be called on
        // a letter that may be gone.
        QWidget *host = window ? window.data() : parentWidget();
        ModalLayer::closeDialogOf(this);
        showPopupConfirmSubmission(host, kServiceName);
        // m_sending stays true here: a finished letter must not offer another send.
        co_return;
    }
    // Acceptance was handled above, so default covers the remaining failures. The popups are
    // awaited and keep the letter in its sending state until their tasks finish; the toast is not,
    // so send is released straight away.
    switch (outcome.kind) {
    case SubmissionOutcome::Kind::refused: {
        // The partner bank's reason, when it gave one, is what the user can act on.
        const QString message = outcome.message;
        co_await TPopup::instance().globalErrorSaying(this, message);
        break;
    }
    case SubmissionOutcome::Kind::mayHaveArrived: {
        const std::optional<PageRouteInfo> noList;
        co_await MaybeReceivedPopup::show(this, noList);
        break;
    }
    case SubmissionOutcome::Kind::noCredentials:
        ToastHelper::show(this,
                          AppCopy::instance().tr(QStringLiteral("submission_credentials_missing")));
        break;
    default:
        co_await TPopup::instance().globalError(this);
        break;
    }
    // The letter may also have been closed while a popup was awaited, and the lines below write to
    // its members.
    if (!self)
        co_return;
    // m_sendDisabled is left alone, so the tick still counts and send can be pressed again.
    m_sending = false;
    rebuild();
}
