#pragma once

#include <QMap>
#include <QObject>
#include <QRgb>
#include <QString>

/*
 * The step navigation of the linkage credit wizard: which of its four steps
 * is shown, the status of each, and how each step's item in the step bar
 * looks. The wizard page owns it. A move that changes something notifies
 * once at its end; a refused move changes nothing and notifies nothing.
 */
class LinkageCreditMainScreenVm : public QObject
{
    Q_OBJECT

public:
    static inline const QString kUnvisited = QStringLiteral("unvisited");
    static inline const QString kFocused = QStringLiteral("focused");
    static inline const QString kFocusedCompleted = QStringLiteral("focused_completed");
    static inline const QString kCompleted = QStringLiteral("completed");
    static inline const QString kIncomplete = QStringLiteral("incomplete");

    enum class StepIconKind { ringWithDot, checkCircle, emptyCircle, warning };

    // What the step bar draws for one step: the view builds the item from it.
    struct StepIcon
    {
        StepIconKind icon = StepIconKind::emptyCircle;
        QRgb colour = 0;
        QString status;
        int index = 0;

        bool operator==(const StepIcon &) const = default;
    };

    explicit LinkageCreditMainScreenVm(QObject *parent = nullptr);

    int currentStep() const { return m_currentStep; }
    int previousStep() const { return m_previousStep; }
    int totalSteps() const { return m_totalSteps; }
    const QMap<int, QString> &stepStatuses() const { return m_stepStatuses; }
    const QMap<int, StepIcon> &stepIcons() const { return m_stepIcons; }
    QString statusOf(int index) const { return m_stepStatuses.value(index); }

    static StepIcon iconForStatus(const QString &status, int index);
    static QString getStepTitle(int index);
    static QString getStepSubTitle(int index);

    void goToNextStep();
    void goToPreviousStep();
    void jumpToStep(int index);
    void setStatusFocused();
    void setStatusFocusedCompleted();
    void setPreviousStep(int value);
    void reset();

Q_SIGNALS:
    void changed();

private:
    void initializeStepStatuses();
    void setStatus(int index, const QString &status);
    // The status a step takes when the wizard arrives on it.
    QString arrivalStatus(int index) const;

    int m_currentStep = 0;
    int m_previousStep = 0;
    QMap<int, QString> m_stepStatuses;
    QMap<int, StepIcon> m_stepIcons;
    int m_totalSteps = 4;
};
