/*
 * Builds the small widgets and text helpers of the identity-check screens: icons, rules, table
 * cells and a link-like button. The factory functions return widgets without a parent, so the
 * caller must put them in a layout or give them one.
 */
#include "ktp_widgets.h"

#include "app/widgets/styled_text.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"

#include <QLabel>
#include <QPainter>
#include <QTextLayout>

namespace {

// A text that asks for a set width (wrapping inside it) rather than for its
// one-line length, and may be given less.
class CellText : public StyledText
{
public:
    CellText(const QString &text, AppTextStyleData style, int maxLines, int width)
        : StyledText(text, std::move(style), maxLines, Qt::AlignLeft | Qt::AlignVCenter)
        , m_width(width)
    {
        setMinimumHeight(36);
    }

    // The height is worked out for the wanted width, so a text that wraps at that width asks for
    // room for its wrapped lines.
    QSize sizeHint() const override { return {m_width, heightForWidth(m_width)}; }

private:
    int m_width;
};

class IconView : public QWidget
{
public:
    IconView(AppIcon icon, int size, QColor color)
        : m_icon(std::move(icon))
        , m_color(color)
    {
        setFixedSize(size, size);
        // Clicks pass through to the widget underneath, so an icon placed on a clickable parent
        // does not swallow them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_icon.paint(painter, rect(), m_color);
    }

private:
    AppIcon m_icon;
    QColor m_color;
};

} // namespace

namespace KtpWidgets {

QWidget *icon(const AppIcon &icon, int size, const QColor &color)
{
    return new IconView(icon, size, color);
}

QWidget *line(const QColor &color)
{
    auto *line = new QWidget;
    line->setFixedHeight(1);
    // A plain widget does not fill its own background by default; without this the palette colour
    // set below would not show.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    return line;
}

AppIcon named(const char *name)
{
    return AppIcon::fromAsset(QStringLiteral("assets/icons/%1.svg").arg(QLatin1String(name)));
}

} // namespace KtpWidgets

namespace KtpWidgets {

QFont font(const QString &family, int pixelSize, int weight)
{
    QFont result(family);
    // Pixels rather than points, so the size does not depend on the screen's DPI.
    result.setPixelSize(pixelSize);
    result.setWeight(QFont::Weight(weight));
    return result;
}

// Lays the text out a line at a time and remembers in consumed where the last line ended. If "Ayu
// Sri Dewi Lestari" breaks after "Sri " and "Dewi ", consumed is 13 of 20, so "Lestari" is joined
// back to "Dewi" and the whole is elided to the width. An empty text gives an empty string.
QString twoLines(const QString &text, const QFont &font, int width)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    QStringList lines;
    int consumed = 0;
    for (int n = 0; n < 2; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        consumed = line.textStart() + line.textLength();
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        // One word longer than the width: cut it cleanly rather than mid-glyph.
        if (line.naturalTextWidth() > width) {
            lines.last() = QFontMetrics(font).elidedText(lines.last(), Qt::ElideRight, width);
            break;
        }
    }
    layout.endLayout();
    if (consumed < text.size() && !lines.isEmpty()) {
        // The remainder is appended before eliding so that the line overflows and gets its
        // ellipsis; eliding the fitted line alone would leave it unchanged and hide that text is
        // missing.
        const QFontMetrics metrics(font);
        lines.last() =
            metrics.elidedText(lines.last() + QStringLiteral(" ") + text.mid(consumed).trimmed(),
                               Qt::ElideRight,
                               width);
    }
    return lines.join(QLatin1Char('\n'));
}

StyledText *cellText(const QString &text, int width)
{
    const QString shown = text.isEmpty() ? QStringLiteral("-") : text;
    // Trimmed first, so that a stray space at either end does not count: "Budi " gets one line,
    // "Budi Santoso" up to two.
    const bool words = shown.trimmed().contains(QLatin1Char(' '));
    return new CellText(
        shown,
        fixedTextStyle(FontFamily::mulish, 14, 400, QColor(AppColors::darkText), 1.25),
        words ? 2 : 1,
        width);
}

TextLink::TextLink(const QString &text)
{
    setText(text);
    // Qualified, because inside the class the plain name finds the widget's own font() getter.
    setFont(KtpWidgets::font(FontFamily::poppins, 14, 500));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

QSize TextLink::sizeHint() const
{
    const QFontMetrics metrics(QAbstractButton::font());
    // The few extra pixels keep the glyphs from touching the widget's edges.
    return {metrics.horizontalAdvance(text()) + 2, metrics.height() + 4};
}

void TextLink::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(QAbstractButton::font());
    p.setPen(QColor(AppColors::primary));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace KtpWidgets
