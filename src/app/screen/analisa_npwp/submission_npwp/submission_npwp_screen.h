#pragma once

#include "data/api/client/api_types.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class AjukanVerifikasiNpwpVM;
class BulkSubmissionScreen;
class Button;
class Form;
class GlobalLayout;
class Input;
class QVBoxLayout;

/*
 * The NPWP check page: one identity-card or tax number with the holder's
 * name, or a spreadsheet of them; the confirmation, then the check, then its
 * result popup. The page makes its view model, so each visit starts empty on
 * a single check of an identity-card number.
 */
class AjukanVerifikasiNpwpScreen : public QWidget
{
    Q_OBJECT

public:
    explicit AjukanVerifikasiNpwpScreen(QWidget *parent = nullptr);
    ~AjukanVerifikasiNpwpScreen() override;

    AjukanVerifikasiNpwpVM *viewModel() const { return m_vm; }
    Button *singleButton() const { return m_singleButton; }
    Button *bulkButton() const { return m_bulkButton; }
    Input *numberInput() const { return m_numberInput; }
    BulkSubmissionScreen *bulkForm() const { return m_bulkForm; }

    // What the submit buttons do: validate, then ask.
    void submitVerification();

private:
    void rebuild();
    void rebuildNumberField();
    QCoro::Task<> runSingle(QPointer<QWidget> popup);
    QCoro::Task<> runBulk(QPointer<QWidget> popup);
    // The failure of a submission: the app's popup for the status, or the form's own.
    // mayHaveArrived: no answer after the request had left whole; the popup
    // then says the check may have been received and leads to the list.
    QCoro::Task<> showSubmitFailure(ApiFailure why, QString goneFile);

    AjukanVerifikasiNpwpVM *m_vm;
    GlobalLayout *m_frame = nullptr;
    QWidget *m_singleSection = nullptr;
    QWidget *m_bulkSection = nullptr;
    Form *m_form = nullptr;
    QVBoxLayout *m_numberSlot = nullptr;
    Input *m_numberInput = nullptr;
    int m_numberFieldType = -1;
    Button *m_singleButton = nullptr;
    Button *m_bulkButton = nullptr;
    BulkSubmissionScreen *m_bulkForm = nullptr;
};
