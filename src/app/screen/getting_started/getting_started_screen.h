#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class GettingStartedVM;
class Input;
class PageFrameSeam;
class LoadFailurePanel;
class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class TextEditingController;

/*
 * The tutorial page: the topics in the sidebar, the selected topic's videos
 * as tutorial cards, a search field on "all_tutorials", and a dimming veil
 * with a spinner while the view model loads. It reads the app-wide view
 * model and rebuilds on each of its changes.
 */
class GettingStartedScreen : public QWidget
{
    Q_OBJECT

public:
    GettingStartedScreen(std::optional<QString> guideKey,
                         GettingStartedVM *vm,
                         QWidget *parent = nullptr);

    void setGuideKey(std::optional<QString> guideKey);
    PageFrameSeam *frame() const { return m_frame; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void rebuildCards();
    int columnCount() const;

    std::optional<QString> m_guideKey;
    QPointer<GettingStartedVM> m_vm;
    TextEditingController *m_search;
    PageFrameSeam *m_frame;
    QScrollArea *m_scroll;
    QWidget *m_card;
    LoadFailurePanel *m_failure;
    QLabel *m_title;
    QLabel *m_description;
    Input *m_searchInput;
    QWidget *m_grid;
    QGridLayout *m_gridLayout;
    QWidget *m_notFound;
    QWidget *m_veil;
    int m_columns = 0;
    QString m_shownKey;
    QString m_shownSearch;
};
