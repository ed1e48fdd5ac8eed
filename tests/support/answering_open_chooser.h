#pragma once

#include "app/components/shared/file_picker/file_chooser.h"

#include <QStringList>

// Answers every open-file dialog at once with the paths the test set.
class AnsweringOpenChooser : public FileChooser
{
public:
    QCoro::Task<QStringList> openFiles(QWidget *, QStringList, bool) override
    {
        QStringList result = answer; // co_return would move from the member
        co_return result;
    }
    QStringList answer;
};
