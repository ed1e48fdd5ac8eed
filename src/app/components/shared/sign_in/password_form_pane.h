#pragma once

#include "app/components/shared/sign_in/sign_in_scale.h"
#include "app/widgets/text_style.h"

#include <QList>
#include <QWidget>

#include <utility>

class Form;
class QBoxLayout;
class QLabel;
class QSpacerItem;
class QVBoxLayout;
class SignInFormFrame;
class SignInLink;
class SignInPicture;

/*
 * The form half of the forgot-password and reset-password pages: logo,
 * title, the page's form, and the line back to the login page, in the
 * sign-in frame. The page fills the form (formColumn) and its gaps
 * (addGap); the pane sizes everything from the window (responsive spacing
 * of SignInScale) and shows the message under the form in red.
 */
class PasswordFormPane : public QWidget
{
    Q_OBJECT

public:
    // Object names of the pane's own controls start with namePrefix.
    PasswordFormPane(const QString &namePrefix, const QString &titleKey, QWidget *parent = nullptr);

    Form *form() const { return m_form; }
    QVBoxLayout *formColumn() const { return m_formColumn; }
    // A gap of the responsive spacing of base at the end of the form.
    void addGap(double base);
    // Puts the message under the form (none when empty).
    void setErrorText(const QString &text);
    QLabel *errorLabel() const { return m_error; }

    // Takes the sizes for the window's current size.
    void applyWindowSize(const QSizeF &window);
    const SignInScale &scale() const { return m_scale; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitBackLine();

    SignInScale m_scale;
    SignInFormFrame *m_frame;
    SignInPicture *m_logo;
    QLabel *m_title;
    Form *m_form;
    QVBoxLayout *m_formColumn;
    QLabel *m_error;
    QLabel *m_backText;
    SignInLink *m_backLink;
    QBoxLayout *m_backRow = nullptr;
    QList<std::pair<QSpacerItem *, double>> m_gaps;
};

// The link style of the sign-in pages (weight 500, underlined) in a colour.
TextStyle passwordPaneLinkStyle(double size, const QColor &color);
