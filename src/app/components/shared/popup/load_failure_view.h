#pragma once

#include "app/components/shared/load_failure.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

/*
 * What a result popup shows when its result could not be loaded (a failed
 * request, an answer that does not read): a red notice that says so and a
 * button to try again. A result popup shows it instead of any verdict, so a
 * failed load never reads as a judgement on the record. Given the failure, the
 * notice says what went wrong (a server fault is not a lost connection).
 */
class LoadFailureView : public QWidget
{
    Q_OBJECT

public:
    // objectPrefix names the parts for tests: prefix + "LoadFailed", + "Retry".
    // onRetry runs from the event loop while context lives: the retry rebuilds
    // the popup, this view and its pressed button with it.
    LoadFailureView(const QString &objectPrefix,
                    QObject *context,
                    std::function<void()> onRetry,
                    QWidget *parent = nullptr);

    // The notice for this failure; nothing: the general one.
    void setFailure(const std::optional<LoadFailure> &failure);

private:
    QString m_prefix;
    QVBoxLayout *m_column;
    QWidget *m_notice = nullptr;
    std::optional<LoadFailure> m_failure;
    bool m_noticeSet = false;
};
