#pragma once

#include "system/state/app_providers.h"

#include <QWidget>

#include <functional>

class Button;
class LoginCopywriting;
class PasswordFormPane;

/*
 * What the forgot-password and reset-password pages share: the marketing
 * pane and the form pane in two halves, sized from the window and following
 * its resizes, and a form that is built once the page's app-wide view model
 * is known (given, or found through the root view when the page first shows).
 */
class PasswordRecoveryPage : public QWidget
{
    Q_OBJECT

protected:
    PasswordRecoveryPage(const QString &namePrefix, const QString &titleKey, QWidget *parent);

    PasswordFormPane *pane() const { return m_pane; }
    // Builds the form; false while the view model is not known yet.
    virtual bool buildForm() = 0;
    // After the panes took the window's sizes.
    virtual void windowSizeApplied() {}
    // Builds the form unless it is built (or cannot be yet).
    void ensureBuilt();
    bool isBuilt() const { return m_built; }

    // The root view's app-wide object of type T, or nullptr outside a root view.
    template<typename T>
    T *appWide() const
    {
        AppProviders *providers = AppProviders::of(this);
        return providers ? providers->get<T>() : nullptr;
    }

    // The form's button "submit", full width.
    static Button *submitButton(const QString &objectName, std::function<void()> onPressed);

    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

public:
    void setVisible(bool visible) override;

private:
    void applyWindowSize();

    LoginCopywriting *m_copy;
    PasswordFormPane *m_pane;
    bool m_built = false;
};
