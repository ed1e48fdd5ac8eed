#pragma once

#include "app/components/shared/alert_dialog/alert_dialog_model.h"

#include <QWidget>

#include <functional>

class AlertDialogViewModel;
class QLabel;

/*
 * The app's confirm-or-cancel dialog: a title, a description and two buttons,
 * cancel (filled) then confirm (white). It only draws the question and reports
 * the press; whoever shows it decides what closes it.
 */
class AlertDialogView : public QWidget
{
    Q_OBJECT

public:
    AlertDialogView(std::function<void()> onCancel,
                    std::function<void()> onConfirm,
                    QWidget *parent = nullptr);
    // Another wording: the model's texts in place of the leave question's.
    explicit AlertDialogView(AlertDialogModel wording, QWidget *parent = nullptr);

    AlertDialogViewModel *viewModel() const { return m_viewModel; }
    QRect surfaceRect() const;
    // The description's marks stand for these values from now on (a count
    // that moved while the question is open).
    void setDescriptionValues(const QList<QPair<QString, QString>> &values);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AlertDialogViewModel *m_viewModel;
    QLabel *m_description = nullptr;
};
