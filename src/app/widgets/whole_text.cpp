#include "whole_text.h"

#include "styled_text.h"

#include <QCache>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>

namespace WholeText {

namespace {
constexpr double kUnbounded = 1.0e7;

// The kit's layout (AppTextLayout): the same wrap mode and line widths.
QList<int>
layoutStarts(QString text, const AppTextStyleData &style, int maxLines, double width, bool *cut)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, style.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<int> starts;
    *cut = false;
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width > 0 ? width : kUnbounded);
        if (maxLines > 0 && starts.size() == maxLines) {
            *cut = true;
            break;
        }
        starts.append(line.textStart());
    }
    layout.endLayout();
    return starts;
}
} // namespace

QList<int>
lineStarts(const QString &text, const AppTextStyleData &style, int maxLines, double width)
{
    bool cut = false;
    return layoutStarts(text, style, maxLines, width, &cut);
}

bool breaksAWord(const QString &text, const QList<int> &starts)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (const int start : starts) {
        if (start <= 0 || start >= text.size() || text.at(start - 1) == QLatin1Char('\n'))
            continue;
        breaks.setPosition(start);
        if (!breaks.isAtBoundary())
            return true;
    }
    return false;
}

bool showsWhole(const QString &text, const AppTextStyleData &style, int maxLines, double width)
{
    bool cut = false;
    const QList<int> starts = layoutStarts(text, style, maxLines, width, &cut);
    return !cut && !breaksAWord(text, starts);
}

namespace {

// The narrowest width at which the text shows all it shows at its natural
// width, with no word broken.
int searchWholeWidth(const StyledText *text)
{
    const int natural = text->sizeHint().width();
    const QString shown = text->text();
    // A one-line text shows whole only at its full length; one cut even at
    // its natural width (more lines than it may show) shows no more when
    // narrower.
    if (text->maxLines() == 1 || !showsWhole(shown, text->textStyle(), text->maxLines(), natural))
        return natural;
    // Narrower, it shows whole until a word breaks or the lines run out:
    // found by halving.
    int low = 0;
    int high = natural;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        (showsWhole(shown, text->textStyle(), text->maxLines(), middle) ? high : low) = middle;
    }
    return high;
}

} // namespace

int wholeWidth(const StyledText *text)
{
    // A table asks this of each of its texts every time it fills, and the
    // same names, dates and states come back page after page: each answer is
    // kept (colour aside, nothing of the style changes a line).
    const AppTextStyleData &style = text->textStyle();
    const QChar gap(0x1f);
    const QString key = text->text() + gap + style.family + gap + QString::number(style.size) +
                        gap + QString::number(style.weight) + gap + QString::number(style.height) +
                        gap + QString::number(style.letterSpacing.value_or(0)) + gap +
                        QString::number(text->maxLines());
    static QCache<QString, int> kept(4096);
    if (const int *found = kept.object(key))
        return *found;
    const int whole = searchWholeWidth(text);
    kept.insert(key, new int(whole));
    return whole;
}

} // namespace WholeText
