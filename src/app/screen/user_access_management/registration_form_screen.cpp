/*
 * Builds the new-user form once in the constructor and ties its inputs to controllers and
 * notifiers owned by the view model, which reads them when sending. The first show starts the load
 * of the bank's services; the view model's changed signal then shows or hides the role and
 * rebuilds the service boxes. Submit validates, covers the window with a loading layer while the
 * request runs, and turns the response into a toast or a popup. Stored callbacks and the code
 * after a wait go through a QPointer, because the page may have been closed by then.
 */
#include "registration_form_screen.h"
#include "registration_form_vm.h"
#include "user_access_widgets.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/form/unsent_input.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/load_failure_panel.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/select/custom_checkbox.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "app/components/shared/service_pages/service_linked_widgets.h"
#include "app/widgets/scroll_gutter.h"
#include "app/widgets/tinput_container.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/route/router_host.h"
#include "utils/optional_text_notifier.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

using UserAccessWidgets::copy;

namespace {

QString formText(const char *suffix)
{
    return copy(QStringLiteral("user_access_management.user_registration.") +
                QLatin1String(suffix));
}

// After a registration: back to the user list, where the new user now shows.
// Opened from the list, closing the form completes the list's push, which
// loads the users again; a form that is the only page (opened by its address,
// say) has no page below to close to, so the list takes its place and loads
// them as it opens. The form is finished: neither way asks.
void leaveFinishedForm()
{
    AppNavigator &navigator = AppNavigator::instance();
    const RouterHost *pages = navigator.routerHost();
    // Without a router host the depth is unknown, so the list is opened just as for a form that is
    // the only page.
    if (pages && pages->stackSize() > 1)
        navigator.pop();
    else
        navigator.clearAndPush(UserAccessManagementRoute());
}

} // namespace

RegistrationFormScreen::RegistrationFormScreen(QWidget *parent)
    : QWidget(parent)
    , m_vm(new RegistrationFormVM(this))
{
    setObjectName(QStringLiteral("registrationFormScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("registrationScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 24, 24);
    ScrollGutter::keepBarRoom(scroll, outer);
    auto *box = new ServiceLinkedWidgets::WhiteBox;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(32, 32, 32, 32);
    QLabel *heading = ServiceLinkedWidgets::heading(formText("title"));
    heading->setObjectName(QStringLiteral("registrationHeading"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    column->addSpacing(24);

    m_form = new Form;
    m_form->setObjectName(QStringLiteral("registrationForm"));
    m_form->setFixedWidth(450);
    auto *fields = new QVBoxLayout(m_form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(16);

    // The helper captures locals by reference, so it must not be kept beyond the constructor. Each
    // field it builds is required, and its text sits in the passed controller.
    const auto input = [&](const QString &name,
                           Input::KeyboardType keyboard,
                           const QString &label,
                           const QString &placeholder,
                           TextEditingController *controller) {
        Input::Params params;
        params.keyboardType = keyboard;
        params.label = label;
        params.placeholder = placeholder;
        params.isRequired = true;
        params.controller = controller;
        auto *field = new Input(params);
        field->setObjectName(name);
        fields->addWidget(field);
    };
    const auto select = [&](const QString &name,
                            const QList<QMap<QString, QString>> &items,
                            const QString &label,
                            const QString &placeholder,
                            OptionalTextNotifier *holder) {
        Select::Params params;
        params.items = items;
        params.label = label;
        params.placeholder = placeholder;
        // The first value comes from the holder itself, so the role starts at the preset USER
        // while division and position start with nothing chosen.
        params.initialValue = holder->value();
        params.valueNotifier = holder;
        auto *field = new Select(params);
        field->setObjectName(name);
        fields->addWidget(field);
        return field;
    };

    input(QStringLiteral("registrationFullName"),
          Input::KeyboardType::text,
          formText("label_full_name"),
          formText("label_full_name"),
          m_vm->fullName());
    m_role = select(QStringLiteral("registrationRole"),
                    RegistrationFormVM::roles(),
                    copy(QStringLiteral("user_access_management.label_select_role")),
                    copy(QStringLiteral("user_access_management.select_role")),
                    m_vm->role());
    // Hidden until the signed-in role has been read; onVmChanged shows it for BPR_ADMIN. While it
    // stays hidden, its holder keeps USER, and that is the role sent.
    m_role->setVisible(false);
    input(QStringLiteral("registrationEmail"),
          Input::KeyboardType::emailAddress,
          formText("label_email"),
          formText("label_email"),
          m_vm->email());
    input(QStringLiteral("registrationPhone"),
          Input::KeyboardType::phone,
          formText("label_telepon"),
          formText("placeholder_telepon"),
          m_vm->phone());
    select(QStringLiteral("registrationDivision"),
           RegistrationFormVM::divisions(),
           formText("label_divisi"),
           formText("placeholder_divisi"),
           m_vm->division());
    select(QStringLiteral("registrationJobPosition"),
           RegistrationFormVM::jobPositions(),
           formText("label_jabatan"),
           formText("placeholder_jabatan"),
           m_vm->jobPosition());

    QLabel *services = ServiceLinkedWidgets::heading(formText("subtitle_layanan"), 16);
    services->setObjectName(QStringLiteral("registrationServicesHeading"));
    fields->addWidget(services);
    // Empty at first: rebuildServices fills this with one box per app, in app-list order, once the
    // list has loaded.
    m_services = new QWidget;
    m_services->setObjectName(QStringLiteral("registrationServices"));
    m_servicesLayout = new QVBoxLayout(m_services);
    m_servicesLayout->setContentsMargins(0, 0, 0, 0);
    m_servicesLayout->setSpacing(8);
    fields->addWidget(m_services);

    ButtonParams send;
    send.label = formText("button_add_user");
    send.size = ButtonSize::expanded;
    // The button keeps only a guarded pointer to the form. The press drops the task that submit
    // returns; the coroutine still runs to its end, but nobody waits for it, so submit has to
    // report its own outcome.
    QPointer<RegistrationFormScreen> self(this);
    send.onPressed = [self] {
        if (self)
            self->submit();
    };
    m_submit = new Button(send);
    m_submit->setObjectName(QStringLiteral("registrationSubmit"));
    fields->addSpacing(8);
    fields->addWidget(m_submit);

    column->addWidget(m_form, 0, Qt::AlignHCenter);
    outer->addWidget(box);
    // The stretch takes the spare height, so the white box stays at the top when the window is
    // taller than the form.
    outer->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll);

    connect(m_vm, &RegistrationFormVM::changed, this, &RegistrationFormScreen::onVmChanged);
    // Whatever was entered, complete or not, is asked about before it is left.
    connect(m_form, &Form::changed, this, &RegistrationFormScreen::reportInput);
    // Ticks are stored through toggleLayanan, so the view model's signal has to report them. A
    // reset, or a reloaded list that clears the ticks, updates the report the same way.
    connect(m_vm, &RegistrationFormVM::changed, this, &RegistrationFormScreen::reportInput);
    connect(m_vm, &RegistrationFormVM::appsLoadFailed, this, [this] {
        if (!m_vm || !m_vm->appsFailure())
            return;
        // Out of view (its read stopped while the form is covered or kept
        // for the user's return): asked again when it shows, not told over
        // another page.
        if (!isVisible() && !m_vm->appsFailure()->sessionExpired()) {
            // showEvent picks this flag up and loads again. An expired session is not put off: it
            // goes on to the panel even while the form is hidden.
            m_appsDue = true;
            return;
        }
        // The retry holds the view model through a guarded pointer, so it does nothing once the
        // form is gone. A retry that fails emits appsLoadFailed again and arrives back in this
        // handler.
        QPointer<RegistrationFormVM> vm = m_vm;
        LoadFailurePanel::offerRetry(
            this,
            *m_vm->appsFailure(),
            QStringLiteral("registrationServicesFailure"),
            AppCopy::instance().tr(QStringLiteral("load_failed.service_list")),
            [vm] {
                if (vm)
                    vm->fetchApps();
            });
    });
}

void RegistrationFormScreen::reportInput()
{
    // After a success the fields still hold their text and hasInput stays true, so m_sent has to
    // override it; otherwise leaving the finished form would be treated as losing input.
    UnsentInput::report(this, !m_sent && m_vm->hasInput());
}

GlobalLayout *RegistrationFormScreen::page()
{
    auto *screen = new RegistrationFormScreen;
    QPointer<RegistrationFormScreen> target(screen);
    // The callback empties the form through the view model and does nothing once the screen is
    // gone.
    return UserAccessWidgets::settingPage(screen, formText("title"), [target] {
        if (target)
            target->m_vm->reset();
    });
}

void RegistrationFormScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Runs a load that was put off while the form was hidden. The flag is cleared before the call
    // so that another failure out of view can set it again. fetchApps is enough here, because
    // getAppList, started by the first show, has read the bank id and token.
    if (m_appsDue && m_firstShown) {
        m_appsDue = false;
        m_vm->fetchApps();
    }
    if (m_firstShown)
        return;
    // Set at once so that later shows do not load again: getAppList puts the role back to USER and
    // a new list clears the ticks, so merely returning to the page would lose what was chosen.
    m_firstShown = true;
    QPointer<RegistrationFormScreen> self(this);
    // The zero delay lets the show event finish first; the load then starts from the event loop.
    QTimer::singleShot(0, this, [self] {
        if (self)
            self->m_vm->getAppList();
    });
}

void RegistrationFormScreen::onVmChanged()
{
    m_role->setVisible(m_vm->choosesRole());
    rebuildServices();
}

void RegistrationFormScreen::rebuildServices()
{
    const QStringList names = m_vm->getAvailableLayanan();
    bool same = names == m_builtNames;
    // The index into names stays in range because there is one box per entry of m_builtNames, and
    // the loop only runs when names equals that list. With no names and no boxes, nothing is
    // built.
    for (int i = 0; same && i < m_checkboxes.size(); ++i)
        same = m_checkboxes.at(i)->isChecked() == m_vm->isTicked(names.at(i));
    // A tick already shows on its box: only a new list or a reset builds again.
    if (same)
        return;
    // The boxes are deleted later because this can run inside a box's own onChanged. With two apps
    // named A, ticking the first box sets the tick both share; the second box no longer matches
    // it, so both are rebuilt while the first is still in its callback.
    for (CustomCheckbox *box : std::as_const(m_checkboxes))
        box->deleteLater();
    m_checkboxes.clear();
    const QStringList enabled = m_vm->getLinkedLayanan();
    QPointer<RegistrationFormVM> vm = m_vm;
    int index = 0;
    for (const QString &name : names) {
        CustomCheckbox::Params params;
        params.text = name;
        params.initialValue = m_vm->isTicked(name);
        // Apps the bank does not have enabled are still listed, but with a disabled box. The match
        // is by name, so if one of two apps named A is enabled, both boxes can be ticked.
        params.isDisabled = !enabled.contains(name);
        params.onChanged = [vm, name](bool ticked) {
            if (vm)
                vm->toggleLayanan(name, ticked);
        };
        auto *box = new CustomCheckbox(params);
        box->setObjectName(QStringLiteral("registrationService%1").arg(index++));
        m_servicesLayout->addWidget(box);
        m_checkboxes.append(box);
    }
    m_builtNames = names;
}

QCoro::Task<> RegistrationFormScreen::submit()
{
    // A registered user is never registered twice from the same form.
    if (m_sent || !m_form->validate())
        co_return;
    QPointer<RegistrationFormScreen> self(this);
    // The window is taken before the wait, since this page can no longer be asked for it once it
    // has been destroyed.
    QPointer<QWidget> window = this->window();
    FullScreenLoading::show(this);
    const QPointer<QWidget> context = this;
    const RegisterUserResponse response = co_await m_vm->submitRegisterUser(context);
    // The loading layer is removed before the check for the page itself; returning first would
    // leave the window covered after the page had been closed.
    if (window)
        FullScreenLoading::hide(window);
    if (!self)
        co_return;
    if (response.success) {
        // The user exists now: the form is finished.
        m_sent = true;
        // Settled before the popup opens, since its OK button leaves the page.
        UnsentInput::settle();
    }
    // A status of 422 without a reason, for example, gets this toast; showResponse then matches
    // none of its branches and opens no popup.
    if (response.silent)
        ToastHelper::show(this, formText("failed"));
    showResponse(response, m_vm->email()->text());
}

void RegistrationFormScreen::showResponse(const RegisterUserResponse &response,
                                          const QString &email)
{
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    QLabel *heading = nullptr;
    QLabel *text = nullptr;
    // The branches are tried in order, the code before the refusal text. Codes are compared by
    // prefix because a success carries the reply's own responseCode, so a longer code that begins
    // with 200 matches too.
    if (response.code.startsWith(QLatin1String("200"))) {
        heading = UserAccessWidgets::popupHeading(formText("success_popup_title"));
        text = UserAccessWidgets::runs({{formText("success_popup_subtitle"), false}, {email, true}},
                                       QStringLiteral("registrationPopupText"));
    } else if (response.code.startsWith(QLatin1String("409"))) {
        heading = UserAccessWidgets::popupHeading(formText("failed_popup_title"));
        text = UserAccessWidgets::runs(
            {{formText("failed_popup_subtitle_duplicate_email_part_one"), false},
             {email, true},
             {formText("failed_popup_subtitle_duplicate_email_part_two"), false}},
            QStringLiteral("registrationPopupText"));
    } else if (!response.refusal.isEmpty()) {
        // Reached for other codes that came with a reason, such as 422 with a text; that reason is
        // the whole message.
        heading = UserAccessWidgets::popupHeading(formText("failed_popup_title"));
        text = UserAccessWidgets::runs({{response.refusal, false}},
                                       QStringLiteral("registrationPopupText"));
    } else {
        // Nothing is added here for failures already told by the toast in submit or by the
        // response handler's own popup.
        return;
    }
    // The button has to exist before the card that contains it, yet its callback must close that
    // card. The shared holder bridges this: it is empty when the callback copies it and is filled
    // once the card is built. Its QPointer turns null when the card is destroyed, and the press
    // then does nothing.
    auto holder = std::make_shared<QPointer<QWidget>>();
    // Copied for the callback, because response is a reference to a local of submit and is gone by
    // the time OK is pressed.
    const bool success = response.success;
    Button *ok = UserAccessWidgets::dialogButton(QStringLiteral("OK"),
                                                 ButtonType::primary,
                                                 QStringLiteral("registrationPopupOk"),
                                                 [holder, success] {
                                                     if (!*holder)
                                                         return;
                                                     ModalLayer::closeDialogOf(*holder);
                                                     if (success)
                                                         leaveFinishedForm();
                                                 });
    // The view model leaves refusal empty for a 409, which is how that case gets the duplicate
    // name.
    const QString name = success                      ? QStringLiteral("registrationSuccessPopup")
                         : response.refusal.isEmpty() ? QStringLiteral("registrationDuplicatePopup")
                                                      : QStringLiteral("registrationRefusalPopup");
    TinputContainer *card = UserAccessWidgets::resultCard(name, heading, text, {ok});
    *holder = card;
    ModalOptions options;
    options.outcome = true;
    layer->showDialog(card, options);
}
