/*
 * Lets a user's sign-in address be edited in a dialog and turns the server's answer into a
 * translated title and message. The view model holds the field's text; a change of it validates
 * the form, refreshes the send button and reports whether unsent input would be lost. A send goes
 * from the dialog through submit to the repository, and responseFor maps the reply to the texts of
 * the result popup. The dialog may go away while the reply is on its way, so what is needed
 * afterwards is held in guarded pointers or local copies.
 */
#include "edit_email.h"
#include "user_access_widgets.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/form/unsent_input.h"
#include "app/components/shared/input/input_toggle_action.h"
#include "app/components/shared/load_failure.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/widgets/subtitle.h"
#include "app/widgets/tinput_container.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using UserAccessWidgets::copy;

namespace {

// The suffix completes the translation key: "title" looks up
// user_access_management.edit_email.title.
QString emailText(const char *suffix)
{
    return copy(QStringLiteral("user_access_management.edit_email.") + QLatin1String(suffix));
}

} // namespace

EditEmailVm::EditEmailVm(QObject *parent)
    : QObject(parent)
    , m_email(new TextEditingController(QString(), this))
{
    connect(m_email, &TextEditingController::changed, this, &EditEmailVm::changed);
}

EditEmailResponse
EditEmailVm::responseFor(const ApiResponse<CmsUserVerifyEditEmailResponse> &result,
                         const QString &email)
{
    const QString failed = emailText("failed_title");
    if (result.success) {
        // Success needs both the success flag and status 200 or 201. With 202, say, the dialog
        // tells a failure with the server's message, which is empty when the reply carries no
        // data.
        if (result.statusCode == 200 || result.statusCode == 201)
            return {true, emailText("success_title"), emailText("success_subtitle")};
        return {false, failed, result.data ? result.data->responseMessage : QString()};
    }
    // Tested before the general refusals so that a duplicate address gets its own text, with
    // {email} replaced by the address that was sent.
    if (result.statusCode == 409) {
        QString message = emailText("failed_subtitle_duplicate_email");
        message.replace(QStringLiteral("{email}"), email);
        return {false, failed, message};
    }
    // A refusal read from its reply: the server's reason, or the size of what was sent.
    if (const QString refusal = refusalText(result.failure); !refusal.isEmpty())
        return {false, failed, refusal};
    // Below 500 the result's message is shown, or the general API error when it is absent or
    // empty.
    if (result.statusCode < 500) {
        const QString message = result.message.value_or(QString());
        return {
            false, failed, message.isEmpty() ? copy(QStringLiteral("error_message_api")) : message};
    }
    // From 500 up the message in the reply's data goes first, then the result's message, then the
    // internal server error text.
    if (result.data && !result.data->responseMessage.isEmpty())
        return {false, failed, result.data->responseMessage};
    const QString message = result.message.value_or(QString());
    return {false,
            failed,
            message.isEmpty() ? copy(QStringLiteral("global_error.internal_server_error"))
                              : message};
}

QCoro::Task<EditEmailResponse> EditEmailVm::submit(QPointer<QWidget> context, QString userId)
{
    // Copied before the wait, so the duplicate text names the address that was sent even if the
    // field has changed since.
    const QString email = m_email->text();
    const ApiResponse<CmsUserVerifyEditEmailResponse> result =
        co_await m_repository.verifyEditEmail(context, email, userId);
    co_return responseFor(result, email);
}

EditEmail::EditEmail(QString userId,
                     QString currentEmail,
                     std::function<void()> onRefresh,
                     QWidget *parent)
    : QWidget(parent)
    , m_userId(std::move(userId))
    , m_currentEmail(std::move(currentEmail))
    , m_onRefresh(std::move(onRefresh))
    , m_vm(new EditEmailVm(this))
{
    setObjectName(QStringLiteral("editEmailDialog"));
    m_form = new Form;
    auto *column = new QVBoxLayout(m_form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto *heading = new Subtitle(emailText("title"), FontWeightType::semibold, FontSizeType::large);
    heading->setObjectName(QStringLiteral("editEmailHeading"));
    column->addWidget(heading);
    InputToggleAction::Params params;
    params.label = emailText("input_label");
    params.placeholder = emailText("input_label");
    params.controller = m_vm->email();
    auto *field = new InputToggleAction(params);
    field->setObjectName(QStringLiteral("editEmailInput"));
    column->addWidget(field);
    QPointer<EditEmail> self(this);
    Button *cancel = UserAccessWidgets::cancelButton(
        this, emailText("button_cancel"), QStringLiteral("editEmailCancel"));
    m_send = UserAccessWidgets::dialogButton(
        emailText("button_send"), ButtonType::primary, QStringLiteral("editEmailSend"), [self] {
            // The returned task is dropped: a QCoro coroutine starts at the call and runs on
            // without being awaited.
            if (self)
                self->send();
        });
    column->addWidget(UserAccessWidgets::buttonRow({cancel, m_send}));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new TinputContainer(std::nullopt, 700, std::nullopt, {m_form}, {28, 24, 28, 24}));
    connect(m_vm, &EditEmailVm::changed, this, [this] {
        m_form->validate();
        updateSend();
        // The current address is written in once shown; an address that
        // differs from it is a change to lose.
        UnsentInput::reportDialog(this, m_firstShown && m_vm->email()->text() != m_currentEmail);
    });
    updateSend();
}

void EditEmail::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstShown)
        return;
    // Set before the address is written in: the changed handler reports unsent input only once
    // this is true, and a later show must not overwrite what the user typed.
    m_firstShown = true;
    QPointer<EditEmail> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_vm->email()->setText(self->m_currentEmail);
    });
}

void EditEmail::updateSend()
{
    // The comparison is exact, so a different letter case or an added space also enables the
    // button.
    m_send->setIsDisabled(m_vm->email()->text() == m_currentEmail);
}

QCoro::Task<> EditEmail::send()
{
    if (!m_form->validate())
        co_return;
    // Taken before the wait, while the dialog still exists: self tells whether it survived, window
    // lets the loading cover be removed without it, and host carries the result popup.
    QPointer<EditEmail> self(this);
    QPointer<QWidget> window = this->window();
    ModalLayer *layer = ModalLayer::of(this);
    QPointer<ModalLayer> host(layer);
    FullScreenLoading::show(this);
    const QPointer<QWidget> context = this;
    const EditEmailResponse response = co_await m_vm->submit(context, m_userId);
    // With the dialog gone the cover still has to come off its window; no result is shown then.
    if (!self) {
        if (window)
            FullScreenLoading::hide(window);
        co_return;
    }
    FullScreenLoading::hide(this);
    // Copied out of the member because closing may destroy the dialog, and its members must not be
    // read after that.
    std::function<void()> refresh = m_onRefresh;
    if (response.success)
        ModalLayer::closeDialogOf(this);
    if (!host)
        co_return;
    // After a success the dialog is gone.
    UserAccessWidgets::showResult(host,
                                  QStringLiteral("editEmailResult"),
                                  response.title,
                                  response.message,
                                  refresh,
                                  UserAccessWidgets::CloseFirst::no);
}
