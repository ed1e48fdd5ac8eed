#pragma once

#include "data/api/client/api_types.h"
#include "system/services/service_credentials.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class PickedFileNotifier;
class QWidget;

/*
 * The spreadsheet mode of the KTP and NPWP check pages: the picked
 * spreadsheet, its submission for a bulk check, and the template download.
 * The page makes it and owns it. A held file marks the form unfinished, so
 * leaving asks first.
 */
class BulkSubmissionVm : public QObject
{
    Q_OBJECT

public:
    // What a sent spreadsheet brought: the ids of the new checks, or nothing;
    // with nothing, whether the request had left whole before its answer was
    // lost (the checks may have been made, and charged).
    struct Sent
    {
        std::optional<QStringList> ids;
        bool mayHaveArrived = false;
        // Why no ids came (a refusal carries the server's reason).
        ApiFailure failure;
    };
    // The service a spreadsheet goes to: its credentials, its call, and its
    // template on the public file storage with the name it is saved under.
    struct Service
    {
        CredentialService credentials;
        QCoro::Task<Sent> (*submit)(ServiceCredentials credentials,
                                    QString bizId,
                                    QString path,
                                    QString userId);
        const char *templateObject;
        const char *templateFileName;
    };
    static Service ktp();
    static Service npwp();

    // The KTP page's.
    explicit BulkSubmissionVm(QObject *parent = nullptr);
    explicit BulkSubmissionVm(Service service, QObject *parent = nullptr);

    PickedFileNotifier *selectedFile() const { return m_selectedFile; }
    bool isFilePicked() const;

    // Empties the picker (and so the unfinished-form mark).
    void reset();
    // The ids of the new checks, or nothing (no file, no credentials, a failed
    // or unreadable reply, no ids); the file stays then.
    QCoro::Task<std::optional<QStringList>> submitBulkFile();
    // The last submission got no ids because its answer was lost after the
    // spreadsheet had left whole: the page says it may have arrived.
    bool lastFailureMayHaveArrived() const { return m_lastMayHaveArrived; }
    // Why the last submission got no ids: kind none when nothing left the
    // machine (no file, ids or credentials, or a file that is gone).
    const ApiFailure &lastFailure() const { return m_lastFailure; }
    // The name of the picked file when it could no longer be read at sending.
    const QString &lastGoneFile() const { return m_lastGoneFile; }
    // Fetches the template under the waiting veil over context and offers to
    // save it; any answer but 200 saves nothing.
    QCoro::Task<> downloadTemplate(QPointer<QWidget> context);

Q_SIGNALS:
    void changed();

private:
    void handleFormChange();

    Service m_service;
    PickedFileNotifier *m_selectedFile;
    bool m_lastMayHaveArrived = false;
    ApiFailure m_lastFailure;
    QString m_lastGoneFile;
};
