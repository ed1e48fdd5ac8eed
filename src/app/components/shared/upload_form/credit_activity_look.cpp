/*
 * Supplies the activity screens with the differences between the three bureaus and with the
 * widgets they build from. A screen takes its record from CreditActivityLook::of and reads texts
 * through it: the record holds translation keys or prefixes, and the lookup happens at each call.
 * The push methods go through the same record to choose a route by its bureau. ActivityLink and
 * the ActivityTexts helpers know nothing of the bureau; they take their texts, fonts and colours
 * from the caller.
 */
#include "credit_activity_look.h"

#include "app/components/shared/page_scroll.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/kept_height_label.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QFontMetrics>

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

QString CreditActivityLook::Text::text() const
{
    // The key wins when both are set; the literal counts only without a key.
    return key.isEmpty() ? literal : AppCopy::instance().tr(key);
}

// The records are built once, on the first call, and live until the program ends, so a caller may
// keep the reference. Their values are matched to the struct's fields by position: a field added
// or moved in the header must be added or moved in all three, and two swapped neighbours of type
// QString would still compile.
const CreditActivityLook &CreditActivityLook::of(CreditBureau bureau)
{
    // clang-format off
    static const CreditActivityLook pefindo{
        CreditBureau::pefindo,
        AnalisaStatus::Screen::pefindo,
        QStringLiteral("pefindo"),
        QStringLiteral("assets/images/logo_pefindo.svg"),
        QStringLiteral("daftar_aktivitas_pefindo"),
        &AppDrawerModel::analisaPefindo,
        QStringLiteral("analisa_pefindo.pefindo_daftar_aktivitas."),
        QStringLiteral("analisa_pefindo.pefindo_daftar_aktivitas.upload_dokumen_pefindo"),
        QStringLiteral("analisa_pefindo.pefindo_daftar_aktivitas.table.content.button_download_xls"),
        QStringLiteral("Pefindo_"),
        {QStringLiteral("analisa_pefindo.save_excel_dialog_title"), {}},
        QStringLiteral("analisa_pefindo.pefindo_detail_aktivitas."),
        QStringLiteral("N/A"),
        {QStringLiteral("analisa_pefindo.save_pdf_dialog_title"), {}},
        true,
    };
    // The list stops at spinnerOnPageChange, so bankStatement and descriptionWidth keep their
    // defaults, false and 130. The Excel button's key lies outside this record's listPrefix, which
    // is why it is stored whole.
    static const CreditActivityLook slik{
        CreditBureau::slik,
        AnalisaStatus::Screen::slik,
        QStringLiteral("slik"),
        QStringLiteral("assets/images/slik_appbar_logo.svg"),
        QStringLiteral("daftar_aktivitas_slik"),
        &AppDrawerModel::analisaSlik,
        QStringLiteral("slik_daftar_aktivitas."),
        QStringLiteral("slik_daftar_aktivitas.upload_dokumen_slik"),
        QStringLiteral("amr_daftar_aktivitas.table.content.button_download_xls"),
        QStringLiteral("Slik_"),
        {QStringLiteral("file_dialog.save_excel_title"), {}},
        QStringLiteral("slik_detail_aktivitas."),
        QString(),
        {QStringLiteral("file_dialog.save_pdf_title"), {}},
        false,
    };
    // The one record that goes on to the last two fields: it turns bankStatement on and widens the
    // description to 135.
    static const CreditActivityLook bankStatement{
        CreditBureau::bankStatement,
        AnalisaStatus::Screen::bankStatement,
        QStringLiteral("amr"),
        QStringLiteral("assets/images/amr_appbar_logo.svg"),
        QStringLiteral("daftar_aktivitas"),
        &AppDrawerModel::analisaMutasiRekening,
        QStringLiteral("amr_daftar_aktivitas."),
        QStringLiteral("amr_daftar_aktivitas.upload_mutasi_rekening"),
        QStringLiteral("amr_daftar_aktivitas.table.content.button_download_xls"),
        QStringLiteral("BANK_SA_"),
        {QStringLiteral("file_dialog.save_excel_title"), {}},
        QStringLiteral("amr_detail_aktivitas."),
        QString(),
        {QStringLiteral("file_dialog.save_pdf_title"), {}},
        false,
        true,
        135,
    };
    // clang-format on
    switch (bureau) {
    case CreditBureau::pefindo:
        return pefindo;
    case CreditBureau::slik:
        return slik;
    case CreditBureau::bankStatement:
        // Leaves the switch for the return below, which also answers for a value outside the enum.
        break;
    }
    return bankStatement;
}

QString CreditActivityLook::listText(const QString &ending) const
{
    // Plain joining: the prefix already ends in a dot, so the ending must not start with one. For
    // SLIK the ending "upload_dokumen_slik" gives "slik_daftar_aktivitas.upload_dokumen_slik".
    return AppCopy::instance().tr(listPrefix + ending);
}

QString CreditActivityLook::detailText(const QString &ending) const
{
    return AppCopy::instance().tr(detailPrefix + ending);
}

void CreditActivityLook::pushUpload() const
{
    // Not awaited: the navigator owns the move and its confirmation.
    if (bureau == CreditBureau::pefindo)
        AppNavigator::instance().push(AnalisaPefindoUploadRoute());
    else if (bureau == CreditBureau::slik)
        AppNavigator::instance().push(AnalisaSlikUploadRoute());
    else
        AppNavigator::instance().push(AnalisaMutasiRekeningUploadMutationRoute());
}

void CreditActivityLook::pushDetail(const QString &activityDescription, const QString &id) const
{
    // Description first, then id, in each route. Both are strings, so a swap would compile
    // unnoticed.
    if (bureau == CreditBureau::pefindo)
        AppNavigator::instance().push(AnalisaPefindoActivityDetailRoute(activityDescription, id));
    else if (bureau == CreditBureau::slik)
        AppNavigator::instance().push(AnalisaSlikActivityDetailRoute(activityDescription, id));
    else
        AppNavigator::instance().push(
            AnalisaMutasiRekeningActivityDetailRoute(activityDescription, id));
}

void CreditActivityLook::pushSetting() const
{
    // Does not look at the bureau: called on any record, it opens the bank statements' setting.
    AppNavigator::instance().push(AnalisaMutasiRekeningSettingRoute());
}

ActivityLink::ActivityLink(const QString &text,
                           const QFont &font,
                           const QColor &colour,
                           bool underlined,
                           std::optional<QString> iconName,
                           int iconSize,
                           QWidget *parent)
    : QAbstractButton(parent)
    , m_font(font)
    , m_colour(colour)
    , m_iconName(std::move(iconName))
    , m_iconSize(iconSize)
{
    // Changes the link's own copy of the font. Measuring and painting both use that copy, so a
    // later setFont on the widget would alter neither.
    m_font.setUnderline(underlined);
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Set once from the first text; a later setText would leave the accessible name behind.
    setAccessibleName(text);
}

QSize ActivityLink::sizeHint() const
{
    // Must add up to what paintEvent lays out. With an 18 px icon and a text 50 wide and 15 high,
    // the width is 50 + 18 + 4 + 6 = 78 and the height 18 + 2 = 20. Painting then starts the text
    // at 1 + 18 + 4 = 23 and leaves it 78 - 23 - 1 = 54, 4 more than it needs.
    const QFontMetrics metrics(m_font);
    int width = metrics.horizontalAdvance(text());
    int height = metrics.height();
    if (m_iconName) {
        width += m_iconSize + 4;
        height = std::max(height, m_iconSize);
    }
    // A little slack: the advance is rounded, and an exact fit would be elided.
    return {width + 6, height + 2};
}

QSize ActivityLink::minimumSizeHint() const
{
    // A fixed box (the session id's) cuts the text; elsewhere the text shows whole.
    return sizeHint();
}

void ActivityLink::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    int x = 1;
    if (m_iconName) {
        const QRect iconBox(x, (height() - m_iconSize) / 2, m_iconSize, m_iconSize);
        // The temporary byte array lives until the end of this statement, so its pointer holds for
        // the whole chain; kept in a variable beyond it, the pointer would dangle.
        ControlIcons::named(m_iconName->toLatin1().constData()).paint(p, iconBox, m_colour);
        x += m_iconSize + 4;
    }
    p.setFont(m_font);
    p.setPen(m_colour);
    const QRect textBox(x, 0, width() - x - 1, height());
    // Measured with the font the painter uses, or the cut would not match the box. Only the drawn
    // string is shortened; text() stays whole.
    const QString shown = QFontMetrics(m_font).elidedText(text(), Qt::ElideRight, textBox.width());
    // No focus frame of its own: the window's ring marks it when the keys
    // reach it, and none shows after a click.
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

namespace ActivityTexts {

QFont fontOf(const QString &family, int pixelSize, int weight)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    // The cast checks nothing, so the caller must pass a number that QFont::Weight knows.
    f.setWeight(QFont::Weight(weight));
    return f;
}

QLabel *label(const QString &text, const QFont &font, const QColor &colour)
{
    // Has no parent yet: the caller must put it in a layout or give it one, or delete it.
    auto *l = new KeptHeightLabel(text);
    // File names and server values among the texts: never read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    ControlFonts::setTextColor(l, colour);
    return l;
}

Card card(const QString &cardName, const QString &contentName, const QString &scrollName)
{
    // The page's own card: it fills the page at least and scrolls with its
    // content, the scroll bar at the frame's edge outside its border.
    auto *card = new PageCard;
    card->setObjectName(cardName);
    auto *content = new QWidget(card);
    content->setObjectName(contentName);
    auto *cardLayout = new QVBoxLayout(card);
    // The outer layout adds no margin, so the content fills the card and the 32 px are set once,
    // on the column. A content 1000 wide leaves the column 1000 - 64 = 936.
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->addWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(32, 32, 32, 32);
    // Gaps between items are left to the caller, who adds them to the column.
    column->setSpacing(0);
    // The column belongs to the content widget inside the card, so the pointer is good only while
    // that widget lives.
    return {pageScroll(scrollName, card, PageBoxHeight::fillsPage), column};
}

} // namespace ActivityTexts
