#pragma once

#include <QWidget>

class BulkSubmissionVm;
class CollapsibleGuide;
class FilePickerComponent;

/*
 * The spreadsheet mode's form of the KTP and NPWP check pages: the guide
 * (with the template's download links) and the file picker for xls, xlsx or
 * csv files, bound to the view model.
 */
class BulkSubmissionScreen : public QWidget
{
    Q_OBJECT

public:
    enum class Kind { ktp, npwp };

    explicit BulkSubmissionScreen(BulkSubmissionVm *vm,
                                  Kind kind = Kind::ktp,
                                  QWidget *parent = nullptr);

    CollapsibleGuide *guide() const { return m_guide; }
    FilePickerComponent *picker() const { return m_picker; }
    // What the guide's link does.
    void downloadTemplate();

private:
    BulkSubmissionVm *m_vm;
    CollapsibleGuide *m_guide = nullptr;
    FilePickerComponent *m_picker = nullptr;
};
