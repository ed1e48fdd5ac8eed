#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>

/*
 * The question before a KTP check is sent: back, or send. The send action
 * closes the popup itself (it may first put a veil over the page).
 */
class PopupAjukanVerifikasi : public QWidget
{
    Q_OBJECT

public:
    // What tells the KTP and NPWP questions apart; texts are shown as given.
    struct Look
    {
        QString objectPrefix; // "ktpSubmitPopup": the popup, then +"Back", +"Confirm", +"Card"
        QString title;
        QString description;
        QString back;
        QString confirm;
        int headingGap = 24; // between the badge and the heading
        int buttonGap = 16;  // between the two buttons
        bool mulishBody = false;
    };
    // The KTP question.
    static Look ktp();

    // onConfirm gets this popup.
    explicit PopupAjukanVerifikasi(std::function<void(QWidget *)> onConfirm,
                                   QWidget *parent = nullptr);
    PopupAjukanVerifikasi(const Look &look,
                          std::function<void(QWidget *)> onConfirm,
                          QWidget *parent = nullptr);
};

// Shows the popup over the window of context (a tap outside closes it);
// completes when it closes.
QCoro::Task<> showPopupAjukanVerifikasi(QWidget *context, std::function<void(QWidget *)> onConfirm);
