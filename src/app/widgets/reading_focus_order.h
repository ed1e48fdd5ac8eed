#pragma once

#include <QList>

class QRect;
class QWidget;

/*
 * Tab in reading order. Qt chains a window's controls in the order they were
 * created, so a field that a form adds or replaces later (the number field
 * that follows the chosen document type, the page of a wizard's next step)
 * comes last in the chain while the eye sees it in the middle. A page or
 * dialog that shows such forms moves the focus with these instead: its
 * controls are ordered by the layouts that place them, top to bottom and left
 * to right, at the moment Tab is pressed, so the order never goes stale.
 * Children outside any layout (an overlay's button) come before the first
 * laid-out sibling that reads after them; a bar laid across the top of a
 * page comes before the page.
 * A part held to no height or width (a panel rolled up) holds no stop.
 * A part marked with the property kPassedBy (a bar that comes and goes with
 * the scroll and repeats controls the page has) is no stop, nor is anything in
 * it: Tab would meet it one way round and not the other.
 */
namespace ReadingFocusOrder {

inline constexpr char kPassedBy[] = "tabPassesBy";

// A scroll area marked with this property is a stop of its own (a letter that
// is read by scrolling it with the arrows); other scroll areas take the focus
// only to scroll and Tab passes them by.
inline constexpr char kScrollStop[] = "tabStopScrolls";

// A scroll area with a bar laid over the top of its view (a header that
// stays while the page scrolls under it) holds the bar's height in this
// property: a control brought into view goes below the bar, not under it.
inline constexpr char kCoveredTop[] = "revealCoveredTop";

// A control marked with this property undoes or removes something (a
// service disconnected, a package stopped): the keys never arrive on it by
// themselves, only by the user's Tab or click.
inline constexpr char kDestructive[] = "destructiveAction";

// Brings the control's field, with room for its focus ring, whole into view
// in every scroll area around it (below a bar laid over the area's top).
void reveal(QWidget *control);

// reveal() for a part that has just appeared (an alert, a field's error):
// once its layouts have given it its place, it is brought into view, so a
// message shown below the fold is not left unseen. The focus stays where it is.
void revealOnceLaidOut(QWidget *part);

// The controls under root that Tab stops at, in reading order.
QList<QWidget *> tabStops(QWidget *root);

// Where the keys arrive in root when it opens (a page, a dialog): its first
// stop in reading order that is no destructive action; nullptr when it has
// none.
QWidget *arrivalStop(QWidget *root);

// The stop under root that stands at `place` (in root's coordinates) or reads
// first after it: where the keys go when the control that had them there
// has gone (a part built anew puts its own control in the same place); the
// first stop when none reads after it; nullptr when root holds no stop.
QWidget *stopAtOrAfter(QWidget *root, const QRect &place);

// Moves the focus to the next (or previous) control under root from the one
// that has it, wrapping at the ends; false when root holds no control to stop
// at. A focused container (a page that took the focus after a step change)
// counts at its place: Tab goes to its first control.
bool moveFocus(QWidget *root, bool next);

// A part built anew in place of another (a header's account menu once the
// session has been read): when the old part holds the keys, the new one is
// shown at once and its control of the same name takes them (the new part
// itself when the old one had them), so that they do not end nowhere as the
// old part goes. Called before the old part is hidden or deleted.
void handKeysOver(const QWidget *oldPart, QWidget *newPart);

} // namespace ReadingFocusOrder
