#pragma once

#include "data/api/repository/credit_bureau_repository.h"
#include "system/upload/upload_berkas_form_vm.h"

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
    // The same on a worker thread, one file at a time, so that many large
    // files never hold the window still; nothing when `context` is destroyed
    // first.
    static QCoro::Task<std::optional<int>> totalPageCountInTurns(QStringList paths,
                                                                 QObject *context);
};

/*
 * The form behind the Pefindo and SLIK upload pages: the session name, the
 * rows and alerts of the dropped reports, the submit button's state, and the
 * submission that sends each file in its own request into one analysis
 * session, starts the processing and records the start and the success.
 * One instance per backend lives as long as the application, so a running
 * submission never outlives it.
 */
class CreditReportUploadVm : public UploadBerkasFormVm
{
    Q_OBJECT

public:
    CreditReportUploadVm(CreditBureau bureau, qint64 sizeLimit, QObject *parent = nullptr);
    ~CreditReportUploadVm() override;

    CreditBureau bureau() const { return m_bureau; }
    QString analysisId() const { return m_analysisId; }

    QCoro::Task<Answer> uploadBerkas();

private:
    void clearOwnFields() override { m_analysisId.clear(); }
    QCoro::Task<> trackAndLogUploadEvent(QString eventName, OrderedJsonObject properties, bool log);
    QCoro::Task<Answer> doUpload();

    const CreditBureau m_bureau;
    QString m_analysisId;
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
