#pragma once

#include "app/components/internal/webview/web_controller.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

/*
 * An embedded browser that runs nothing: it records loads and scripts, answers
 * evaluations from a table, and lets the test play the page's side (address
 * changes, loading states, messages, downloads).
 */
class FakeWebController : public WebController
{
    Q_OBJECT

public:
    explicit FakeWebController(State state = State::ready, QObject *parent = nullptr)
        : WebController(parent)
        , m_state(state)
    {}

    State state() const override { return m_state; }
    QString initError() const override { return m_error; }
    void loadUrl(const QString &url) override { loads << url; }
    void runScript(const QString &script) override { scripts << script; }
    QCoro::Task<QVariant> evaluate(QString script) override
    {
        scripts << script;
        co_return evaluations.value(script);
    }
    void setUserAgent(const QString &agent) override { userAgent = agent; }
    void goBack() override { ++backs; }
    void goForward() override { ++forwards; }
    void reload() override { ++reloads; }
    void postToPage(const QJsonValue &) override {}
    ~FakeWebController() override
    {
        // The view is the screen's once it is placed; one never placed is ours.
        if (m_view && !m_view->parent())
            delete m_view;
    }

    QWidget *view() const override { return m_state == State::ready ? m_view.data() : nullptr; }

    void finishInit(State state, const QString &error = {})
    {
        m_state = state;
        m_error = error;
        Q_EMIT initialized();
    }
    int count(const QString &needle) const
    {
        int n = 0;
        for (const QString &script : scripts)
            n += script.contains(needle) ? 1 : 0;
        return n;
    }

    QStringList loads;
    QStringList scripts;
    QMap<QString, QVariant> evaluations;
    QString userAgent;
    int backs = 0;
    int forwards = 0;
    int reloads = 0;

private:
    State m_state;
    QString m_error;
    QPointer<QWidget> m_view = new QWidget;
};
