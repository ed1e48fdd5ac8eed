#pragma once

#include <QList>
#include <QString>

class StyledText;
struct AppTextStyleData;

/*
 * Whether a text shows as written at a width: the kit's layout wraps at word
 * boundaries but breaks a word that does not fit its line anywhere, and
 * closes its last line with an ellipsis. A table's cell must show neither a
 * broken word ("BAMBAN" / "G") nor a value cut short, so the table asks
 * these for the narrowest width a text may be given.
 */
namespace WholeText {

// Where each shown line starts in the text (an index into it), laid out as
// the kit lays it out at that width.
QList<int>
lineStarts(const QString &text, const AppTextStyleData &style, int maxLines, double width);
// True when a line starts where the text offers no line break (inside a word).
bool breaksAWord(const QString &text, const QList<int> &starts);
// True when at that width nothing is closed with an ellipsis and no word broken.
bool showsWhole(const QString &text, const AppTextStyleData &style, int maxLines, double width);
// The narrowest width at which the styled text shows all it shows at its
// natural width, with no word broken.
int wholeWidth(const StyledText *text);

} // namespace WholeText
