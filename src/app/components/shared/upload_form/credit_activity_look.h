#pragma once

#include "app/components/global/app_drawer_model.h"
#include "app/components/shared/analisa_popup/analisa_status.h"
#include "data/api/repository/credit_bureau_repository.h"

#include <QAbstractButton>
#include <QString>

#include <optional>

class QLabel;
class QVBoxLayout;

/*
 * What the Pefindo, SLIK and bank-statement activity screens do differently,
 * as data: one list screen and one detail screen serve all three backends and
 * read everything that differs from here.
 */
struct CreditActivityLook
{
    // A text shown through its translation key, or as it stands.
    struct Text
    {
        QString key;
        QString literal;
        QString text() const;
    };

    CreditBureau bureau;
    AnalisaStatus::Screen statusScreen;
    QString objectPrefix; // "pefindo" or "slik", for the widgets' object names
    QString logo;
    QString activeKey;
    AppDrawerModel (*menu)();
    // The list's translation keys: prefix + the common ending, but for the two below.
    QString listPrefix;
    QString uploadKey;
    QString excelButtonKey;
    QString excelFilePrefix; // "Pefindo_" + time stamp + ".xlsx"
    Text excelDialogTitle;
    // The detail's translation keys: prefix + the common ending.
    QString detailPrefix;
    QString absentFileName; // what a file without a name shows and suggests
    Text pdfDialogTitle;
    // Whether a page change hides the table behind the spinner or keeps it
    // until the page arrives.
    bool spinnerOnPageChange;
    // Bank statements: the list needs an active analysis package (else a
    // banner leads to the package setting), its refresh depends on the row's
    // package, names stay whole, the files carry their bank, and the legends
    // have no row for a waiting analysis.
    bool bankStatement = false;
    int descriptionWidth = 130;

    static const CreditActivityLook &of(CreditBureau bureau);

    QString listText(const QString &ending) const;
    QString detailText(const QString &ending) const;
    void pushUpload() const;
    void pushDetail(const QString &activityDescription, const QString &id) const;
    void pushSetting() const;
};

/*
 * A link of an activity screen: an optional icon before a text, drawn in one
 * colour, optionally underlined, cut with an ellipsis when its box is narrower
 * than the text.
 */
class ActivityLink : public QAbstractButton
{
    Q_OBJECT

public:
    ActivityLink(const QString &text,
                 const QFont &font,
                 const QColor &colour,
                 bool underlined,
                 std::optional<QString> iconName = std::nullopt,
                 int iconSize = 18,
                 QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont m_font;
    QColor m_colour;
    std::optional<QString> m_iconName;
    int m_iconSize;
};

// The texts of the activity screens, in their look.
namespace ActivityTexts {
QFont fontOf(const QString &family, int pixelSize, int weight);
QLabel *label(const QString &text, const QFont &font, const QColor &colour);

// The page's white card (PageCard) in the page's scroll, at least as high as
// the page shows, holding a column 32 px inside; outer is the scroll area.
struct Card
{
    QWidget *outer;
    QVBoxLayout *column;
};
// An empty scrollName leaves the scroll area unnamed.
Card card(const QString &cardName, const QString &contentName, const QString &scrollName = {});
} // namespace ActivityTexts
