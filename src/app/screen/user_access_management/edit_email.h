#pragma once

#include "app/screen/user_access_management/uam_repository.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class Button;
class Form;
class TextEditingController;

// What a send gave the dialog: the texts are already translated.
struct EditEmailResponse
{
    bool success = false;
    QString title;
    QString message;
};

// The e-mail field and the send of the e-mail dialog; lives as long as it.
class EditEmailVm : public QObject
{
    Q_OBJECT

public:
    explicit EditEmailVm(QObject *parent = nullptr);

    TextEditingController *email() const { return m_email; }
    QCoro::Task<EditEmailResponse> submit(QPointer<QWidget> context, QString userId);
    // The outcome of the change as the dialog tells it.
    static EditEmailResponse responseFor(const ApiResponse<CmsUserVerifyEditEmailResponse> &result,
                                         const QString &email);

Q_SIGNALS:
    void changed();

private:
    TextEditingController *m_email;
    UamRepository m_repository;
};

/*
 * The dialog that changes a user's sign-in e-mail: the current address in a
 * locked field, a pencil to edit it, send enabled once the text differs.
 * After a success it closes; after a failure it stays with the text. Either
 * way a popup tells the outcome and its OK reloads the list.
 */
class EditEmail : public QWidget
{
    Q_OBJECT

public:
    EditEmail(QString userId,
              QString currentEmail,
              std::function<void()> onRefresh,
              QWidget *parent = nullptr);

    EditEmailVm *vm() const { return m_vm; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void updateSend();
    QCoro::Task<> send();

    QString m_userId;
    QString m_currentEmail;
    std::function<void()> m_onRefresh;
    EditEmailVm *m_vm;
    Form *m_form;
    Button *m_send;
    bool m_firstShown = false;
};
