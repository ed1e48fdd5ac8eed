#pragma once

class QWidget;

/*
 * What a form page tells the navigator about its input: whether anything the
 * user typed, chose or picked has not been sent yet, valid or not (the most
 * complete input is the one a user least wants to lose). Only the page on
 * top speaks: a page kept below another (a push leaves it in the stack) may
 * still hear a late load, and must not change the question of the page above
 * it.
 */
namespace UnsentInput {

void report(const QWidget *page, bool unsent);

// A dialog's own change not yet sent (a typed field, a tick removed), from
// any widget inside the dialog: the window's close and the sign-out ask while
// it is held. The dialog's closing ends the hold, by whatever way it closed.
void reportDialog(const QWidget *inside, bool unsent);

// Nothing is unsent any more: the form was sent and accepted, or the user
// gave its input up. Leaving it asks nothing.
void settle();

} // namespace UnsentInput
