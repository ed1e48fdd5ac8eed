#pragma once

#include <QCoro/QCoroTask>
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
    // onConfirm gets this popup.
    explicit PopupAjukanVerifikasi(std::function<void(QWidget *)> onConfirm,
                                   QWidget *parent = nullptr);
};

// Shows the popup over the window of context (a tap outside closes it);
// completes when it closes.
QCoro::Task<> showPopupAjukanVerifikasi(QWidget *context, std::function<void(QWidget *)> onConfirm);
