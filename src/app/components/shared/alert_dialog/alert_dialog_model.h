#pragma once

#include <QList>
#include <QPair>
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
    // Marks of the translated description ("[Sent]") and what stands in their place.
    QList<QPair<QString, QString>> descriptionValues;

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

    // The leave question while a session's files are being sent: it names the
    // upload and what leaving does to it. Files sent in one request (a
    // period's reports) are named by what they are of, and none of them goes
    // once stopped.
    static AlertDialogModel uploadAlert(std::function<void()> onConfirm,
                                        std::function<void()> onCancel,
                                        const QString &sessionName,
                                        int sent,
                                        int total,
                                        bool inOneRequest = false)
    {
        return {std::move(onConfirm),
                std::move(onCancel),
                QStringLiteral("alert_dialog.upload_title"),
                inOneRequest ? QStringLiteral("alert_dialog.upload_batch_description")
                             : QStringLiteral("alert_dialog.upload_description"),
                QStringLiteral("alert_dialog.upload_confirm"),
                QStringLiteral("alert_dialog.upload_cancel"),
                {{QStringLiteral("[SessionName]"), sessionName},
                 {QStringLiteral("[Sent]"), QString::number(sent)},
                 {QStringLiteral("[Total]"), QString::number(total)}}};
    }
};
