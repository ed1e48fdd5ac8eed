#pragma once

#include "data/model/response/lbbpr/lbbpr_responses.h"
#include "utils/latest_request.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "app/components/shared/load_failure.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class RequestStop;
class TextEditingController;

// One required file of the period and its status.
struct LbbprFileListData
{
    QString fileName;
    QString status;
    bool operator==(const LbbprFileListData &) const = default;
};

// One rejected file of the last upload and the translated reason.
struct LbbprUploadedFileErrorListData
{
    QString fileName;
    QString errorMessage;
    bool operator==(const LbbprUploadedFileErrorListData &) const = default;
};

/*
 * The state of the LBBPR upload popup: the period text shared with the month
 * field, the server's file counts and file rows of that period, the notice
 * above the subtitle and the rejections of the last upload. One instance lives
 * as long as the app, so a new opening starts with the last opening's rows
 * until the new answer replaces them. Emits changed() after each change.
 *
 * Fetches are not serialised; only the answer to the latest fetch is applied,
 * so a slow answer cannot show one month's files under another month. When
 * the session ends it stands as a new one and answers in flight are dropped.
 */
class LbbprUploadPopupVM : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *kEventName = "Unggah LBBPR";
    static constexpr const char *kPageName = "LBBPR Upload Popup";

    explicit LbbprUploadPopupVM(QObject *parent = nullptr);
    ~LbbprUploadPopupVM() override;

    static LbbprUploadPopupVM &appWide();

    TextEditingController *periodController() const { return m_periodController; }
    std::optional<qint64> uploaded() const { return m_uploaded; }
    std::optional<qint64> totalFiles() const { return m_totalFiles; }
    std::optional<QString> bankCode() const { return m_bankCode; }
    std::optional<QString> alertMessage() const { return m_alertMessage; }
    const QList<LbbprUploadedFileErrorListData> &uploadErrors() const { return m_uploadErrors; }
    const QList<LbbprFileListData> &lbbprFiles() const { return m_lbbprFiles; }

    // Why the last upload failed as a whole (refused, unreadable answer, or
    // never started), for the popup's failure banner; nothing after a success.
    std::optional<QString> uploadFailure() const { return m_uploadFailure; }

    // Why the last file list did not load; nothing after one that did. While
    // it holds, the period's counts and files are unknown (none are kept).
    const std::optional<LoadFailure> &listFailure() const { return m_listFailure; }

    void clearUploadErrors();
    // As a new instance stands; run when the session ends.
    void startAfresh();
    QCoro::Task<> getLbbprFileList(int month, int year);
    // Uploads the files for the period in the period text and records the
    // "Unggah LBBPR" event. True when the upload reached the server, so the
    // file list may have changed; false when it never started. While its
    // request runs it is the upload under way (UploadUnderWay): a way out of
    // the window asks before it stops it, and a stop cuts the request off.
    QCoro::Task<bool> updateLbbprFiles(QStringList paths);
    // An upload's request is under way.
    bool isUploading() const { return m_uploading > 0; }
    // Cuts off every upload under way; each ends as stopped.
    void stopUploads();
    // How many uploads were cut off under way so far, by any way.
    int stopsTaken() const { return m_stopsTaken; }

    // "Maret, 2025" and back ("id_ID" month names); nothing for another text.
    static QString periodText(const QDate &date);
    static std::optional<QDate> parsePeriod(const QString &text);
    // The notice key for a file list: ongoing upload beats the tutorial hint.
    static std::optional<QString> alertKeyFor(const QList<LbbprFileListData> &files);
    // What a stopped upload of the period tells.
    static QString stoppedText(const QString &period);

Q_SIGNALS:
    void changed();
    // The file list did not load (after changed()).
    void listLoadFailed();

private:
    TextEditingController *m_periodController;
    std::optional<qint64> m_uploaded = 0;
    std::optional<qint64> m_totalFiles = 0;
    std::optional<QString> m_bankCode;
    std::optional<QString> m_alertMessage;
    QList<LbbprUploadedFileErrorListData> m_uploadErrors;
    std::optional<QString> m_uploadFailure;
    QList<LbbprFileListData> m_lbbprFiles;
    LatestRequest m_latestFetch;
    std::optional<LoadFailure> m_listFailure;
    int m_uploading = 0;
    int m_stopsTaken = 0;
    QList<std::weak_ptr<RequestStop>> m_stops;
    // Counts the ended sessions: an upload's outcome applies only in the session that sent it.

    void failList(const LoadFailure &failure, const QString &detail);
    void stopRun(const std::shared_ptr<RequestStop> &stop);
};
