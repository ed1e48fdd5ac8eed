#pragma once

#include "app/components/shared/form/text_editing_controller.h"
#include "app/components/shared/input/input.h"

#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

struct AppDrawerModel;
class Datatable;
class GlobalLayout;
class LoadFailurePanel;
class QStackedWidget;
class TextEditingController;
class UnduhHasilVerifikasiMenu;
class VerificationActivityListVm;

/*
 * What the KTP and NPWP check lists show differently, as data: the texts
 * (translation keys after keyPrefix), the object names, the columns, the
 * statuses and a few sizes. One list screen reads everything else from the
 * same code.
 */
struct VerificationActivityListLook
{
    // A status as the badge and the legend show it. The last one is also the
    // look of any status that no entry names.
    struct Status
    {
        int status = 0;
        QString textKey;
        QString descriptionKey; // its line in the status legend
        bool matched = false;   // green, else red
    };

    QString objectPrefix; // "ktp": "ktpListTable", "ktpStatusLegend"...
    QString screenName;
    QString keyPrefix; // "ktp_daftar_aktivitas."
    // The frame: the app bar's logo, the menu's active entry and the menu.
    QString appBarLogo;
    QString activeKey;
    AppDrawerModel (*menu)();
    void (*pushSubmission)();

    QString headingKey;
    int headingGap;
    QString subheaderKey;
    QString subheaderBoldKey;
    QString submitKey;
    QString searchPlaceholderKey;
    Input::Size searchSize;
    // The clear button follows the typing at once, not only the next load.
    bool clearFollowsTyping;
    // Seven columns; the sortable submission time is followed by the status.
    QStringList columnKeys;
    QString copyKey;
    QString detailKey;
    int statusBadgeWidth;
    QList<Status> statuses;

    // The status legend.
    QString legendIntroKey;
    int legendIntroGap;
    int legendEntryGap;
    int legendEndGap;
    QMargins legendMargins;
    std::optional<int> legendOkFontSize;
};

/*
 * The page of a check list of the bank: a search field, a table of checks
 * with a sortable submission time, a status legend, the copy of a reference
 * and the result of a row; above the table the button that starts a new
 * check and the date-range statement menu. The kept search text of the view
 * model stands in the field; only a change of the field searches. It loads
 * after its first frame. The KTP and NPWP pages give their look, their rows'
 * cells and what a row's result link opens.
 */
class VerificationActivityListScreen : public QWidget
{
    Q_OBJECT

public:
    Datatable *table() const { return m_table; }
    TextEditingController *searchController() const { return m_search; }
    UnduhHasilVerifikasiMenu *downloadMenu() const { return m_menu; }
    LoadFailurePanel *failureView() const { return m_failureView; }

    void showStatusLegend();
    void copyReference(const QString &noRef);

protected:
    // The menu becomes the page's child; the view model does not.
    VerificationActivityListScreen(const VerificationActivityListLook &look,
                                   VerificationActivityListVm *vm,
                                   UnduhHasilVerifikasiMenu *menu,
                                   QWidget *parent);

    // The page body inside the frame with the section menu.
    static GlobalLayout *framed(VerificationActivityListScreen *screen);

    // Sets the widgets from the view model; the subclass calls it once it is made.
    void rebuild();
    // The cells of row `row` of the view model's rows.
    virtual QList<QWidget *> cellsOf(int row) = 0;

    // The pieces the subclasses' cells are made of; `name` is the object
    // name's part after "<prefix>List", and the row's index follows it.
    QWidget *referenceCell(const QString &noRef, int row);
    QWidget *textCell(const QString &text, int width, const char *name, int row);
    QWidget *nameCell(const QString &name, int row);
    QWidget *statusCell(int status, int row);
    QWidget *detailCell(int row, std::function<void()> open);

    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildBody();
    QString text(const QString &key) const;
    QString nameOf(const char *name) const;
    const VerificationActivityListLook::Status &statusOf(int status) const;

    const VerificationActivityListLook &m_look;
    VerificationActivityListVm *m_listVm;
    TextEditingController *m_search;
    Input *m_searchField = nullptr;
    QWidget *m_clearButton = nullptr;
    UnduhHasilVerifikasiMenu *m_menu;
    Datatable *m_table = nullptr;
    QStackedWidget *m_tableOrSpinner = nullptr;
    LoadFailurePanel *m_failureView = nullptr;
    bool m_firstShown = false;
    // Until the page's first load begins, the rows the view model holds are
    // an earlier visit's: the spinner stands in their place.
    bool m_rowsFromBefore = true;
};
