#pragma once

class QWidget;

/*
 * The waiting veil: the whole window dimmed to half black with a white
 * spinner in the middle, shown while a screen waits for a request. A tap
 * outside and Escape do not close it. hide() closes only a veil that show()
 * opened on the same window, the one opened last, and does nothing when none
 * is open: never a page or another dialog. A veil also closes when its
 * context is destroyed (a page that left while it waited).
 */
class FullScreenLoading
{
public:
    FullScreenLoading() = delete;

    static void show(QWidget *context);
    static void hide(QWidget *context);
    // True while a veil opened by show() is open on the window of context.
    static bool isShowing(QWidget *context);
};
