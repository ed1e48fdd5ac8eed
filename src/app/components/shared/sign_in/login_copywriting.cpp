/*
 * Shows a fixed column of title, detail lines and illustration in a cell placed by proportion. Two
 * sizes drive it separately: the widget's own resizes move the cell through place(), while the
 * fonts change only when the owner calls applyWindowSize with the window's size. Texts and
 * spacings are read once, in the constructor.
 */
#include "login_copywriting.h"

#include "app/components/shared/sign_in/sign_in_scale.h"
#include "app/components/shared/sign_in/sign_in_widgets.h"
#include "app/widgets/text_style.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QColor kBackground(AppColors::lightBlue);
const QColor kInk(AppColors::mutedBlue);

QString translated(const QString &name)
{
    return AppCopy::instance().tr(QStringLiteral("login_screen.") + name);
}

// "<title>: <description>", the title bold, as one wrapping rich text.
QString detailHtml(const QString &name)
{
    // The label renders rich text, so the copy is escaped to keep a < or & in it from being read
    // as markup. Both values go into one arg call, so a %2 inside the title is not replaced by the
    // description.
    return QStringLiteral("<span style=\"font-weight:700\">%1</span>"
                          "<span style=\"font-weight:400\">: %2</span>")
        .arg(translated(QStringLiteral("solusi_%1_title").arg(name)).toHtmlEscaped(),
             translated(QStringLiteral("solusi_%1_desc").arg(name)).toHtmlEscaped());
}

} // namespace

LoginCopywriting::LoginCopywriting(QWidget *parent)
    : QWidget(parent)
    , m_cell(new QWidget(this))
    , m_title(new QLabel(m_cell))
    , m_illustration(
          new SignInPicture(QStringLiteral("assets/images/service_ilustration.svg"), m_cell))
{
    setObjectName(QStringLiteral("loginCopywriting"));
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, kBackground);
    setPalette(ground);

    const AppSpacer &spacer = AppSpacer::instance();
    // The layout belongs to the cell, not to this widget, which leaves place() free to set the
    // cell's geometry.
    auto *column = new QVBoxLayout(m_cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_title->setObjectName(QStringLiteral("loginCopyTitle"));
    m_title->setText(translated(QStringLiteral("solusi_title")));
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    column->addSpacing(qRound(spacer.s()));

    auto *detailRow = new QHBoxLayout;
    detailRow->setContentsMargins(0, 0, 0, 0);
    auto *details = new QVBoxLayout;
    details->setContentsMargins(0, 0, 0, 0);
    details->setSpacing(qRound(spacer.xs()));
    // Each name serves both as copy key and as object name: "mudah" reads solusi_mudah_title and
    // solusi_mudah_desc and names its label loginCopyDetail_mudah.
    for (const char *name : {"terintegrasi", "mudah", "efisien"}) {
        auto *line = new QLabel(m_cell);
        line->setObjectName(QStringLiteral("loginCopyDetail_") + QLatin1String(name));
        line->setTextFormat(Qt::RichText);
        line->setWordWrap(true);
        line->setText(detailHtml(QLatin1String(name)));
        details->addWidget(line);
        m_details << line;
    }
    // Stretches of 8 and 2 keep the lines to about four fifths of the column's width.
    detailRow->addLayout(details, 8);
    detailRow->addStretch(2);
    column->addLayout(detailRow);
    column->addSpacing(qRound(spacer.xl()));

    m_illustration->setObjectName(QStringLiteral("loginIllustration"));
    // The only stretch in the column, so the illustration takes the height the texts leave.
    column->addWidget(m_illustration, 1);
}

void LoginCopywriting::applyWindowSize(const QSizeF &window)
{
    const CopyPaneScale scale = CopyPaneScale::forWindow(window);
    TextStyle title{FontFamily::poppins, scale.titleFontSize(), 600, kInk};
    title.applyTo(m_title);
    const TextStyle detail{FontFamily::mulish, scale.detailFontSize(), 400, kInk};
    for (QLabel *line : std::as_const(m_details))
        detail.applyTo(line);
}

void LoginCopywriting::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void LoginCopywriting::place()
{
    // Across 3 + 16 + 2 parts, down 1 + 16 + 1; the middle cell holds the column.
    const double left = width() * 3 / 21.0;
    const double top = height() / 18.0;
    // For 1050 x 900 the cell starts at 150, 50 and measures 800 x 800, leaving 100 on the right
    // and 50 below.
    m_cell->setGeometry(QRectF(left, top, width() * 16 / 21.0, height() * 16 / 18.0).toRect());
}
