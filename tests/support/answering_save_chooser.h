#pragma once

#include "app/components/shared/file_picker/save_file_chooser.h"

#include <QString>

#include <optional>

// Answers the save dialog at once with `answer` (none: cancelled), and counts
// the dialogs and keeps the name the last one suggested.
class AnsweringSaveChooser : public SaveFileChooser
{
public:
    QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString, QString name) override
    {
        ++asked;
        askedName = name;
        std::optional<QString> result = answer; // co_return would move from the member
        co_return result;
    }
    std::optional<QString> answer;
    int asked = 0;
    QString askedName;
};
