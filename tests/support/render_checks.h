#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>
#include <cmath>

/*
 * What a rendered picture must show besides being written: every label's text
 * fits its box, and a dialog or popup lies inside the window it belongs to.
 * The render tests call these on each shot, so a layout that cuts a text or
 * pushes a dialog off the window fails the test instead of waiting for an eye.
 */
namespace RenderChecks {

// A description of a text widget for a failure message.
inline QString describe(const QWidget *widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        name += QStringLiteral(" \"%1\"").arg(label->text().left(40));
    return QStringLiteral("%1 in %2x%3").arg(name).arg(widget->width()).arg(widget->height());
}

// Why the widget's text does not fit its box, or an empty text when it fits.
// A text that wraps (or closes its last line with an ellipsis by design) is cut
// when its box is lower than the height it asks for at its width; a one-line
// label is cut when its box is narrower or lower than the text.
inline QString cutReason(const QWidget *widget)
{
    // One pixel of slack: metrics and layouts round differently.
    constexpr int slack = 1;
    const auto *label = qobject_cast<const QLabel *>(widget);
    if (label && (label->text().isEmpty() || !label->pixmap().isNull()))
        return {};
    if (widget->hasHeightForWidth()) {
        const int needed = widget->heightForWidth(widget->width());
        if (needed > widget->height() + slack)
            return QStringLiteral("needs a height of %1").arg(needed);
        return {};
    }
    if (!label)
        return {};
    const QRect box = label->contentsRect().adjusted(
        label->margin(), label->margin(), -label->margin(), -label->margin());
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        const int widest = int(std::ceil(document.idealWidth()));
        if (widest > box.width() + slack)
            return QStringLiteral("needs a width of %1").arg(widest);
        return {};
    }
    const QFontMetrics metrics(label->font());
    int widest = 0;
    const QStringList lines = text.split(u'\n');
    for (const QString &line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    if (widest > box.width() + slack)
        return QStringLiteral("needs a width of %1").arg(widest);
    // The descent may overhang the box; the letters' bodies may not.
    const int height = int(lines.size()) * metrics.height() - metrics.descent();
    if (height > box.height() + slack)
        return QStringLiteral("needs a height of %1").arg(height);
    return {};
}

// The visible texts under `root` (labels and the shared controls' styled texts)
// that their box cuts, each described.
// `allowed` names label texts that may overflow (each with its reason at the caller).
inline QStringList cutLabels(const QWidget *root, const QStringList &allowed = {})
{
    QStringList cut;
    const auto widgets = root->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        if (!qobject_cast<const QLabel *>(widget) && !widget->inherits("StyledText"))
            continue;
        if (!widget->isVisibleTo(root) || widget->width() <= 0)
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget);
            label && allowed.contains(label->text()))
            continue;
        const QString reason = cutReason(widget);
        if (!reason.isEmpty())
            cut.append(describe(widget) + QStringLiteral(": ") + reason);
    }
    return cut;
}

// The widget's rectangle in global coordinates.
inline QRect globalRect(const QWidget *widget)
{
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
}

// Records a failure of the running test (and returns false) when a visible text
// under `root` is cut. It does not leave the caller, so a helper that returns a
// picture can check it too.
inline bool
checkTexts(const QWidget *root, const char *file, int line, const QStringList &allowed = {})
{
    const QStringList cut = cutLabels(root, allowed);
    return QTest::qVerify(
        cut.isEmpty(), "no text is cut", qPrintable(cut.join(QStringLiteral("; "))), file, line);
}

// Records a failure (and returns false) when `inner`, a dialog or a popup,
// sticks out of `window`.
inline bool checkInside(const QWidget *inner, const QWidget *window, const char *file, int line)
{
    if (!QTest::qVerify(inner != nullptr, "inner", "nothing to check", file, line))
        return false;
    const QRect in = globalRect(inner);
    const QRect out = globalRect(window);
    const QString why =
        QStringLiteral("%1 at (%2,%3 %4x%5) is not inside the window at (%6,%7 %8x%9)")
            .arg(inner->objectName())
            .arg(in.x())
            .arg(in.y())
            .arg(in.width())
            .arg(in.height())
            .arg(out.x())
            .arg(out.y())
            .arg(out.width())
            .arg(out.height());
    return QTest::qVerify(out.contains(in), "lies inside the window", qPrintable(why), file, line);
}

} // namespace RenderChecks

#define CHECK_TEXTS(root) RenderChecks::checkTexts((root), __FILE__, __LINE__)
#define CHECK_TEXTS_EXCEPT(root, allowed)                                                          \
    RenderChecks::checkTexts((root), __FILE__, __LINE__, (allowed))
#define CHECK_INSIDE(inner, window) RenderChecks::checkInside((inner), (window), __FILE__, __LINE__)
