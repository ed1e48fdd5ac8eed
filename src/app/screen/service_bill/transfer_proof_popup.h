#pragma once

#include <QString>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Button;
class FilePickerComponent;
class QAbstractButton;
class ServiceBillVm;

// Whether the popup sends a first proof or replaces the one awaiting verification.
enum class TransferProofMode { upload, update };

/*
 * The dialog in which an administrator sends the payment proof of one
 * invoice: a file field (an image or a PDF), the instructions and the send
 * button, enabled once a file other than the proof already on the server is
 * held. While the upload runs neither the close icon nor the button takes a
 * press; its end closes this dialog alone and hands the outcome to onDone.
 */
class TransferProofPopup : public QWidget
{
    Q_OBJECT

public:
    TransferProofPopup(QString invoiceId,
                       TransferProofMode mode,
                       std::optional<QString> heldIdentifier,
                       ServiceBillVm *vm,
                       std::function<void(bool accepted)> onDone,
                       QWidget *parent = nullptr);

    QSize sizeHint() const override;
    Button *actionButton() const { return m_button; }
    QAbstractButton *closeIcon() const { return m_close; }
    FilePickerComponent *fileField() const { return m_field; }
    bool isActionEnabled() const;

    void submit();
    void close();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<> doSubmit();
    void refresh();

    QString m_invoiceId;
    TransferProofMode m_mode;
    std::optional<QString> m_heldIdentifier;
    ServiceBillVm *m_vm;
    std::function<void(bool)> m_onDone;
    QAbstractButton *m_close = nullptr;
    FilePickerComponent *m_field = nullptr;
    Button *m_button = nullptr;
};

/*
 * The popup that reports an upload's outcome; its "OK" closes it alone.
 */
class TransferResultPopup : public QWidget
{
    Q_OBJECT

public:
    explicit TransferResultPopup(bool success, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

/*
 * What each invoice status means: a badge and a description per status, a
 * close icon and an "ok" button, each closing this popup alone.
 */
class InvoiceStatusPopup : public QWidget
{
    Q_OBJECT

public:
    explicit InvoiceStatusPopup(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
