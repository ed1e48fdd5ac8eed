#pragma once

#include <functional>

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

/*
 * Runs one callback when the app resumes and another when it pauses. The root
 * view model makes one with empty callbacks and registers it nowhere, so
 * lifecycle changes have no effect on this client.
 */
class AppLifecycleHandler
{
public:
    AppLifecycleHandler(std::function<void()> resumeCallBack, std::function<void()> pauseCallBack)
        : m_resume(std::move(resumeCallBack))
        , m_pause(std::move(pauseCallBack))
    {}

    void didChangeAppLifecycleState(AppLifecycleState state)
    {
        if (state == AppLifecycleState::resumed && m_resume)
            m_resume();
        else if (state == AppLifecycleState::paused && m_pause)
            m_pause();
    }

private:
    std::function<void()> m_resume;
    std::function<void()> m_pause;
};
