#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class Datepicker2;
class FileDropzone;
class LbbprUploadPopupVM;
class LoadFailurePanel;
class QLabel;
class QVBoxLayout;
class TalertNotification;
class TcircularProgressIndicator;

/*
 * The dialog in which a user sends the month's report files of one period
 * and sees which of the period's required files the server has. Files go up
 * as soon as they are dropped or chosen; the list is then fetched again. The
 * period is a "MMMM, yyyy" text in Indonesian, or none for the current month.
 * The close icon calls onClose once and then closes this dialog only. While
 * an upload is under way every way out of it (the icon, Escape, a tap
 * outside) asks first whether to stop the upload: stopped, the dialog closes
 * and the page says so; kept, the dialog stays and shows the upload's result
 * when it comes.
 */
class LbbprUploadPopup : public QWidget
{
    Q_OBJECT

public:
    LbbprUploadPopup(std::optional<QString> period,
                     std::function<void()> onClose,
                     LbbprUploadPopupVM *vm,
                     QWidget *parent = nullptr);

    // Shows the popup with the app-wide view model on the modal layer of context's window.
    static void
    open(QWidget *context, std::optional<QString> period, std::function<void()> onClose);

    QSize sizeHint() const override { return {600, 720}; }
    bool isLoading() const { return m_loading; }
    Datepicker2 *monthField() const { return m_month; }
    FileDropzone *dropzone() const { return m_dropzone; }

    void handleFiles(const QStringList &paths);
    void handleMonthPicked(const QDate &month);
    // Asks first while an upload is under way.
    void close();
    // A tap outside or Escape: asks as the close icon does while an upload
    // is under way, else closes this dialog alone, without onClose.
    void dismiss();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void closeNow();
    QCoro::Task<> closeAfterQuestion();
    void openPeriod();
    void rebuild();
    void setLoading(bool loading);
    // The period's part: the spinner while it loads, then its counts and
    // files, or why they did not load.
    void showPeriodState();
    void refetchFromPeriodText();

    std::optional<QString> m_period;
    std::function<void()> m_onClose;
    LbbprUploadPopupVM *m_vm;
    bool m_loading = false;
    bool m_opened = false;
    bool m_asking = false;
    QVBoxLayout *m_noticeHolder = nullptr;
    Datepicker2 *m_month = nullptr;
    FileDropzone *m_dropzone = nullptr;
    QLabel *m_progress = nullptr;
    QVBoxLayout *m_errors = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    TcircularProgressIndicator *m_spinner = nullptr;
    LoadFailurePanel *m_failure = nullptr;
};
