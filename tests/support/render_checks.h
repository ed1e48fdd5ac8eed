#pragma once

#include "support/table_checks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRect>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

/*
 * What a rendered picture must show besides being written: every label's text
 * fits its box, a dialog, popup, menu or picker lies inside the window it
 * belongs to, the floating help button covers no control, no widget is cut by
 * its window or by a scroll viewport that cannot scroll to it, and the tables
 * keep their columns in view. The render tests run `shotFaults` (CHECK_SHOT)
 * on each shot, so a layout that cuts or covers something fails the test
 * instead of waiting for an eye.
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

// The first character of `text` that no installed font can draw in `font`
// (shown as a blank gap or a box), as "U+XXXX", or an empty text.
inline QString undrawnCharacter(const QString &text, const QFont &font)
{
    // The app's own fonts hold every ASCII letter; the rest is laid out one
    // character at a time, through the fallback fonts as the label would.
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c.unicode() < 0x80 || c.isSpace() || c.isLowSurrogate() ||
            c.category() == QChar::Other_Format || c.category() == QChar::Mark_NonSpacing)
            continue;
        const bool pair = c.isHighSurrogate() && at + 1 < text.size();
        QTextLayout layout(text.mid(at, pair ? 2 : 1), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns()) {
            if (run.glyphIndexes().contains(0u)) {
                const char32_t code =
                    pair ? QChar::surrogateToUcs4(c, text.at(at + 1)) : c.unicode();
                return QStringLiteral("U+%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper();
            }
        }
    }
    return {};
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
        if (!label || !label->wordWrap() || label->inherits("MessageLabel"))
            return {};
    }
    if (!label)
        return {};
    const QRect box = label->contentsRect().adjusted(
        label->margin(), label->margin(), -label->margin(), -label->margin());
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (label->wordWrap()) {
        // A wrapped label breaks only between words: a word longer than its
        // line (a path, a file name) runs past the edge.
        if (rich)
            return {};
        QTextLayout layout(text, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        double widest = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(box.width());
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
        if (widest > box.width() + slack)
            return QStringLiteral("runs past its edge: a word needs a width of %1")
                .arg(int(std::ceil(widest)));
        return {};
    }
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
    // A character no font has is drawn as a gap: the text is not all there.
    if (const QString missing = undrawnCharacter(text, label->font()); !missing.isEmpty())
        return QStringLiteral("draws no glyph for %1").arg(missing);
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
        const auto *elided = qobject_cast<const ElidedLabel *>(widget);
        const auto *styled = qobject_cast<const StyledText *>(widget);
        if (!qobject_cast<const QLabel *>(widget) && !styled && !elided)
            continue;
        if (!widget->isVisibleTo(root) || widget->width() <= 0)
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget);
            label && allowed.contains(label->text()))
            continue;
        QString reason;
        if (elided || styled) {
            // Drawn by the widget itself: cut by design at its width, but
            // each character must have a glyph.
            const QString missing =
                elided ? undrawnCharacter(elided->text(), elided->font())
                       : undrawnCharacter(styled->text(), styled->textStyle().font());
            if (!missing.isEmpty())
                reason = QStringLiteral("draws no glyph for %1").arg(missing);
        }
        if (reason.isEmpty() && !elided)
            reason = cutReason(widget);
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

// `widget`'s rectangle in global coordinates, cut by every parent up to its
// window: the part a user can see.
inline QRect visibleRect(const QWidget *widget)
{
    QRect rect = globalRect(widget);
    for (const QWidget *parent = widget->parentWidget(); parent && !widget->isWindow();
         parent = parent->parentWidget()) {
        rect &= globalRect(parent);
        if (parent->isWindow())
            break;
    }
    return rect;
}

inline QString describeAt(const QWidget *widget)
{
    const QRect rect = globalRect(widget);
    QString name = describe(widget);
    if (!widget->objectName().isEmpty())
        name += QStringLiteral(" (%1)").arg(QString::fromLatin1(widget->metaObject()->className()));
    return name + QStringLiteral(" at (%1,%2)").arg(rect.x()).arg(rect.y());
}

// True for what a user clicks or types into: Qt's controls, and the app's own
// widgets that take focus or show the pointing hand. Scroll areas and item
// views are surfaces, not controls (their scroll bars count on their own).
inline bool isControl(const QWidget *widget)
{
    if (qobject_cast<const QAbstractScrollArea *>(widget) &&
        !qobject_cast<const QTextEdit *>(widget) && !qobject_cast<const QPlainTextEdit *>(widget))
        return false;
    if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
        qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget) ||
        qobject_cast<const QAbstractSlider *>(widget) || qobject_cast<const QTextEdit *>(widget) ||
        qobject_cast<const QPlainTextEdit *>(widget))
        return true;
    if (widget->testAttribute(Qt::WA_SetCursor) &&
        widget->cursor().shape() == Qt::PointingHandCursor)
        return true;
    return widget->focusPolicy() != Qt::NoFocus;
}

// True when `top` is painted over `below` (both in one window): a child over
// its parent, and of two siblings the later one in the stacking order.
inline bool isPaintedOver(const QWidget *top, const QWidget *below)
{
    QList<const QWidget *> topChain;
    for (const QWidget *w = top; w; w = w->isWindow() ? nullptr : w->parentWidget())
        topChain.prepend(w);
    QList<const QWidget *> belowChain;
    for (const QWidget *w = below; w; w = w->isWindow() ? nullptr : w->parentWidget())
        belowChain.prepend(w);
    qsizetype common = 0;
    while (common < topChain.size() && common < belowChain.size() &&
           topChain.at(common) == belowChain.at(common))
        ++common;
    if (common == belowChain.size())
        return true; // `below` holds `top`
    if (common == topChain.size() || common == 0)
        return false; // `top` holds `below`, or another window
    const QObjectList &siblings = topChain.at(common - 1)->children();
    const auto indexOf = [&siblings](const QWidget *widget) {
        return siblings.indexOf(const_cast<QWidget *>(widget));
    };
    return indexOf(topChain.at(common)) > indexOf(belowChain.at(common));
}

// True when `widget` lies in a page scroll that can still move on towards
// its end: the help button floats over the page, and what passes under it
// on the way is reached by scrolling on (helpButtonAtEndFaults judges the end).
inline bool scrollsOnPast(const QWidget *widget)
{
    for (const QWidget *up = widget->parentWidget(); up && !up->isWindow();
         up = up->parentWidget()) {
        const auto *area = qobject_cast<const QScrollArea *>(up);
        if (area && area->verticalScrollBar()->value() < area->verticalScrollBar()->maximum())
            return true;
    }
    return false;
}

// Visible controls under `window` that a floating help button is painted
// over where no scrolling takes them from under it.
inline QStringList helpButtonFaults(const QWidget *window)
{
    QStringList faults;
    const auto helps = window->findChildren<QWidget *>();
    for (const QWidget *help : helps) {
        if (!help->inherits("TutorialFloatingButton") || !help->isVisibleTo(window))
            continue;
        // The round button itself; its hint shows only under the pointer.
        const auto *button = help->findChild<QAbstractButton *>();
        const QRect covered = visibleRect(button ? static_cast<const QWidget *>(button) : help);
        const auto widgets = window->findChildren<QWidget *>();
        for (const QWidget *widget : widgets) {
            if (widget == help || help->isAncestorOf(widget) || widget->isAncestorOf(help))
                continue;
            if (!widget->isVisibleTo(window) || !isControl(widget))
                continue;
            const QRect overlap = visibleRect(widget) & covered;
            if (overlap.isEmpty() || !isPaintedOver(help, widget) || scrollsOnPast(widget))
                continue;
            faults << QStringLiteral("the help button covers %1 (%2x%3 px of it)")
                          .arg(describeAt(widget))
                          .arg(overlap.width())
                          .arg(overlap.height());
        }
    }
    return faults;
}

// True when `widget` lies on the content of a scroll area (its viewport or
// what scrolls in it) or is a scroll bar: what a scrolling page shows.
inline bool isScrolledContent(const QWidget *widget)
{
    for (const QWidget *up = widget; up && !up->isWindow(); up = up->parentWidget()) {
        if (qobject_cast<const QScrollBar *>(up))
            return true;
        const auto *area = up->parentWidget()
                               ? qobject_cast<const QAbstractScrollArea *>(up->parentWidget())
                               : nullptr;
        if (area && area->viewport() == up)
            return true;
    }
    return false;
}

// The band along the bottom of a page that holds the floating help button.
// The button floats over the page: the page runs under it to the window's
// bottom edge, so each point of the band beside the button lies on the page
// (its scrolling content, or a part of it such as a footer bar), never on
// the empty margin of a frame or of a page that stops above the button.
inline QStringList helpBandFaults(const QWidget *window)
{
    QStringList faults;
    const auto helps = window->findChildren<QWidget *>();
    for (const QWidget *help : helps) {
        if (!help->inherits("TutorialFloatingButton") || !help->isVisibleTo(window))
            continue;
        const QWidget *host = help->parentWidget();
        const auto *button = help->findChild<QAbstractButton *>();
        const QRect round = globalRect(button ? static_cast<const QWidget *>(button) : help);
        const QRect hostAt = globalRect(host);
        const int y = round.center().y();
        for (int x = hostAt.left() + 4; x < round.left() - 8; x += 16) {
            const QWidget *at = host->childAt(host->mapFromGlobal(QPoint(x, y)));
            bool sidebar = false;
            for (const QWidget *up = at; up && up != host; up = up->parentWidget())
                sidebar = sidebar || up->inherits("AppDrawer");
            if (sidebar || (at && isScrolledContent(at)))
                continue;
            // A container's own margin: it holds the page's scroll but none of
            // its content shows here.
            if (at && !at->findChild<QAbstractScrollArea *>())
                continue;
            faults << QStringLiteral("the help button's band at (%1,%2) shows %3, not the page: "
                                     "the page stops %4 px above the window's bottom")
                          .arg(x - globalRect(window).x())
                          .arg(y - globalRect(window).y())
                          .arg(at ? describeAt(at) : describeAt(host))
                          .arg(hostAt.bottom() - y);
            break;
        }
    }
    return faults;
}

// The controls that the help button covers with each page scroll under it
// scrolled to its end: a scrolling page ends with room enough for its last
// control to scroll clear of the button. Each scroll is put back after.
inline QStringList helpButtonAtEndFaults(const QWidget *window)
{
    QStringList faults;
    const auto helps = window->findChildren<QWidget *>();
    for (const QWidget *help : helps) {
        if (!help->inherits("TutorialFloatingButton") || !help->isVisibleTo(window))
            continue;
        const QRect covered = visibleRect(help);
        const auto areas = help->parentWidget()->findChildren<QScrollArea *>();
        for (QScrollArea *area : areas) {
            QScrollBar *bar = area->verticalScrollBar();
            if (!area->isVisibleTo(window) || bar->maximum() <= 0 ||
                !visibleRect(area->viewport()).intersects(covered))
                continue;
            const int before = bar->value();
            bar->setValue(bar->maximum());
            const QStringList covering = helpButtonFaults(window);
            for (const QString &fault : covering)
                faults << fault +
                              QStringLiteral(" with %1 scrolled to its end").arg(describe(area));
            bar->setValue(before);
        }
    }
    return faults;
}

// The visible menus, pickers and popups of the application (windows of their
// own), which must lie wholly inside `window`.
inline QList<QWidget *> visiblePopups(const QWidget *window)
{
    QList<QWidget *> popups;
    const auto tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        if (top != window && top->isVisible() && (top->windowFlags() & Qt::Popup) == Qt::Popup)
            popups << top;
    }
    return popups;
}

// What the user sees of `window`: its picture with its popups (panels,
// pickers, menus: windows of their own) painted over it where they show, the
// one open on top painted last. A popup cut to its rounded box (where no
// compositor draws translucent windows) shows the window through its corners.
inline QImage windowPicture(QWidget *window)
{
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    QList<QWidget *> popups = visiblePopups(window);
    std::stable_partition(popups.begin(), popups.end(), [](const QWidget *popup) {
        return popup != QApplication::activePopupWidget();
    });
    for (QWidget *popup : std::as_const(popups)) {
        const QPoint at = window->mapFromGlobal(popup->mapToGlobal(QPoint()));
        const QRegion mask = popup->mask();
        painter.setClipRegion(mask.isEmpty() ? QRegion(shot.rect()) : mask.translated(at));
        painter.drawPixmap(at, popup->grab());
    }
    painter.end();
    return shot.toImage();
}

// The buttons of `popup` that a user cannot reach: outside the part of the
// popup that lies in the window. Those in a scrolling list are the list's
// to bring into view.
inline QStringList unreachableButtons(const QWidget *popup, const QRect &area)
{
    QStringList faults;
    const QRect reach = globalRect(popup) & area;
    const auto buttons = popup->findChildren<QAbstractButton *>();
    for (const QAbstractButton *button : buttons) {
        if (button->window() != popup || !button->isVisibleTo(popup))
            continue;
        bool scrolls = false;
        for (const QWidget *up = button->parentWidget(); up && up != popup; up = up->parentWidget())
            scrolls = scrolls || qobject_cast<const QAbstractScrollArea *>(up);
        const QRect at = globalRect(button);
        if (scrolls || reach.contains(at))
            continue;
        faults << QStringLiteral("%1 of %2 lies outside the window: no one can press it")
                      .arg(describeAt(button), describe(popup));
    }
    return faults;
}

inline QStringList popupFaults(const QWidget *window)
{
    QStringList faults;
    const QRect area = globalRect(window);
    const auto popups = visiblePopups(window);
    for (const QWidget *popup : popups) {
        faults += unreachableButtons(popup, area);
        const QRect at = globalRect(popup);
        if (!area.contains(at)) {
            faults << QStringLiteral("%1 (%2x%3) is not inside the window (%4,%5 %6x%7)")
                          .arg(describeAt(popup))
                          .arg(at.width())
                          .arg(at.height())
                          .arg(area.x())
                          .arg(area.y())
                          .arg(area.width())
                          .arg(area.height());
        }
    }
    return faults;
}

// The windows of their own (panels, menus, pickers) that cover `widget`, a
// part of a page (a popup of the page's modal layer, say): such a window lies
// above the whole page, so what it overlaps of the widget is hidden.
inline QStringList windowsOver(const QWidget *widget)
{
    QStringList faults;
    const QRect at = visibleRect(widget);
    const auto tops = QApplication::topLevelWidgets();
    for (const QWidget *top : tops) {
        if (top == widget->window() || !top->isVisible())
            continue;
        const QRect overlap = globalRect(top) & at;
        if (overlap.isEmpty())
            continue;
        faults << QStringLiteral("%1 covers %2 (%3x%4 px of it)")
                      .arg(describeAt(top), describeAt(widget))
                      .arg(overlap.width())
                      .arg(overlap.height());
    }
    return faults;
}

namespace Detail {

// Walks the widgets under `parent`: one that sticks out of the window's
// rectangle is cut (its children are not reported again); the content of a
// scroll area is cut where it passes the viewport on a side the area cannot
// scroll. What lies inside a scrolling viewport or an item view is left to
// the scrolling.
inline void collectCut(const QWidget *parent, const QRect &area, bool scrolled, QStringList &faults)
{
    const auto *scrollArea = parent->parentWidget()
                                 ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget())
                                 : nullptr;
    const bool isViewport = scrollArea && scrollArea->viewport() == parent;
    if (isViewport && qobject_cast<const QAbstractItemView *>(scrollArea))
        return;
    // A table scrolls sideways by its own bar below it; the table checks judge it.
    if (isViewport) {
        for (const QWidget *up = scrollArea; up; up = up->parentWidget()) {
            if (up->inherits("Datatable"))
                return;
        }
    }
    const auto *scrollContent = qobject_cast<const QScrollArea *>(scrollArea);
    const auto children = parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *child : children) {
        if (child->isWindow() || child->isHidden() || child->width() <= 0 || child->height() <= 0)
            continue;
        // Passing surfaces (toasts, snackbars) keep their cards inside by the
        // kit's own rule; their see-through shadow room may pass the edge.
        if (child->inherits("AppOverlay"))
            continue;
        // What else lies on a viewport (a shadow along its edge) is drawn
        // clipped to it on purpose.
        if (isViewport && scrollContent && child != scrollContent->widget())
            continue;
        if (isViewport) {
            const QRect inner = parent->rect();
            const QRect geometry = child->geometry();
            const bool sideways =
                geometry.left() < inner.left() - 1 || geometry.right() > inner.right() + 1;
            const bool upDown =
                geometry.top() < inner.top() - 1 || geometry.bottom() > inner.bottom() + 1;
            const QScrollBar *across = scrollArea->horizontalScrollBar();
            const QScrollBar *down = scrollArea->verticalScrollBar();
            const bool canSideways = across && across->isVisible() && across->maximum() > 0;
            const bool canDown = down && down->isVisible() && down->maximum() > 0;
            if ((sideways && !canSideways) || (upDown && !canDown)) {
                faults << QStringLiteral("%1 (%2x%3) is cut by the viewport of %4 (%5x%6), "
                                         "which cannot scroll to it")
                              .arg(describeAt(child))
                              .arg(geometry.width())
                              .arg(geometry.height())
                              .arg(describe(scrollArea))
                              .arg(inner.width())
                              .arg(inner.height());
                continue;
            }
            collectCut(child, area, true, faults);
            continue;
        }
        const QRect at = globalRect(child);
        if (!scrolled && !area.adjusted(-1, -1, 1, 1).contains(at)) {
            faults << QStringLiteral("%1 (%2x%3) is cut by the window")
                          .arg(describeAt(child))
                          .arg(at.width())
                          .arg(at.height());
            continue;
        }
        collectCut(child, area, scrolled, faults);
    }
}

} // namespace Detail

// Visible widgets under `window` cut by it, or by a scroll viewport that
// cannot scroll to them.
inline QStringList cutWidgetFaults(const QWidget *window)
{
    QStringList faults;
    Detail::collectCut(window, globalRect(window), false, faults);
    return faults;
}

// The checks of a shot but the texts': the window has the shot's size, no
// control lies under the help button, every popup is inside the window,
// nothing is cut, and the tables keep their columns in view.
inline QStringList layoutFaults(const QWidget *window, QSize size)
{
    QStringList faults;
    if (window->size() != size) {
        faults << QStringLiteral("the window is %1x%2, the shot wants %3x%4")
                      .arg(window->width())
                      .arg(window->height())
                      .arg(size.width())
                      .arg(size.height());
    }
    faults += helpButtonFaults(window);
    faults += helpButtonAtEndFaults(window);
    faults += popupFaults(window);
    faults += cutWidgetFaults(window);
    faults += tableFaults(window);
    return faults;
}

// Every check of a shot, each fault described: the texts of the window and of
// its popups fit (but those in `allowedTexts`), and the layout checks above.
inline QStringList
shotFaults(const QWidget *window, QSize size, const QStringList &allowedTexts = {})
{
    QStringList faults = cutLabels(window, allowedTexts);
    const auto popups = visiblePopups(window);
    for (const QWidget *popup : popups)
        faults += cutLabels(popup, allowedTexts);
    return faults + layoutFaults(window, size);
}

// The size a shot is taken at, read from the running test's data tag
// ("1366x768"); the window's own size when the tag names none.
inline QSize taggedSize(const QWidget *window)
{
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    const QStringList parts = tag.split(u'x');
    bool wide = false;
    bool high = false;
    if (parts.size() == 2) {
        const QSize size(parts.at(0).toInt(&wide), parts.at(1).toInt(&high));
        if (wide && high)
            return size;
    }
    return window->size();
}

// Records a failure (and returns false) for every fault of the shot; it does
// not leave the caller.
inline bool checkShot(const QWidget *window,
                      QSize size,
                      const char *file,
                      int line,
                      const QStringList &allowedTexts = {})
{
    const QStringList faults = shotFaults(window, size, allowedTexts);
    return QTest::qVerify(faults.isEmpty(),
                          "the shot shows no fault",
                          qPrintable(faults.join(QStringLiteral("\n   "))),
                          file,
                          line);
}

// The layout checks alone, for a test that checks the texts on its own.
inline bool checkLayout(const QWidget *window, const char *file, int line)
{
    const QStringList faults = layoutFaults(window, window->size());
    return QTest::qVerify(faults.isEmpty(),
                          "the shot shows no fault",
                          qPrintable(faults.join(QStringLiteral("\n   "))),
                          file,
                          line);
}

} // namespace RenderChecks

#define CHECK_TEXTS(root) RenderChecks::checkTexts((root), __FILE__, __LINE__)
#define CHECK_TEXTS_EXCEPT(root, allowed)                                                          \
    RenderChecks::checkTexts((root), __FILE__, __LINE__, (allowed))
#define CHECK_INSIDE(inner, window) RenderChecks::checkInside((inner), (window), __FILE__, __LINE__)
// Every check of a shot of `window`, at the size its data tag names.
#define CHECK_SHOT(window)                                                                         \
    RenderChecks::checkShot((window), RenderChecks::taggedSize(window), __FILE__, __LINE__)
#define CHECK_SHOT_EXCEPT(window, allowed)                                                         \
    RenderChecks::checkShot(                                                                       \
        (window), RenderChecks::taggedSize(window), __FILE__, __LINE__, (allowed))
#define CHECK_LAYOUT(window) RenderChecks::checkLayout((window), __FILE__, __LINE__)
