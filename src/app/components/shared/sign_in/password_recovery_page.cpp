#include "password_recovery_page.h"

#include "app/components/shared/sign_in/login_copywriting.h"
#include "app/components/shared/sign_in/password_form_pane.h"
#include "app/components/shared/sign_in/sign_in_page.h"
#include "app/widgets/button.h"
#include "style_kit/system/localization/app_copy.h"

PasswordRecoveryPage::PasswordRecoveryPage(const QString &namePrefix,
                                           const QString &titleKey,
                                           QWidget *parent)
    : QWidget(parent)
    , m_copy(new LoginCopywriting)
    , m_pane(new PasswordFormPane(namePrefix, titleKey))
{
    SignInPage::layOutHalves(this, m_copy, m_pane);
}

void PasswordRecoveryPage::ensureBuilt()
{
    if (!m_built)
        m_built = buildForm();
}

Button *PasswordRecoveryPage::submitButton(const QString &objectName,
                                           std::function<void()> onPressed)
{
    ButtonParams params;
    params.label = AppCopy::instance().tr(QStringLiteral("submit"));
    params.fontWeight = 400;
    params.mainAxisSize = MainAxisSize::max;
    params.onPressed = std::move(onPressed);
    auto *button = new Button(std::move(params));
    button->setObjectName(objectName);
    return button;
}

void PasswordRecoveryPage::setVisible(bool visible)
{
    // Built before the page turns visible, the fields show with it. Added to
    // an already visible page they would show one event-loop turn later, and
    // keys typed in between (a Tab from the focused first field) would pass
    // them by.
    if (visible)
        ensureBuilt();
    QWidget::setVisible(visible);
}

void PasswordRecoveryPage::showEvent(QShowEvent *event)
{
    ensureBuilt();
    QWidget::showEvent(event);
    applyWindowSize();
}

void PasswordRecoveryPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyWindowSize();
}

void PasswordRecoveryPage::applyWindowSize()
{
    const QSizeF window = SignInPage::windowSize(this);
    m_copy->applyWindowSize(window);
    m_pane->applyWindowSize(window);
    windowSizeApplied();
}
