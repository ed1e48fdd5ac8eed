#pragma once

#include "app/components/shared/popup/popup_confirm.h"

/*
 * The customer-support help popup: how to reach support and the support
 * e-mail address (plain text). Both of its buttons only close it. Its callers
 * show it so that a tap outside does not close it.
 */
class PopupBantuanCS : public PopupConfirm
{
    Q_OBJECT

public:
    explicit PopupBantuanCS(QWidget *parent = nullptr);
};
