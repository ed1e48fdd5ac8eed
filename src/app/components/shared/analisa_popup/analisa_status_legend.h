#pragma once

#include "app/components/shared/analisa_popup/analisa_status.h"

#include <QWidget>

class Button;
class CloseIconButton;
class QLabel;

/*
 * The legend popup of the analysis statuses: a white card 500 wide with a
 * close icon, a heading, a subheading, one row per status (badge and its
 * description) and an "ok" button. Both the icon and the button close it.
 * The two legends differ only in their texts, rows and heading weight.
 */
class AnalisaStatusLegend : public QWidget
{
    Q_OBJECT

public:
    struct Texts
    {
        QString headerKey;
        int headerWeight;
        QString subheaderKey;
    };

    AnalisaStatusLegend(const Texts &texts,
                        const QList<AnalisaStatus::LegendRow> &rows,
                        QWidget *parent = nullptr);

    // The description cell of a row: wraps in the free width of the row.
    static QLabel *statusDescription(const QString &text);

    Button *okButton() const { return m_ok; }
    CloseIconButton *closeButton() const { return m_close; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void close();

    QWidget *m_card;
    Button *m_ok;
    CloseIconButton *m_close;
};

// The legend of the activity list statuses (seven rows; six for the bank
// statements, whose lists show no waiting analysis).
class AnalisaPopupActivityStatus : public AnalisaStatusLegend
{
    Q_OBJECT

public:
    explicit AnalisaPopupActivityStatus(QWidget *parent = nullptr, bool withWaitingRow = true);
};

// The legend of the file statuses of an activity detail (six rows; five for the bank
// statements).
class AnalisaPopupActivityDetailStatus : public AnalisaStatusLegend
{
    Q_OBJECT

public:
    explicit AnalisaPopupActivityDetailStatus(QWidget *parent = nullptr,
                                              bool withWaitingRow = true);
};
