#pragma once

#include <QPointer>
#include <QWidget>

class Button;
class Form;
class Input;
class InputPassword;
class LoginVM;
class QLabel;
class QVBoxLayout;
class SignInFormFrame;
class SignInLink;
class SignInPicture;
class TLinkedText;

/*
 * The sign-in half of the login page: logo, header, the e-mail and password
 * form with the forgot-password link, the sign-in button, the message under
 * it, the help line and the client's version at the bottom. It shows what
 * its LoginVM holds and rebuilds after every change of it; sizes follow the
 * window (SignInScale).
 *
 * While the backend refuses this client's version, every rebuild puts the
 * app-not-accessible popup up again once the frame is drawn, unless it is
 * still open.
 */
class LoginMain : public QWidget
{
    Q_OBJECT

public:
    explicit LoginMain(LoginVM *vm, QWidget *parent = nullptr);

    // Takes the sizes for the window's current size.
    void applyWindowSize(const QSizeF &window);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void press();
    void showHelp();
    void scheduleAppNotAccessible();
    void rebuildErrorLine();

    LoginVM *m_vm;
    SignInFormFrame *m_frame;
    SignInPicture *m_logo;
    QLabel *m_header;
    Form *m_form;
    QVBoxLayout *m_formColumn;
    Input *m_email;
    InputPassword *m_password;
    SignInLink *m_forgot;
    Button *m_button;
    QPointer<TLinkedText> m_error;
    QLabel *m_needHelp;
    SignInLink *m_callOurTeam;
    QLabel *m_version;
    QString m_shownError;
    double m_bodyFontSize = 16;
    bool m_popupScheduled = false;
    bool m_popupOpen = false;
    bool m_focused = false;
};
