#pragma once

#include "data/model/response/id_verification/id_verification_detail_response.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class Button;
class HasilKolektifKtpPopupVM;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

/*
 * The identities of a bulk result, one entry each: position, NIK over the
 * name, and the result's badge. Drawn rather than built of widgets, so a
 * spreadsheet of thousands of rows opens and scrolls as fast as a short one.
 */
class BulkResultList : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kEntryHeight = 40;
    static constexpr int kGap = 16; // above and below the line between entries

    explicit BulkResultList(QWidget *parent = nullptr);

    void setResults(QList<IdVerificationDetailPayloadData> results);
    int count() const { return int(m_results.size()); }
    // The height all entries take.
    int contentHeight() const;
    // Where entry i is drawn, in the viewport's coordinates.
    QRect entryRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateScrollBar();
    QPixmap badgePixmap(const QString &textKey, int kind);

    QList<IdVerificationDetailPayloadData> m_results;
    QHash<int, QPixmap> m_badges;
};

/*
 * The outcome of one bulk KTP check in a dialog that a tap outside does not
 * close: who sent it, when, how many rows, each identity with its badge, the
 * PDF statement of all of them, and two ways out that both lead to the KTP
 * check list. It takes the view model (and owns it) and loads once shown; a
 * result that does not load leaves the spinner and the close cross.
 */
class HasilKolektifKtpPopup : public QWidget
{
    Q_OBJECT

public:
    // onExit runs after the dialog has closed by either exit.
    explicit HasilKolektifKtpPopup(HasilKolektifKtpPopupVM *vm,
                                   std::function<void()> onExit = {},
                                   QWidget *parent = nullptr);

    HasilKolektifKtpPopupVM *vm() const { return m_vm; }
    BulkResultList *list() const { return m_list; }

    // Opens the popup for the ids over the window of context, with the exit
    // that opens the KTP check list.
    static HasilKolektifKtpPopup *open(QWidget *context, const QStringList &verificationIds);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void fitList();
    void exit();

    HasilKolektifKtpPopupVM *m_vm;
    std::function<void()> m_onExit;
    bool m_loadStarted = false;
    QStackedWidget *m_state = nullptr;
    QLabel *m_submittedBy = nullptr;
    QLabel *m_submittedAt = nullptr;
    QLabel *m_total = nullptr;
    BulkResultList *m_list = nullptr;
    Button *m_download = nullptr;
    QPointer<QWidget> m_window;
};
