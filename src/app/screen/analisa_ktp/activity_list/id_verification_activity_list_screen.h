#pragma once

#include "app/components/shared/verification/verification_activity_list_screen.h"

class IdVerificationActivityListVm;

/*
 * The page of the bank's KTP checks, ten a page; a row's link opens the
 * check's result. The view model outlives the page: a new visit shows the
 * kept page, order and search text (in the field, without searching again)
 * and reloads them after the first frame.
 */
class IdVerificationActivityListScreen : public VerificationActivityListScreen
{
    Q_OBJECT

public:
    explicit IdVerificationActivityListScreen(IdVerificationActivityListVm *vm,
                                              QWidget *parent = nullptr);
    // The page body inside the frame with the KTP section menu.
    static GlobalLayout *page(IdVerificationActivityListVm *vm);

    IdVerificationActivityListVm *viewModel() const { return m_vm; }

    void openDetail(const QString &verificationId);

protected:
    QList<QWidget *> cellsOf(int row) override;

private:
    IdVerificationActivityListVm *m_vm;
};
