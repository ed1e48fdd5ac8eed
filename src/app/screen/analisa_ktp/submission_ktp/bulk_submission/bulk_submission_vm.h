#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

class PickedFileNotifier;
class QWidget;

/*
 * The spreadsheet mode of the KTP check page: the picked spreadsheet, its
 * submission for a bulk check, and the template download. The page makes it
 * and owns it. A held file marks the form unfinished, so leaving asks first.
 */
class BulkSubmissionVm : public QObject
{
    Q_OBJECT

public:
    // The template's object on the public file storage and its saved name.
    static constexpr const char *kTemplateObject = "guides/template_verifikasi_ktp_massal.xlsx";
    static constexpr const char *kTemplateFileName = "Template Verifikasi KTP Massal.xlsx";

    explicit BulkSubmissionVm(QObject *parent = nullptr);

    PickedFileNotifier *selectedFile() const { return m_selectedFile; }
    bool isFilePicked() const;

    // Empties the picker (and so the unfinished-form mark).
    void reset();
    // The ids of the new checks, or nothing (no file, no credentials, a failed
    // or unreadable reply, no ids); the file stays then.
    QCoro::Task<std::optional<QStringList>> submitBulkFile();
    // Fetches the template under the waiting veil over context and offers to
    // save it; any answer but 200 saves nothing.
    QCoro::Task<> downloadTemplate(QPointer<QWidget> context);

Q_SIGNALS:
    void changed();

private:
    void handleFormChange();

    PickedFileNotifier *m_selectedFile;
};
