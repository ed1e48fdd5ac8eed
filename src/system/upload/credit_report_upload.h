#pragma once

#include "data/api/repository/credit_bureau_repository.h"
#include "system/upload/upload_berkas_list.h"

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

/*
 * Counts the pages of a PDF held in memory for the success event; -1 when it
 * cannot be opened without a password or is not a PDF. The PDF reader lives
 * with the screens, which install it; without one every count is -1.
 */
class PdfPageCounter
{
public:
    using Count = std::function<int(const QByteArray &pdf)>;
    static void install(Count count);
    static int pageCount(const QByteArray &pdf);
    // The pages of all the files, each read whole and released before the next;
    // -1 when any cannot be read or counted.
    static int totalPageCount(const QStringList &paths);
    // The same, one file per turn of the event loop, so that many large files
    // never hold the window still; nothing when `context` is destroyed first.
    static QCoro::Task<std::optional<int>> totalPageCountInTurns(QStringList paths,
                                                                 QObject *context);
};

/*
 * The form behind the Pefindo and SLIK upload pages: the session name, the
 * rows and alerts of the dropped reports, the submit button's state, and the
 * submission that sends each file in its own request into one analysis
 * session, starts the processing and records the start and the success.
 * One instance per backend lives as long as the application, so a running
 * submission never outlives it; the page listens to changed() and to
 * rowProgressChanged() for the progress popup's single line.
 */
class CreditReportUploadVm : public QObject
{
    Q_OBJECT

public:
    // How a submission ended: the page shows the result popup for succeeded and
    // failed, and only closes its progress popup after an error.
    enum class Answer { succeeded, failed, error };

    CreditReportUploadVm(CreditBureau bureau, qint64 sizeLimit, QObject *parent = nullptr);
    ~CreditReportUploadVm() override;

    CreditBureau bureau() const { return m_bureau; }
    const UploadBerkasList &files() const { return m_files; }
    QString sessionName() const { return m_sessionName; }
    QString analysisId() const { return m_analysisId; }
    bool isButtonDisabled() const { return m_isButtonDisabled; }
    bool isSubmitting() const { return m_submitting; }

    // The page's form: the session name and each row's password as typed.
    void setSessionName(const QString &name);
    void setRowPassword(int position, const QString &password);

    // One drop: true when it produced no alert (the alerts are replaced either way);
    // accepted gets the files that may become rows (unreadable items left out).
    bool validateFiles(const QList<DroppedFile> &drop, QStringList *accepted);
    void addRow(const QStringList &paths);
    void removeRow(int position);
    void removeError(int position);
    void enableButton();
    void disableButton();
    void reset();

    QCoro::Task<Answer> uploadBerkas();

Q_SIGNALS:
    void changed();
    void rowProgressChanged(int position);

private:
    void updateButtonFromRows();
    QCoro::Task<> trackAndLogUploadEvent(QString eventName, OrderedJsonObject properties, bool log);
    QCoro::Task<Answer> doUpload();

    const CreditBureau m_bureau;
    UploadBerkasList m_files;
    QString m_sessionName;
    QString m_analysisId;
    bool m_isButtonDisabled = true;
    bool m_submitting = false;
};

class AnalisaPefindoUploadVm : public CreditReportUploadVm
{
    Q_OBJECT
public:
    static constexpr qint64 kSizeLimit = 26'214'400;
    explicit AnalisaPefindoUploadVm(QObject *parent = nullptr)
        : CreditReportUploadVm(CreditBureau::pefindo, kSizeLimit, parent)
    {}
};

class AnalisaSlikUploadVm : public CreditReportUploadVm
{
    Q_OBJECT
public:
    static constexpr qint64 kSizeLimit = 10'485'760;
    explicit AnalisaSlikUploadVm(QObject *parent = nullptr)
        : CreditReportUploadVm(CreditBureau::slik, kSizeLimit, parent)
    {}
};
