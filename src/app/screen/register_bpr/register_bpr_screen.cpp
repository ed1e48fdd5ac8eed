/*
 * Builds a form from a table of field definitions and leads a valid one through two document
 * dialogs to the login page. An edit in a field runs checkFormValidity(), which asks all the
 * fields again and hands the result to rebuild() through m_formValid; the button's look and its
 * press handler both depend on that flag. The dialogs are steps of one chain: showTnc() and
 * showPrivacyPolicy() pass their yes and no actions to showDocumentDialog(), and the last yes ends
 * in showSnackBarSuccess().
 */
#include "register_bpr_screen.h"

#include "app/components/shared/consent_letter/html_document_view.h"
#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/tform_input_text_field.h"
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/components/shared/popup/tscroll_view_dialog.h"
#include "app/widgets/tbutton_text.h"
#include "app/widgets/tinput_container.h"
#include "app/widgets/tspace_with_dash_divider.h"
#include "app/widgets/ttext_heading.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <limits>

namespace {

const QColor kEnabledButton(AppColors::themePrimary);
const QColor kNoButton(AppColors::blueGrey);
const QColor kDivider(AppColors::paleSteel);
const QColor kDisabledLabel(AppColors::slateGrey);
constexpr int kCardPadding = 100;
constexpr int kDialogInsets = 50;

QString copy(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

TbuttonText *dialogButton(const QString &label,
                          const QColor &color,
                          std::function<void()> onPressed,
                          const QString &name)
{
    auto *button = new TbuttonText(label, std::move(onPressed), color);
    button->setObjectName(name);
    // The look is read, changed and set back as a whole, so the colour given to the constructor is
    // kept and just the size differs.
    ButtonLook look = button->look();
    look.width = 150;
    look.height = 50;
    button->setLook(look);
    return button;
}

} // namespace

// The divider width is taken once, as half the width AppQuery reports at this moment; a later
// change of the window does not alter m_dividerWidth.
RegisterBprScreen::RegisterBprScreen(QWidget *topBar, QWidget *parent)
    : InformationPage(topBar, false, parent)
    , m_dividerWidth(AppQuery::instance().width() / 2)
{
    setObjectName(QStringLiteral("registerBprScreen"));

    struct FieldDefinition
    {
        const char *labelKey;
        const char *name;
        std::optional<QString> (PersonalDataValidator::*rule)(const QString &) const;
        bool password;
    };
    // The rows must stand in the order of the Field enum, because controller() and field() use its
    // value as the list index: email is 3 and finds the fourth row. A row put in the wrong place
    // would hand callers another field without any error.
    const FieldDefinition definitions[kFieldCount] = {
        {"register_certificate_number_label",
         "registerCertificateNumberField",
         &PersonalDataValidator::validateNotEmpty,
         false},
        {"register_npwp_number_label",
         "registerNpwpNumberField",
         &PersonalDataValidator::validateNumberPattern,
         false},
        {"register_company_name_label",
         "registerCompanyNameField",
         &PersonalDataValidator::validateNotEmpty,
         false},
        {"register_email_label",
         "registerEmailField",
         &PersonalDataValidator::validateEmailPattern,
         false},
        {"register_password_label",
         "registerPasswordField",
         &PersonalDataValidator::validatePasswordPattern,
         true},
        {"register_director_phone_number_label",
         "registerDirectorPhoneNumberField",
         &PersonalDataValidator::validateNumberPattern,
         false},
    };

    QList<QWidget *> cardChildren;
    for (const FieldDefinition &def : definitions) {
        // The page is the controller's parent, so the controller lives as long as the page and the
        // pointers in m_controllers stay good for that time.
        auto *controller = new TextEditingController(QString(), this);
        m_controllers.append(controller);
        TformInputTextField::Params params;
        params.label = copy(def.labelKey);
        params.controller = controller;
        // The member pointer is copied into the closure because the definitions table is local to
        // this constructor and is gone by the time the field validates.
        params.validator = [this, rule = def.rule](const QString &text) {
            return (m_validator.*rule)(text);
        };
        params.onChanged = [this](const QString &) { checkFormValidity(); };
        TformInputTextField *field = def.password
                                         ? new TformPasswordInputTextField(std::move(params))
                                         : new TformInputTextField(std::move(params));
        field->setObjectName(QLatin1String(def.name));
        m_fields.append(field);
        cardChildren << field << new TspaceWithDashDivider(m_dividerWidth, 1, kDivider, true);
    }

    // The handler looks at m_formValid itself, so the dialogs stay shut for an invalid form even
    // if a press arrives by some way other than the enabled button.
    m_register = new TbuttonText(
        copy("register_button_label"),
        [this] {
            if (m_formValid)
                showTnc();
        },
        kEnabledButton);
    m_register->setObjectName(QStringLiteral("registerBprButton"));
    cardChildren << m_register;

    const AppSpacer &spacer = AppSpacer::instance();
    body()->setContentsMargins(16, 16, 16, 16);
    body()->addItem(spacer.vHmd());
    auto *heading = new TtextHeading(copy("register_heading"), 24, 600);
    heading->setObjectName(QStringLiteral("registerBprHeading"));
    heading->setWordWrap(true);
    body()->addWidget(heading);
    body()->addItem(spacer.vHmd());
    auto *card =
        new TinputContainer(copy("register_title"),
                            std::numeric_limits<double>::infinity(),
                            std::nullopt,
                            cardChildren,
                            QMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding));
    card->setObjectName(QStringLiteral("registerBprCard"));
    // Tab goes from field to field, and each one scrolls into view as it is
    // reached: neither the page nor the card takes a stop of its own.
    scrollArea()->setFocusPolicy(Qt::NoFocus);
    card->scrollArea()->setFocusPolicy(Qt::NoFocus);
    body()->addWidget(card);
    body()->addItem(spacer.vHmd());
    // m_formValid is still false here, so the button starts out disabled, although it was
    // constructed in the enabled colour.
    rebuild();
}

RegisterBprScreen::~RegisterBprScreen() = default;

// Stops at the first field that has a message. The result is true when none of them has one, so a
// single empty field is enough to hold the form back.
bool RegisterBprScreen::checkAllFields() const
{
    for (const TformInputTextField *field : m_fields) {
        if (field->validationMessage())
            return false;
    }
    return true;
}

// Looks at the whole form and not just at the edited field: with five fields right, correcting the
// sixth enables the button, and spoiling one of them later disables it again.
void RegisterBprScreen::checkFormValidity()
{
    m_formValid = checkAllFields();
    rebuild();
}

// Brings the button in line with m_formValid. It changes nothing else, so it can be called at any
// time once m_register exists.
void RegisterBprScreen::rebuild()
{
    ButtonLook look = m_register->look();
    look.background = m_formValid ? kEnabledButton : QColor(Qt::white);
    // White on white would hide the disabled button: its label and rim go grey.
    look.foreground = m_formValid ? QColor(Qt::white) : kDisabledLabel;
    look.border = m_formValid ? std::nullopt : std::optional<QColor>(kDivider);
    look.enabled = m_formValid;
    m_register->setLook(look);
    m_register->setEnabled(m_formValid);
}

// Closes from the top down. topDialog() is asked again on each pass, so the loop relies on
// closeDialog() taking the dialog off the layer before it returns. Without a layer there is
// nothing to close and the call does nothing.
void RegisterBprScreen::closeDialogs()
{
    ModalLayer *layer = ModalLayer::of(this);
    while (layer && layer->topDialog())
        layer->closeDialog(layer->topDialog());
}

// Shows one step of the chain: a translated HTML text with a yes and a no button below it. The
// name is the stem of the object names, so "registerTermsDialog" gives "registerTermsDialogYes"
// for its yes button. When the page has no modal layer, neither callback is kept and no dialog
// appears.
void RegisterBprScreen::showDocumentDialog(const QString &contentKey,
                                           const QString &name,
                                           std::function<void()> onYes,
                                           std::function<void()> onNo)
{
    // Going on to the next document or back to the last one replaces the open dialog, so the two
    // do not pile up however often the user goes to and fro.
    closeDialogs();
    ModalLayer *layer = ModalLayer::of(this);
    if (!layer)
        return;

    const double width = AppQuery::instance().screenWidthThird();
    auto *column = new QWidget;
    column->setObjectName(name + QStringLiteral("Content"));
    // The insets come off both sides: a width of 480 leaves 480 - 2 * 50 = 380. Under 100 the
    // result would be negative, so it is held at 0.
    column->setFixedWidth(qMax(0, qRound(width) - 2 * kDialogInsets));
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *document = new HtmlDocumentView;
    document->setObjectName(name + QStringLiteral("Document"));
    document->showDocument(AppCopy::instance().tr(contentKey));
    layout->addWidget(document);
    layout->addItem(AppSpacer::instance().vHsmd());
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(50);
    buttons->addStretch(1);
    buttons->addWidget(
        dialogButton(copy("yes"), kEnabledButton, std::move(onYes), name + QStringLiteral("Yes")));
    buttons->addWidget(
        dialogButton(copy("no"), kNoButton, std::move(onNo), name + QStringLiteral("No")));
    buttons->addStretch(1);
    layout->addLayout(buttons);

    TscrollViewDialog::Params params;
    params.children = {column};
    auto *dialog = new TscrollViewDialog(params);
    dialog->setObjectName(name);
    // QScrollArea::setWidget turns the body's background fill back on; the
    // card's white should show through.
    if (QWidget *bodyContent = dialog->scrollArea()->widget())
        bodyContent->setAutoFillBackground(false);
    layer->showDialog(dialog);
}

// The dialogs sit on the window, above the page: their buttons act only while
// the page is still there.
void RegisterBprScreen::showTnc()
{
    const QPointer<RegisterBprScreen> self(this);
    showDocumentDialog(
        QStringLiteral("terms_and_conditions_content"),
        QStringLiteral("registerTermsDialog"),
        [self] {
            if (self)
                self->showPrivacyPolicy();
        },
        [self] {
            if (self)
                self->closeDialogs();
        });
}

// Declining here leads back to the terms and does not end the chain; declining the terms is what
// closes it.
void RegisterBprScreen::showPrivacyPolicy()
{
    const QPointer<RegisterBprScreen> self(this);
    showDocumentDialog(
        QStringLiteral("privacy_policy_content"),
        QStringLiteral("registerPrivacyDialog"),
        [self] {
            if (self)
                self->showSnackBarSuccess();
        },
        [self] {
            if (self)
                self->showTnc();
        });
}

void RegisterBprScreen::showSnackBarSuccess()
{
    // The messenger and the modal layer are both looked up through this page, so the snackbar and
    // closeDialogs() have to come before clearAndPush() takes the page away.
    if (SnackBarMessenger *messenger = SnackBarMessenger::of(this))
        messenger->showSnackBar(tSuccessSnackBar(copy("success_snackbar_text")));
    // The login page replaces every page; the open dialog goes with this page.
    closeDialogs();
    AppNavigator::instance().clearAndPush(LoginRoute());
}
