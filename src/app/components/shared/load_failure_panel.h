#pragma once

#include "app/components/shared/load_failure.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QLabel;

/*
 * What a list or detail page shows where its rows go when their load failed:
 * what went wrong, in the user's words, and a button that loads again. The
 * page owns it and puts it in place of its table.
 */
class LoadFailurePanel : public QWidget
{
    Q_OBJECT

public:
    // Object names: <name>, <name>Text and <name>Retry.
    explicit LoadFailurePanel(const QString &name, QWidget *parent = nullptr);

    void setFailure(const LoadFailure &failure);
    void setOnRetry(std::function<void()> retry) { m_retry = std::move(retry); }

    QString text() const;
    QAbstractButton *retryButton() const;

    /*
     * What a failed load tells once, beyond the page's own text: an expired
     * session (HTTP 401) opens the shared session-expired popup, whose button
     * signs out, as every other screen does.
     */
    static void tell(QWidget *context, const LoadFailure &failure);

    /*
     * For a load that has no table to stand in for (the bank names of a
     * form's select): a popup on the context's window titled `title` with
     * the failure's text and a button that closes it and runs retry; its
     * cross only closes it. An expired session gets the session-expired popup
     * instead. The popup is named `name` (its button `name` + "Retry").
     */
    static void offerRetry(QWidget *context,
                           const LoadFailure &failure,
                           const QString &name,
                           const QString &title,
                           std::function<void()> retry);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Every page makes one and most never show it: its parts are made when
    // it is first needed, not with the page.
    void build();

    QString m_name;
    QLabel *m_text = nullptr;
    QAbstractButton *m_retryButton = nullptr;
    std::function<void()> m_retry;
};
