#pragma once

#include "option_list.h"

#include <QFrame>

#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;

/*
 * The popup list of a Select: a search box on top (typing keeps the options
 * whose value or name contains the text, in any case) and the options below,
 * the chosen one marked. By keys: Enter in the search takes the marked option,
 * else the first one left; Down goes into the list, whose arrows move and
 * whose Enter takes the option; a letter or Up from its top goes back. A pick closes the menu and
 * calls back; a tap outside or Escape closes it without a pick. Its options may be replaced while
 * it is open (a list that arrives from the server).
 */
class SelectMenu : public QFrame
{
    Q_OBJECT

public:
    SelectMenu(const OptionList &items,
               const std::optional<QString> &chosen,
               const QString &family,
               std::function<void(const QString &)> onPicked,
               QWidget *parent = nullptr);

    QLineEdit *searchBox() const { return m_search; }
    QListWidget *list() const { return m_list; }
    // The values of the options shown now, in order.
    QStringList shownValues() const;
    // Picks the shown option at the row.
    void pickRow(int row);
    // New options; the search text still applies.
    void setItems(const OptionList &items, const std::optional<QString> &chosen);
    // The height that shows up to six options (at most 300).
    int naturalHeight() const;

    /*
     * Where a menu of the size goes for a field (both in screen coordinates)
     * inside the area (the window's): below the field, aligned to its start,
     * when it fits there; else above it when it fits there; else on the
     * roomier side, as high as the room. Always held inside the area
     * sideways.
     */
    static QRect placement(const QRect &field, const QSize &menu, const QRect &area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill(const std::optional<QString> &chosen);
    void filter(const QString &text);
    // The first option the search leaves shown, or -1.
    int firstShownRow() const;

    OptionList m_items;
    std::function<void(const QString &)> m_onPicked;
    QLineEdit *m_search;
    QListWidget *m_list;
};
