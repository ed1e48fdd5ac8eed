#pragma once

#include "app/components/shared/verification/verification_activity_list_screen.h"

class NpwpActivityListVm;
struct NpwpActivityItem;

/*
 * The page of the bank's NPWP checks, seven a page; a row's link opens the
 * check's result popup. The page owns its view model, so each visit starts
 * from the first page in the server's order; it loads once more after its
 * first frame.
 */
class NpwpActivityListScreen : public VerificationActivityListScreen
{
    Q_OBJECT

public:
    explicit NpwpActivityListScreen(QWidget *parent = nullptr);
    // The page body inside the frame with the NPWP section menu.
    static GlobalLayout *page();

    NpwpActivityListVm *viewModel() const { return m_vm; }

    void openDetail(const NpwpActivityItem &item);

Q_SIGNALS:
    // A row's result link was tapped: the values its result popup opens with.
    void resultRequested(const QString &fullName, const QString &verificationId, bool ktpNumber);

protected:
    QList<QWidget *> cellsOf(int row) override;

private:
    // The view model made with the page (its first load leaves at once) is its child.
    NpwpActivityListScreen(NpwpActivityListVm *vm, QWidget *parent);

    NpwpActivityListVm *m_vm;
};
