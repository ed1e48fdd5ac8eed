#pragma once

#include "system/route/leave_confirmation.h"

#include <QPointer>

class ModalLayer;

/*
 * Asks "leave this page?" with the AlertDialogView on a window's modal layer:
 * confirm answers true, cancel false, a tap outside (or Escape) nothing. While
 * a session's files are being sent it asks whether to stop that upload.
 */
class LeaveConfirmationDialog : public LeaveConfirmation
{
public:
    explicit LeaveConfirmationDialog(ModalLayer *layer);
    QCoro::Task<std::optional<bool>> confirmLeave() override;

private:
    QPointer<ModalLayer> m_layer;
};
