#pragma once

#include <QString>

#include <functional>

/*
 * What the confirm-or-cancel dialog says and does: two callbacks and four
 * texts, the texts being translation keys.
 */
struct AlertDialogModel
{
    std::function<void()> onConfirm;
    std::function<void()> onCancel;
    QString title;
    QString description;
    QString confirmLabel;
    QString cancelLabel;

    // The leave-confirmation wording.
    static AlertDialogModel defaultAlert(std::function<void()> onConfirm,
                                         std::function<void()> onCancel)
    {
        return {std::move(onConfirm),
                std::move(onCancel),
                QStringLiteral("alert_dialog.title"),
                QStringLiteral("alert_dialog.description"),
                QStringLiteral("alert_dialog.confirm"),
                QStringLiteral("alert_dialog.cancel")};
    }
};
