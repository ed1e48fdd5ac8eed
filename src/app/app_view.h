#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>

class AppProviders;
class AppTheme;
class LeaveConfirmationDialog;
class ModalLayer;
class PageStackRouter;
class ResponsiveBreakpoints;

/*
 * The root view and the app's one main window. It publishes the app-wide
 * objects (made on first read; the theme holder first, which it also installs
 * as the kit's active theme), the responsive breakpoints of its width and
 * the modal layer to every view below it, and holds the router's page stack,
 * which it lends to AppNavigator together with the leave question for as
 * long as it lives.
 */
class AppView : public QWidget
{
    Q_OBJECT

public:
    // The smallest window at which every page still works: the pages' layouts
    // are drawn for desktop widths (a 280 px sidebar beside the content).
    static constexpr QSize kMinimumSize{1024, 640};

    // The size the window opens at on a screen with that available area: a
    // large share of it, at least the minimum, never more than the area.
    static QSize initialSize(const QSize &available);

    explicit AppView(QWidget *parent = nullptr);
    ~AppView() override;

    AppProviders *providers() const { return m_providers; }
    ResponsiveBreakpoints *breakpoints() const { return m_breakpoints; }
    ModalLayer *modalLayer() const { return m_modalLayer; }
    PageStackRouter *router() const { return m_router; }

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The close asked first, as every way off a form with unsent input does;
    // a confirmed question closes the window. A question already on screen
    // for another way out answers the close too.
    QCoro::Task<> closeAfterQuestion();
    // Ends what still waits on this window (dialogs, then pushes waiting for
    // their pages) while it is whole and the event loop still runs.
    void endWaits();
    void registerAppWideObjects();
    // Applies the theme holder's current theme to the window; runs at start and
    // after every theme change, and keeps the pages and the navigator as they are.
    void rebuild();
    // Tells once each, in a popup, that a sign-in or a setting lasts this run
    // only and that a damaged settings file was set aside (see StorageNotice).
    void tellStorageNotices();
    QCoro::Task<> tellEachStorageNotice();

    AppProviders *m_providers;
    AppTheme *m_theme = nullptr;
    ResponsiveBreakpoints *m_breakpoints;
    PageStackRouter *m_router;
    QWidget *m_startupCover = nullptr;
    ModalLayer *m_modalLayer;
    std::unique_ptr<LeaveConfirmationDialog> m_leaveConfirmation;
    bool m_tellingStorage = false;
    // A close waits for the answer of the question on screen.
    bool m_closeWaits = false;
    // A close came while a dialog window (a file dialog) blocked this one.
    bool m_closeWhenUnblocked = false;
};
