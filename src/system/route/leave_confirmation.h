#pragma once

#include <QCoro/QCoroTask>

#include <optional>

/*
 * Asks the user whether to leave a page with unsaved input. Answers true
 * (leave), false (stay), or nothing when the question was dismissed without an
 * answer. The root view installs the one that shows the dialog in its window;
 * until then there is nowhere to ask and navigation goes on without asking.
 */
class LeaveConfirmation
{
public:
    virtual ~LeaveConfirmation() = default;
    virtual QCoro::Task<std::optional<bool>> confirmLeave() = 0;
};
