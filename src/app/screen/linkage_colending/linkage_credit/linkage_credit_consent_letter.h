#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

class Button;
class CustomCheckbox;
class LinkageCreditVm;
class TscrollViewDialog;

/*
 * The consent letter that ends the linkage credit application: the letter,
 * the declaration to tick, back, and the send that submits the wizard's form.
 *
 * Send is enabled only while the declaration is ticked. While a send runs the
 * declaration is locked, so an application the partner bank accepts is always
 * confirmed: the letter closes and the confirmation leads to the linkage
 * landing. A failure or a refusal leaves the letter open and ticked under one
 * error popup, so the user can send again. The letter may be closed while a
 * send runs; the request goes on, and an acceptance is still confirmed over
 * the window.
 */
class LinkageCreditConsentLetter : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kServiceName = QStringLiteral("Kredit Linkage");

    explicit LinkageCreditConsentLetter(LinkageCreditVm *vm, QWidget *parent = nullptr);

    // Shows the letter on the modal layer of `context`'s window; a tap
    // outside closes it. Nothing when the window has no layer.
    static LinkageCreditConsentLetter *open(QWidget *context, LinkageCreditVm *vm);

    bool isSendDisabled() const { return m_sendDisabled; }
    bool isSending() const { return m_sending; }
    CustomCheckbox *declaration() const { return m_declaration; }
    Button *sendButton() const { return m_send; }
    Button *backButton() const { return m_back; }
    TscrollViewDialog *dialog() const { return m_dialog; }

    // The letter's own texts, under "linkage_credit.consent_letter.".
    static QString translation(const QString &key);

private:
    void declarationChanged(bool ticked);
    void sendPressed();
    QCoro::Task<> send();
    void rebuild();

    QPointer<LinkageCreditVm> m_vm;
    bool m_sendDisabled = true;
    bool m_sending = false;
    TscrollViewDialog *m_dialog = nullptr;
    CustomCheckbox *m_declaration = nullptr;
    Button *m_back = nullptr;
    Button *m_send = nullptr;
};
