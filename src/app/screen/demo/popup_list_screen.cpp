/*
 * Fills a scrolling page with three groups of buttons, for bottom sheets, dialogs and toasts.
 * addButton() turns a label, an object name and a lambda into a button and appends it, so the
 * order of the calls is the order on the page. The lambdas hold the page as their context, and the
 * dialog ones also the shared AppDialog; a popup's content is built at the tap, not with the page.
 * The full-screen dialog gets its body from fullScreenPage(), which builds a new one for each
 * opening.
 */
#include "popup_list_screen.h"

#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/header/app_bar_header.h"
#include "style_kit/app/components/popup/app_bottom_sheet.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/popup/app_dialog.h"
#include "style_kit/system/popup/app_toast.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QVBoxLayout>

PopupListScreen::PopupListScreen(QWidget *parent)
    : GalleryPage(Body::scrolling, parent)
{
    setObjectName(QStringLiteral("popupListScreen"));
    setUnfocusOnBackgroundTap(true);
    // The sheets, dialogs and toasts open over the window this page sits in.
    QWidget *context = this;
    // The lambdas capture this reference by reference, which binds them to the AppDialog itself
    // and not to a local of the constructor, so they can run after it returns.
    AppDialog &dialogs = AppDialog::instance();

    addHeading(QStringLiteral("Bottomsheet View"));
    // The sheet's content is an empty widget created inside the lambda, so each tap hands over a
    // new one.
    addButton(
        QStringLiteral("Open Basic Bottomsheet"),
        QStringLiteral("openBasicBottomSheet"),
        [context] { AppBottomSheet::showModal(context, AppBottomSheet::basicTheme(new QWidget)); });
    addButton(
        QStringLiteral("Open Title-themed Bottomsheet"),
        QStringLiteral("openTitleBottomSheet"),
        [context] { AppBottomSheet::showModal(context, AppBottomSheet::titleTheme(new QWidget)); });
    addButton(QStringLiteral("Open Icon-themed Bottomsheet"),
              QStringLiteral("openIconBottomSheet"),
              [context] {
                  // The icon theme also takes a callback, left empty because the page has nothing
                  // to do in it.
                  AppBottomSheet::showModal(context, AppBottomSheet::iconTheme(new QWidget, [] {}));
              });
    addDivider();

    addHeading(QStringLiteral("Dialog View"));
    addButton(QStringLiteral("Open Confirmation Dialog"),
              QStringLiteral("openConfirmationDialog"),
              [context, &dialogs] {
                  // Just the context, message and title are passed, so the page does not learn
                  // what the user answers.
                  dialogs.sConfirmation(context,
                                        QStringLiteral("This is Confirmation Dialog"),
                                        QStringLiteral("Confirmation Dialog"));
              });
    addButton(QStringLiteral("Open Information Dialog"),
              QStringLiteral("openInformationDialog"),
              [context, &dialogs] {
                  // The title travels in the options here, not as an argument of its own; whatever
                  // is not set keeps its default.
                  AppDialog::InformationOptions options;
                  options.title = QStringLiteral("Information Dialog");
                  dialogs.sInformation(
                      context, QStringLiteral("This is Information Dialog"), options);
              });
    // From this button to the server maintenance one only the context is passed, so the page has
    // no say in what those dialogs read.
    addButton(QStringLiteral("Open Success Dialog"),
              QStringLiteral("openSuccessDialog"),
              [context, &dialogs] { dialogs.sSuccess(context); });
    addButton(QStringLiteral("Open Warning Dialog"),
              QStringLiteral("openWarningDialog"),
              [context, &dialogs] { dialogs.sWarning(context); });
    addButton(QStringLiteral("Open Error Dialog"),
              QStringLiteral("openErrorDialog"),
              [context, &dialogs] { dialogs.sError(context); });
    addButton(QStringLiteral("Open Api Error Dialog"),
              QStringLiteral("openApiErrorDialog"),
              [context, &dialogs] { dialogs.sApiError(context); });
    addButton(QStringLiteral("Open Auth Error Dialog"),
              QStringLiteral("openAuthErrorDialog"),
              [context, &dialogs] { dialogs.sAuthError(context); });
    addButton(QStringLiteral("Open No Internet Dialog"),
              QStringLiteral("openNoInternetDialog"),
              [context, &dialogs] { dialogs.sNoInternet(context); });
    addButton(QStringLiteral("Open Server Maintenance Dialog"),
              QStringLiteral("openServerMaintenanceDialog"),
              [context, &dialogs] { dialogs.sServerMaintenanceFullScreen(context); });
    // Captures this as well, since fullScreenPage() is a member. It runs at the tap, so the body
    // takes the background colour of the theme active at that moment.
    addButton(QStringLiteral("Open Fullscreen Dialog"),
              QStringLiteral("openFullscreenDialog"),
              [this, context, &dialogs] { dialogs.sFullScreenDialog(context, fullScreenPage()); });
    addDivider();

    addHeading(QStringLiteral("Toast View"));
    // The basic toast is the one that is given its text; the four after it pass only the context.
    addButton(QStringLiteral("Open Basic Toast"), QStringLiteral("openBasicToast"), [context] {
        AppToast::sBasic(context, QStringLiteral("This is Basic Toast"));
    });
    addButton(QStringLiteral("Open Information Toast"),
              QStringLiteral("openInformationToast"),
              [context] { AppToast::sInformation(context); });
    addButton(QStringLiteral("Open Success Toast"), QStringLiteral("openSuccessToast"), [context] {
        AppToast::sSuccess(context);
    });
    addButton(QStringLiteral("Open Warning Toast"), QStringLiteral("openWarningToast"), [context] {
        AppToast::sWarning(context);
    });
    addButton(QStringLiteral("Open Error Toast"), QStringLiteral("openErrorToast"), [context] {
        AppToast::sError(context);
    });
    finishColumn();
}

void PopupListScreen::addButton(const QString &label,
                                const QString &name,
                                std::function<void()> action)
{
    // The callable is moved on, so action must not be used after this line.
    AppElevatedButton *button = AppElevatedButton::primary(label, std::move(action));
    // The object name lets findChild() reach the button whatever its label says.
    button->setObjectName(name);
    addWidget(button);
}

// Builds the body of the full-screen dialog: a header bar on top and a centred text in the space
// below. It is returned without a parent, so the caller has to take it over.
QWidget *PopupListScreen::fullScreenPage() const
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("galleryFullscreenPage"));
    // A page of its own: it hides the gallery under it.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    // Read once while building; a theme change with the page open does not reach this palette.
    palette.setColor(QPalette::Window, AppTheme::active()->dynamicScaffoldBgColor());
    page->setPalette(palette);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without an action of its own the bar's back arrow closes the dialog.
    AppBarHeader *bar = AppBarHeader::primary(QStringLiteral("Fullscreen Dialog"));
    bar->setObjectName(QStringLiteral("fullscreenDialogAppBar"));
    layout->addWidget(bar);
    // This stretch and the equal one after the text share the free height, which keeps the text
    // halfway between the bar and the bottom edge.
    layout->addStretch(1);
    layout->addWidget(
        AppText::paragraph(QStringLiteral("This is Fullscreen Dialog"), Qt::AlignCenter));
    layout->addStretch(1);
    return page;
}
