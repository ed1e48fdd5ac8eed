#pragma once

#include "app/components/shared/load_failure.h"
#include "data/api/repository/getting_started_repository.h"
#include "data/model/response/getting_started/guide.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <optional>

/*
 * The tutorial page's state: the topics (a synthetic "all_tutorials" topic
 * with every video, then the backend's topics that hold videos), the selected
 * topic and the search text. One instance lives as long as the app; the topic
 * cache is shared by every instance and survives the page. Emits changed()
 * after each change.
 */
class GettingStartedVM : public QObject
{
    Q_OBJECT

public:
    static QString allTutorialsKey() { return QStringLiteral("all_tutorials"); }
    // A guide's selection key: its "guideKey", else its "id".
    static QString selectionKey(const Guide &guide);

    explicit GettingStartedVM(QObject *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const std::optional<Guide> &selectedGuide() const { return m_selected; }
    QString searchText() const { return m_search; }
    // Why the last fetch of the topics failed; nothing after one that succeeded.
    const std::optional<LoadFailure> &failure() const { return m_failure; }
    static const QList<Guide> &guides();
    QList<Guide> filteredChildren() const;

    QCoro::Task<> initialize(std::optional<QString> guideKey);
    QCoro::Task<> selectParentGuide(Guide guide);
    QCoro::Task<> selectNextGuide();
    QCoro::Task<> refreshData(std::optional<QString> guideKey);
    void searchTutorial(const QString &text);
    // No search and no topic chosen, as a new instance stands; run when the session ends.
    void startAfresh();

    // Empties the shared cache (tests).
    static void clearCacheForTests();

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> fetchAndCacheGuides();
    void updateSelectedGuide(const QString &key);
    void setLoading(bool loading);

    bool m_loading = false;
    std::optional<Guide> m_selected;
    QString m_search;
    std::optional<LoadFailure> m_failure;
    GettingStartedRepository m_repository;
};
