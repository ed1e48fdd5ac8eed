#pragma once

#include "support/backend_test_environment.h"
#include "support/manual_timers.h"
#include "support/test_support.h"

#include "style_kit/system/localization/translation_loader.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <memory>
#include <optional>

#include "app/app_view.h"
#include "app/components/shared/image/network_image_loader.h"
#include "app/screen/getting_started/app_tutorial_card_services.h"

/*
 * Base of the window tests of the sign-in road: the whole app in a real
 * window (offscreen) against the substitute backend, with the session's own
 * sign-in check, screen timers the test steps (ManualTimers), the browser
 * replaced by a list of opened addresses, analytics switched on, the app's
 * image loader (its disk cache in a folder of the test's own) and every log
 * line and Qt message collected, so a test can search them for secrets.
 */
class SignInWindowTestCase : public BackendTestCase
{
    Q_OBJECT

public:
    // Drops a window that a test's own cleanup kept.
    ~SignInWindowTestCase() override;

protected:
    void prepare() override;

    // Opens the root view at the size and waits until the splash has handed
    // over to the next page.
    void openApp(QSize size = {1366, 768});
    // As the app's start opens it: the app's faces registered and made the
    // default only after the window's first frame, so that what comes before
    // (a popup about the settings) is made without them.
    void openAppAsStarted(QSize size);
    // Steps the screen timers until the splash is gone; false when it stays.
    bool passSplash();
    AppView *view() const { return m_view.get(); }
    // Closes the window as a window manager does and destroys it, as the app
    // does once its last window has closed.
    void closeApp();
    ManualTimers &timers() { return *m_timers; }

    QWidget *currentPage() const;
    QString currentPageName() const;
    template<typename T>
    T *pageChild(const QString &name) const
    {
        QWidget *page = currentPage();
        return page ? page->findChild<T *>(name) : nullptr;
    }
    // The top dialog of the window's modal layer, or nullptr.
    QWidget *topDialog() const;
    // How many questions ("alertDialogView") are open at once.
    int questions() const;

    // Anything still telling the user to wait: a loading button, a veil or
    // spinner on the modal layer, the splash. Empty when nothing is.
    QStringList waitingIndicators() const;

    // Types into a field found on the current page by object name.
    void typeInto(const QString &fieldName, const QString &text);

    QList<QUrl> openedUrls() const { return m_opened; }
    // Every AppLocalLogger line and every Qt message of the test so far.
    QStringList output() const;
    // Forgets that output (a long run keeps only what it still checks).
    void clearOutput();
    TestSupport::LogCapture &logs() { return *m_logs; }

private Q_SLOTS:
    void cleanup();

private:
    void dropView();

    TranslationLoader m_translations;
    QTemporaryDir m_imageCache;
    std::unique_ptr<NetworkImageLoader> m_images;
    // The tutorial cards' thumbnails, records and player, as the app installs them.
    AppTutorialCardServices m_tutorialCards;
    std::unique_ptr<AppView> m_view;
    std::unique_ptr<ManualTimers> m_timers;
    std::unique_ptr<TestSupport::LogCapture> m_logs;
    QList<QUrl> m_opened;
};
