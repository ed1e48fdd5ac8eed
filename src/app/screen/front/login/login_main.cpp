/*
 * Builds the sign-in form and mirrors a LoginVM in it. The constructor creates the widgets, binds
 * the two fields to the view model's controllers and connects changed() to rebuild(), which
 * refreshes the button, version text and error line and may schedule the popup for a refused
 * client. Submitting runs from the button or Enter through press() to the view model, whose
 * changes come back through rebuild(). applyWindowSize() sets fonts and gaps separately, and finds
 * the spacers by their position in the layouts.
 */
#include "login_main.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"
#include "app/components/shared/input/input_decoration.h"
#include "app/components/shared/input/input_password.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/popup_bantuan_cs.h"
#include "app/components/shared/popup/t_popup.h"
#include "app/components/shared/sign_in/sign_in_scale.h"
#include "app/components/shared/sign_in/sign_in_widgets.h"
#include "app/screen/front/login/login_vm.h"
#include "app/widgets/button.h"
#include "app/widgets/field_icon_button.h"
#include "app/widgets/tlinked_text.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroTask>

namespace {

const QColor kHeaderInk(AppColors::darkText);
const QColor kLinkInk(AppColors::linkBlue);
const QColor kErrorLinkInk(AppColors::themePrimary);
const QColor kVersionInk(AppColors::grey500);

// Adds the section prefix, so form_header is looked up as login_screen.form_header.
QString translated(const QString &name)
{
    return AppCopy::instance().tr(QStringLiteral("login_screen.") + name);
}

TextStyle linkStyle(double size)
{
    TextStyle style{FontFamily::poppins, size, 500, kLinkInk};
    style.underline = true;
    return style;
}

} // namespace

// The view model is used right away and kept as a raw pointer, so it must not be null and must
// outlive this widget's use of it. Members are initialised in the order the class declares them:
// m_form has to stay declared before m_formColumn, which is installed on it.
LoginMain::LoginMain(LoginVM *vm, QWidget *parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_frame(new SignInFormFrame(this))
    , m_logo(new SignInPicture(QStringLiteral("assets/images/logo_talvyn_connect_new.svg")))
    , m_header(new QLabel(translated(QStringLiteral("form_header"))))
    , m_form(new Form)
    , m_formColumn(new QVBoxLayout(m_form))
    , m_needHelp(new QLabel(translated(QStringLiteral("need_help"))))
    , m_version(new QLabel)
{
    setObjectName(QStringLiteral("loginMain"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    m_logo->setObjectName(QStringLiteral("loginLogo"));
    m_header->setObjectName(QStringLiteral("loginHeader"));
    m_header->setAlignment(Qt::AlignCenter);
    m_header->setWordWrap(true);

    Input::Params email;
    email.keyboardType = Input::KeyboardType::emailAddress;
    email.placeholder = translated(QStringLiteral("email_field"));
    email.label = email.placeholder;
    email.prefixIcon = AppIcon::fromAsset(QStringLiteral("assets/icons/mail_outlined.svg"));
    email.isRequired = true;
    email.controller = m_vm->emailController();
    m_email = new Input(std::move(email));
    m_email->setObjectName(QStringLiteral("loginEmailInput"));
    m_email->lineEdit()->setObjectName(QStringLiteral("loginEmailField"));

    InputPassword::Params password;
    password.placeholder = translated(QStringLiteral("password_field"));
    password.label = password.placeholder;
    password.prefixIcon = AppIcon::fromAsset(QStringLiteral("assets/icons/lock_outlined.svg"));
    password.isRequired = true;
    password.controller = m_vm->passwordController();
    m_password = new InputPassword(std::move(password));
    m_password->setObjectName(QStringLiteral("loginPasswordInput"));
    m_password->lineEdit()->setObjectName(QStringLiteral("loginPasswordField"));
    m_password->toggleButton()->setObjectName(QStringLiteral("loginPasswordToggle"));

    m_forgot = new SignInLink(translated(QStringLiteral("forget_password")), linkStyle(16));
    m_forgot->setObjectName(QStringLiteral("loginForgotPasswordLink"));
    connect(m_forgot, &SignInLink::clicked, this, [] {
        AppNavigator::instance().clearAndPush(ForgotPasswordRoute());
    });

    ButtonParams button;
    button.label = translated(QStringLiteral("login_button"));
    button.size = ButtonSize::medium;
    button.fontWeight = 400;
    button.mainAxisSize = MainAxisSize::max;
    button.onPressed = [this] { press(); };
    m_button = new Button(std::move(button));
    m_button->setObjectName(QStringLiteral("loginButton"));

    m_formColumn->setSpacing(0);
    // The order of these items matters: e-mail is item 0, and the gaps are items 1, 3 and 5.
    // applyWindowSize() reaches the gaps by those numbers, so a row inserted here means changing
    // the indexes there.
    m_formColumn->addWidget(m_email);
    m_formColumn->addSpacing(16);
    m_formColumn->addWidget(m_password);
    m_formColumn->addSpacing(16);
    m_formColumn->addWidget(m_forgot, 0, Qt::AlignRight);
    m_formColumn->addSpacing(32);
    m_formColumn->addWidget(m_button);

    m_callOurTeam = new SignInLink(translated(QStringLiteral("call_our_team")), linkStyle(16));
    m_callOurTeam->setObjectName(QStringLiteral("loginCallOurTeamLink"));
    connect(m_callOurTeam, &SignInLink::clicked, this, &LoginMain::showHelp);
    m_needHelp->setObjectName(QStringLiteral("loginNeedHelp"));
    m_needHelp->setWordWrap(true);
    auto *help = new QWidget;
    auto *helpRow = new QHBoxLayout(help);
    helpRow->setContentsMargins(0, 0, 0, 0);
    helpRow->setSpacing(qRound(AppSpacer::instance().xs()));
    helpRow->addStretch(1);
    helpRow->addWidget(m_needHelp);
    helpRow->addWidget(m_callOurTeam);
    helpRow->addStretch(1);

    QVBoxLayout *column = m_frame->column();
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    column->addSpacing(40);
    column->addWidget(m_header);
    column->addSpacing(32);
    column->addWidget(m_form);
    column->addSpacing(24);
    column->addWidget(help);

    m_version->setObjectName(QStringLiteral("loginVersionText"));
    m_version->setAlignment(Qt::AlignCenter);
    m_frame->setFooter(m_version);

    // Enter submits from either field, as the button would.
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, this, &LoginMain::press);
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, this, &LoginMain::press);
    setTabOrder(m_email->lineEdit(), m_password->lineEdit());

    // Connected after all the widgets exist, because rebuild() uses the button, the version label
    // and the form column, and loading the version may change the view model.
    connect(m_vm, &LoginVM::changed, this, &LoginMain::rebuild);
    m_vm->loadAppVersion();
    rebuild();
}

void LoginMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The e-mail field takes the focus on the first show only; when the page is hidden and shown
    // again, the user's place is left alone.
    if (!m_focused) {
        m_focused = true;
        m_email->lineEdit()->setFocus(Qt::OtherFocusReason);
    }
}

void LoginMain::applyWindowSize(const QSizeF &window)
{
    const SignInScale s = SignInScale::forWindow(window);
    m_logo->setBoxSize({s.logoWidth(), s.logoHeight()});
    TextStyle{FontFamily::poppins, s.headerFontSize(), 500, kHeaderInk}.applyTo(m_header);

    // The column: logo, gap, header, gap, form, gap, help line.
    QVBoxLayout *column = m_frame->column();
    // spacerItem() returns null for an item that is not a spacer, so these indexes must match the
    // order in the constructor. The base values 40, 32 and 24 repeat the ones used there.
    column->itemAt(1)->spacerItem()->changeSize(0, qRound(s.adaptive(40)));
    column->itemAt(3)->spacerItem()->changeSize(0, qRound(s.adaptive(32)));
    column->itemAt(5)->spacerItem()->changeSize(0, qRound(s.adaptive(24)));
    // Resizing a spacer does not refresh the layout's cached sizes; this does.
    column->invalidate();

    // The form: e-mail, gap, password, gap, link, gap, button, error line.
    const int inset = qRound(s.responsive(10));
    m_formColumn->setContentsMargins(inset, inset, inset, inset);
    m_formColumn->itemAt(1)->spacerItem()->changeSize(0, qRound(s.responsive(16)));
    m_formColumn->itemAt(3)->spacerItem()->changeSize(0, qRound(s.responsive(16)));
    m_formColumn->itemAt(5)->spacerItem()->changeSize(0, qRound(s.responsive(32)));
    m_formColumn->invalidate();
    // The column around the form keeps the form's height for the same width
    // until the form says that it changed.
    m_form->updateGeometry();

    // Kept in a member because the error line is created later, in rebuildErrorLine(), where no
    // window size is at hand.
    m_bodyFontSize = s.bodyFontSize();
    m_forgot->setStyle(linkStyle(m_bodyFontSize));
    m_callOurTeam->setStyle(linkStyle(m_bodyFontSize));
    TextStyle{FontFamily::poppins, m_bodyFontSize, 400, kHeaderInk}.applyTo(m_needHelp);
    TextStyle{FontFamily::poppins, s.versionFontSize(), 400, kVersionInk}.applyTo(m_version);
    m_frame->setFooterBottomGap(qRound(s.responsive(24)));

    m_shownError.clear(); // the error line takes the new size
    rebuild();
}

void LoginMain::rebuild()
{
    const bool loading = m_vm->isLoading();
    // Needs both fields filled; the loading state is set separately, so press() has to check both.
    m_button->setIsDisabled(!m_vm->hasBothFields());
    m_button->setIsLoading(loading);
    // Until the view model has a version, the label shows just the word Version and a space.
    m_version->setText(QStringLiteral("Version ") + m_vm->appVersion().value_or(QString()));
    m_frame->relayout(); // the footer's width follows its text
    rebuildErrorLine();
    scheduleAppNotAccessible();
}

// Replaces the error widget when the message changes. An unchanged message keeps its widget, so
// the frequent rebuilds do not recreate it. applyWindowSize() empties m_shownError to force a new
// one: a message still showing then differs from the empty string and is built again with the
// current font size.
void LoginMain::rebuildErrorLine()
{
    const QString error = m_vm->errorCode();
    if (m_error && error == m_shownError)
        return;
    // m_error is a QPointer, so it turns null by itself after the delete, and deleting null does
    // nothing when there was no message. The deleted widget also leaves the layout.
    delete m_error;
    m_shownError = error;
    if (error.isEmpty())
        return;
    const TextStyle style{FontFamily::poppins, m_bodyFontSize, 400, InputColors::error};
    TextStyle link{FontFamily::poppins, m_bodyFontSize, 400, kErrorLinkInk};
    link.underline = true;
    m_error = new TLinkedText(error, style, link);
    m_error->setObjectName(QStringLiteral("loginErrorText"));
    m_error->setContentsMargins(0, 8, 0, 0);
    // Added at the end, as item 7, so the spacers at 1, 3 and 5 keep their positions.
    m_formColumn->addWidget(m_error);
}

void LoginMain::press()
{
    // Enter reaches this method without the button, so an incomplete form or a running login is
    // turned away here, before validate() is run.
    if (!m_vm->hasBothFields() || m_vm->isLoading())
        return;
    if (!m_form->validate())
        return;
    m_vm->submitLogin();
}

void LoginMain::showHelp()
{
    // Without a modal layer to show the dialog on, the link does nothing.
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;
    ModalOptions options;
    options.barrierDismissible = false;
    layer->showDialog(new PopupBantuanCS, options); // not awaited: the popup closes itself
}

// Puts up at most one popup at a time. m_popupScheduled covers the time until the timer fires and
// m_popupOpen the time from then until the popup is finished. Three changes in a row before the
// event loop runs therefore lead to a single popup.
void LoginMain::scheduleAppNotAccessible()
{
    if (m_vm->appIsAccessible() || m_popupScheduled || m_popupOpen)
        return;
    m_popupScheduled = true;
    // After the frame, as long as this page is still up.
    QTimer::singleShot(0, this, [this] {
        // Reset before the checks, so that if this attempt ends early, a later rebuild can
        // schedule another.
        m_popupScheduled = false;
        // A page that is hidden by now shows no popup; nothing is retried until the next rebuild.
        if (m_popupOpen || !isVisible())
            return;
        m_popupOpen = true;
        // The page is passed as a parameter and not captured: the lambda object is gone once this
        // statement ends, while parameters are kept in the coroutine's frame. The QPointer turns
        // null if the page is destroyed while the popup is open, so the flag is written only on a
        // living page.
        [](QPointer<LoginMain> self) -> QCoro::Task<> {
            co_await TPopup::instance().appNotAccessible(self);
            if (self)
                self->m_popupOpen = false;
        }(this);
    });
}
