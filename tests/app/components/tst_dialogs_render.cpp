// Renders every popup, toast, snackbar, veil, loader, the error page and the
// kit's page furniture to PNG files under the build folder (dialogs_render/),
// one file per shot plus one contact sheet per kind, so that a person can
// look at them.
#include "support/contact_sheet.h"
#include "support/manual_timers.h"
#include "support/popup_test_window.h"
#include "support/render_checks.h"
#include "support/settle.h"

#include "app/components/shared/analisa_popup/analisa_status.h"
#include "app/components/shared/analisa_popup/analisa_status_legend.h"
#include "app/components/shared/api_response_handler.h"
#include "app/components/shared/popup/full_screen_loading.h"
#include "app/components/shared/popup/popup_bantuan_cs.h"
#include "app/components/shared/popup/popup_confirm.h"
#include "app/components/shared/popup/popup_confirm_submission.h"
#include "app/components/shared/popup/t_popup.h"
#include "app/components/shared/popup/t_snack_bar.h"
#include "app/components/shared/popup/tnot_found.h"
#include "app/components/shared/popup/toast_helper.h"
#include "app/components/shared/popup/tscroll_view_dialog.h"
#include "app/components/shared/tutorial_floating_button.h"
#include "app/widgets/button.h"
#include "app/widgets/spinner.h"
#include "app/widgets/ttooltip.h"
#include "style_kit/app/components/animation/app_animated_stack.h"
#include "style_kit/app/components/global/error_view.h"
#include "style_kit/app/components/header/app_bar_header.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/indicator/app_dot_indicator_view.h"
#include "style_kit/app/components/list_item/app_list_tile.h"
#include "style_kit/app/components/loading/app_basic_loading.h"
#include "style_kit/app/components/loading/app_loading_container.h"
#include "style_kit/app/components/loading/app_single_time_loading.h"
#include "style_kit/app/components/navigation/app_bottom_navigation_bar.h"
#include "style_kit/app/components/popup/app_bottom_sheet.h"
#include "style_kit/app/components/scroll_view/app_nested_with_sub_header_scroll_view.h"
#include "style_kit/app/components/tab/app_tab_bar_view.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/popup/app_dialog.h"
#include "style_kit/system/popup/app_toast.h"

#include <QDir>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// DIALOGS_RENDER_DIR has to be a string literal supplied by the build, since QStringLiteral takes
// nothing else. mkpath also succeeds when the directory already exists, so every caller may ask
// for the path without caring who came first.
QString outputDir()
{
    const QString dir = QStringLiteral(DIALOGS_RENDER_DIR);
    QDir().mkpath(dir);
    return dir;
}

// A page for the popups to sit on: the page colour, a heading and some text.
void dressPage(QPushButton *page)
{
    // The page is itself a push button, so its caption is emptied; otherwise it would be painted
    // behind the labels laid over it.
    page->setText(QString());
    page->setFlat(true);
    // The rule is limited to QPushButton by its selector. The labels below are children of the
    // button, and a bare declaration without a selector would reach them too.
    page->setStyleSheet(QStringLiteral("QPushButton { background: #F5F7FA; border: none; }"));
    // The layout is installed on the page, so each label added to it becomes a child of the page
    // and is deleted with it. That is why the labels are created without a parent.
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(40, 40, 40, 40);
    auto *heading = new QLabel(QStringLiteral("Daftar Aktivitas"));
    heading->setStyleSheet(QStringLiteral("font: 600 22px 'Poppins'; color: #0E1E35;"));
    column->addWidget(heading);
    for (int i = 0; i < 8; ++i) {
        // Numbers run from 1041 to 1048, one for each of the eight rows.
        auto *row = new QLabel(QStringLiteral("Analisa SLIK %1 - PT Sumber Rejeki").arg(1041 + i));
        row->setStyleSheet(QStringLiteral("font: 14px 'Mulish'; color: #616469; padding: 6px;"));
        column->addWidget(row);
    }
    // The stretch takes the spare height, so heading and rows stay together at the top instead of
    // spreading down the page.
    column->addStretch(1);
}

// The window's picture, once its top dialog lies inside it and no text is cut.
QImage grabWindow(PopupTestWindow &ui)
{
    // Settling comes first so that both checks and the picture see the same finished layout; a
    // check made earlier could judge positions that the picture no longer shows.
    Settle::all();
    // The layer may hold no dialog, in which case the inside check is skipped and only the check
    // of the whole window below is made.
    if (QWidget *dialog = ui.layer->topDialog())
        CHECK_INSIDE(dialog, ui.window.get());
    CHECK_SHOT(ui.window.get());
    // grab() paints the window and its child widgets only. Anything that is a top-level window of
    // its own does not appear and has to be painted in by the caller, as feedback() does for the
    // tooltip bubble.
    return ui.window->grab().toImage();
}

// The widget's picture on a frame, once it lies inside the frame and no text is
// cut (but those of `mayOverflow`).
QImage grabWidget(QWidget *widget,
                  QSize size,
                  QColor background = QColor(0xFFFFFFFF),
                  const QStringList &mayOverflow = {})
{
    // The frame lives on the stack and the layout makes the widget its child, so the widget is
    // destroyed when the function returns. Callers pass a freshly made widget and must not touch
    // it afterwards; whatever they need to set on it has to be set before the call.
    QWidget frame;
    frame.setAutoFillBackground(true);
    QPalette palette = frame.palette();
    palette.setColor(QPalette::Window, background);
    frame.setPalette(palette);
    auto *column = new QVBoxLayout(&frame);
    // The margins take 24 pixels off each dimension, so a size of 700 by 330 leaves the widget 676
    // by 306.
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(widget);
    frame.resize(size);
    frame.show();
    // Layout and show events are delivered here; before that the widget's geometry is not yet the
    // one the inside check has to measure.
    QApplication::processEvents();
    CHECK_INSIDE(widget, &frame);
    CHECK_SHOT_EXCEPT(&frame, mayOverflow);
    return frame.grab().toImage();
}

} // namespace

// Qt Test runs the private slots in order of declaration on one object, so the lists below fill up
// across the slots. A slot opens its subject on a fresh window or bare frame, grabs it and hands
// the picture to keep(); cleanupTestCase() then turns the lists into sheets. To add a shot, give
// it a name not used before, because the name is also the file name.
class TestDialogsRender : public QObject
{
    Q_OBJECT

    QList<Shot> m_popups;
    // Takes everything shot by feedback(): the loader, toast, snackbars, badges and the help
    // button as well as the not-found view.
    QList<Shot> m_feedback;
    // Filled by two slots, kitDialogs() and kitToastsAndSheets(), so their pictures share one
    // sheet.
    QList<Shot> m_kitDialogs;
    QList<Shot> m_kitPieces;

    std::unique_ptr<PopupTestWindow> window()
    {
        // Each shot gets its own window, so no popup left over from an earlier shot can show in a
        // later one. The caller owns the window and it closes when the pointer leaves scope, so
        // the picture must be taken before that.
        auto ui = std::make_unique<PopupTestWindow>();
        dressPage(ui->page);
        return ui;
    }

    void keep(QList<Shot> &kind, const QString &name, const QImage &image)
    {
        // The file gets the picture in full size; only the copy for the contact sheet is reduced.
        // Reusing a name would overwrite the file while both pictures still stood on the sheet.
        image.save(QDir(outputDir()).filePath(name + QStringLiteral(".png")));
        // Wide pictures are brought down to 1100 pixels and narrower ones keep their size. A grab
        // 1390 wide and 230 high becomes 1100 by about 182, while one 700 wide is scaled to 700,
        // which changes nothing.
        kind.append({name, image.scaledToWidth(std::min(image.width(), 1100))});
    }

    // Shows one dialog on a fresh window and keeps the window's picture.
    void
    shootDialog(QList<Shot> &kind, const QString &name, QWidget *dialog, ModalOptions options = {})
    {
        // The dialog arrives already built, before this window exists, so its constructor cannot
        // depend on the window; it meets the window only through showDialog(). Dialogs that need a
        // window to open themselves cannot come this way and use their own block.
        auto ui = window();
        ui->layer->showDialog(dialog, options);
        keep(kind, name, grabWindow(*ui));
    }

private Q_SLOTS:
    // Two routes are used here. Dialogs that can be built on their own go through shootDialog(),
    // while the TPopup calls open their popup on a window they are given and so set one up
    // themselves.
    void popups()
    {
        shootDialog(m_popups,
                    QStringLiteral("popup_confirm_default"),
                    new PopupConfirm(QStringLiteral("Konfirmasi Pengajuan"),
                                     {new QLabel(QStringLiteral("Isi popup dari pemanggil."))},
                                     std::nullopt,
                                     std::nullopt,
                                     {},
                                     QStringLiteral("Lanjutkan")));
        shootDialog(m_popups,
                    QStringLiteral("popup_confirm_submission"),
                    PopupConfirmSubmission::popUpConfirm(QStringLiteral("Kredit Linkage")));
        shootDialog(m_popups, QStringLiteral("popup_bantuan_cs"), new PopupBantuanCS);
        shootDialog(m_popups,
                    QStringLiteral("analisa_popup_activity_status"),
                    new AnalisaPopupActivityStatus);
        shootDialog(m_popups,
                    QStringLiteral("analisa_popup_activity_detail_status"),
                    new AnalisaPopupActivityDetailStatus);
        {
            // The braces around each such shot end the life of its window before the next one is
            // made, although TPopup::instance() is the same object for both.
            auto ui = window();
            TPopup::instance().globalError(ui->window.get());
            keep(m_popups, QStringLiteral("t_popup_global_error"), grabWindow(*ui));
        }
        {
            auto ui = window();
            TPopup::instance().appNotAccessible(ui->window.get());
            keep(m_popups, QStringLiteral("t_popup_app_not_accessible"), grabWindow(*ui));
        }
        QList<QWidget *> letter;
        for (int i = 1; i <= 12; ++i) {
            auto *paragraph = new QLabel(
                QStringLiteral("%1. Dengan ini saya menyetujui penggunaan data untuk keperluan "
                               "verifikasi layanan sesuai ketentuan yang berlaku.")
                    .arg(i));
            // Word wrap lets a long sentence run over several lines; without it the label would
            // ask for the width of the whole sentence on one line.
            paragraph->setWordWrap(true);
            letter << paragraph;
        }
        ButtonParams agree;
        agree.label = QStringLiteral("Setuju");
        shootDialog(m_popups,
                    QStringLiteral("tscroll_view_dialog"),
                    new TscrollViewDialog({letter,
                                           QStringLiteral("Surat Persetujuan"),
                                           {new Button(agree)},
                                           520.0,
                                           420.0,
                                           std::nullopt}));
    }

    void responseHandlerPopups_data()
    {
        // A status of 0 marks the row that has no HTTP answer at all, and only that row uses the
        // failure text. The row names double as file names.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("failure");
        QTest::newRow("popup_unauthorized") << 401 << QString();
        QTest::newRow("popup_forbidden") << 403 << QString();
        QTest::newRow("popup_server_error") << 500 << QString();
        QTest::newRow("popup_connection_error") << 0 << QStringLiteral("connection timeout: x");
    }
    void responseHandlerPopups()
    {
        QFETCH(int, status);
        QFETCH(QString, failure);
        auto ui = window();
        // Any status other than 0 takes the response route with nothing but the status code set,
        // so 403 reaches handleResponse() as a bare 403. Status 0 falls to the network route,
        // which gets only the error text.
        if (status) {
            HttpResponse response;
            response.statusCode = status;
            ApiResponseHandler::instance().handleResponse<QJsonObject>(ui->window.get(), response);
        } else {
            ApiReply reply;
            reply.errorText = failure;
            ApiResponseHandler::instance().handleNetworkError<QJsonObject>(ui->window.get(), reply);
        }
        // The data tag is the name of the current row, so the row with 401 writes
        // popup_unauthorized.png and four rows give four files from one slot.
        keep(m_popups, QString::fromLatin1(QTest::currentDataTag()), grabWindow(*ui));
        // The dialog is closed while its window still exists; the window itself goes only when ui
        // leaves scope at the end of the slot.
        ui->layer->closeDialog(ui->layer->topDialog());
    }

    void feedback()
    {
        // Declared ahead of every block, the manual timers outlive all the windows of this slot,
        // so they stay in force from the first popup to the last.
        ManualTimers timers;
        {
            auto ui = window();
            FullScreenLoading::show(ui->window.get());
            // Caught when the spinner's arc, which turns with the real clock, is near its longest.
            QVERIFY(QTest::qWaitFor(
                [] { return std::abs(Spinner::clockMsecs() % 1333 - 666) <= 40; }, 5000));
            // The wait above accepts clock remainders from 626 to 706 in each cycle of 1333
            // milliseconds, so the moment comes round several times within the 5000 allowed. If it
            // were missed, QVERIFY would leave the slot and none of the later feedback shots would
            // be made. Settling inside grabWindow() comes after the wait, so the picture is taken
            // slightly later than the accepted moment.
            keep(m_feedback, QStringLiteral("full_screen_loading"), grabWindow(*ui));
        }
        {
            auto ui = window();
            ToastHelper::show(
                ui->window.get(),
                QStringLiteral("Berkas hasil_analisa_SLIK_1041.pdf berhasil diunduh"));
            // A step of 0 adds no time, so the toast comes no nearer to the end of its showing
            // time before it is grabbed.
            timers.advance(0);
            keep(m_feedback, QStringLiteral("toast"), grabWindow(*ui));
        }
        {
            auto ui = window();
            SnackBarMessenger::of(ui->window.get())
                ->showSnackBar(tSnackBar::show(QStringLiteral("ID aktivitas berhasil disalin")));
            keep(m_feedback, QStringLiteral("snackbar_info"), grabWindow(*ui));
        }
        {
            auto ui = window();
            SnackBarMessenger::of(ui->window.get())
                ->showSnackBar(
                    tSuccessSnackBar(PopupTestWindow::tr(QStringLiteral("success_snackbar_text"))));
            keep(m_feedback, QStringLiteral("snackbar_success"), grabWindow(*ui));
        }
        keep(m_feedback, QStringLiteral("tnot_found"), grabWidget(new TnotFound, {700, 330}));

        auto *badges = new QWidget;
        auto *row = new QHBoxLayout(badges);
        for (const QString &code : {QStringLiteral("PENDING_UPLOAD"),
                                    QStringLiteral("WAITING_PUBLISH"),
                                    QStringLiteral("SUCCESS_PUBLISH"),
                                    QStringLiteral("FAILED_UPLOAD"),
                                    QStringLiteral("ARCHIVED")}) {
            // The result of listBadgeFor() is dereferenced without a test, so every code in this
            // list must be one that has a badge on the pefindo screen. Check that before adding a
            // code.
            row->addWidget(AnalisaStatus::makeBadge(
                *AnalisaStatus::listBadgeFor(AnalisaStatus::Screen::pefindo, code), 130));
        }
        keep(m_feedback, QStringLiteral("analisa_list_badges"), grabWidget(badges, {760, 70}));

        {
            auto ui = window();
            // The button is made a child of the window, not of the page, so it lies above the page
            // and its coordinates are those of the window picture cropped below.
            auto *help = new TutorialFloatingButton(ui->window.get());
            // Inside the offscreen screen (800 by 600), where the hint is kept.
            help->setGeometry(600, 500, 40, 40);
            // A child added to a window that is already visible stays hidden until it is shown
            // itself.
            help->show();
            // The bubble is opened by a direct call, so the shot needs no mouse pointer over the
            // button.
            help->tooltip()->showBubble();
            QApplication::processEvents();
            // The page here is one large stand-in button under the help button,
            // whose own look is the subject: its texts are checked, not what it covers.
            CHECK_TEXTS(ui->window.get());
            QImage image = ui->window->grab().toImage();
            // The hint is a window of its own: paint it where it shows.
            if (TooltipBubble *bubble = help->tooltip()->bubble()) {
                // The painter's life ends with this block, so painting on the image is finished
                // before the crop is copied from it.
                QPainter painter(&image);
                // The bubble's position is in screen coordinates, while the image starts at the
                // window's corner. With the window at (100, 50) and the bubble at (650, 480), it
                // is painted at (550, 430).
                painter.drawImage(ui->window->mapFromGlobal(bubble->pos()),
                                  bubble->grab().toImage());
            }
            // The crop spans 440 to 699 across and 380 to 579 down. The button at (600, 500) with
            // its 40 by 40 lies inside, with most of the room left above and to the left of it for
            // the hint. Moving the button means moving the crop.
            keep(m_feedback,
                 QStringLiteral("tutorial_floating_button"),
                 image.copy(440, 380, 260, 200));
        }
    }

    void kitDialogs_data()
    {
        // The numbers are tied by hand to the case labels in kitDialogs(). A number without a case
        // would open nothing, and the shot would show the bare page under the new name.
        QTest::addColumn<int>("kind");
        QTest::newRow("app_dialog_confirmation") << 0;
        QTest::newRow("app_dialog_information") << 1;
        QTest::newRow("app_dialog_no_internet") << 2;
        QTest::newRow("app_dialog_auth_error") << 3;
        QTest::newRow("app_dialog_error") << 4;
        QTest::newRow("app_dialog_warning") << 5;
        QTest::newRow("app_dialog_success") << 6;
        QTest::newRow("app_dialog_api_error") << 7;
        QTest::newRow("app_dialog_server_maintenance") << 8;
    }
    void kitDialogs()
    {
        QFETCH(int, kind);
        auto ui = window();
        QWidget *context = ui->window.get();
        // One AppDialog serves all rows and outlives each row's window, which is why the slot ends
        // by dismissing the popup.
        AppDialog &dialogs = AppDialog::instance();
        switch (kind) {
        case 0:
            dialogs.sConfirmation(context,
                                  QStringLiteral("This is Confirmation Dialog"),
                                  QStringLiteral("Confirmation Dialog"));
            break;
        case 1: {
            AppDialog::InformationOptions options;
            options.title = QStringLiteral("Information Dialog");
            dialogs.sInformation(context, QStringLiteral("This is Information Dialog"), options);
            break;
        }
        case 2:
            dialogs.sNoInternet(context);
            break;
        case 3:
            dialogs.sAuthError(context);
            break;
        case 4:
            dialogs.sError(context);
            break;
        case 5:
            dialogs.sWarning(context);
            break;
        case 6:
            dialogs.sSuccess(context);
            break;
        case 7:
            dialogs.sApiError(context);
            break;
        case 8:
            dialogs.sServerMaintenanceFullScreen(context);
            break;
        }
        keep(m_kitDialogs, QString::fromLatin1(QTest::currentDataTag()), grabWindow(*ui));
        // Dismissed after the grab and before ui is destroyed, so the shared object is asked to
        // let go of the popup while the window under it still exists.
        dialogs.dismissCurrentPopUp();
    }

    void kitToastsAndSheets()
    {
        ManualTimers timers;
        // Each entry pairs a file name with a call that takes just the widget. The basic toast
        // also needs a text, so a lambda supplies it; the other three fit the signature and are
        // stored as plain function pointers.
        const QList<std::pair<QString, std::function<void(QWidget *)>>> toasts{
            {QStringLiteral("app_toast_basic"),
             [](QWidget *c) { AppToast::sBasic(c, QStringLiteral("This is Basic Toast")); }},
            {QStringLiteral("app_toast_error"), &AppToast::sError},
            {QStringLiteral("app_toast_warning"), &AppToast::sWarning},
            {QStringLiteral("app_toast_success"), &AppToast::sSuccess},
        };
        for (const auto &[name, show] : toasts) {
            auto ui = window();
            show(ui->window.get());
            keep(m_kitDialogs, name, grabWindow(*ui));
        }
        // The table holds functions that make a sheet, not finished sheets, so each one is created
        // only after its own window is up and none is left unused if the loop stops early.
        const QList<std::pair<QString, std::function<AppBottomSheet *()>>> sheets{
            {QStringLiteral("app_bottom_sheet_basic"),
             [] { return AppBottomSheet::basicTheme(new QWidget); }},
            {QStringLiteral("app_bottom_sheet_title"),
             [] { return AppBottomSheet::titleTheme(new QWidget); }},
            {QStringLiteral("app_bottom_sheet_icon"),
             [] { return AppBottomSheet::iconTheme(new QWidget, [] {}); }},
        };
        for (const auto &[name, make] : sheets) {
            auto ui = window();
            AppBottomSheet::showModal(ui->window.get(), make());
            keep(m_kitDialogs, name, grabWindow(*ui));
        }
    }

    // Related pieces are gathered in a plain parent widget and shot together. Each group is handed
    // to grabWidget(), which destroys it, so the groups share nothing.
    void kitPieces()
    {
        auto *loaders = new QWidget;
        auto *column = new QVBoxLayout(loaders);
        column->setSpacing(10);
        for (AppLoadingContainer *box : {AppLoadingContainer::labelText(),
                                         AppLoadingContainer::captionText(),
                                         AppLoadingContainer::badgeText(),
                                         AppLoadingContainer::smallestText()}) {
            box->setMaximumWidth(600);
            column->addWidget(box);
        }
        auto *child = new QLabel(QStringLiteral("Rp 12.500.000"));
        // The fixed size keeps the label at 220 by 48 whatever its text would ask for.
        child->setFixedSize(220, 48);
        column->addWidget(new AppSingleTimeLoading(true, child, 8));
        keep(
            m_kitPieces, QStringLiteral("app_loading_containers"), grabWidget(loaders, {640, 230}));

        auto *basic = new AppBasicLoading;
        // The phase is given by hand before the frame is shown, so the shot has a chosen point of
        // the animation to start from.
        basic->setPhase(0.15);
        keep(m_kitPieces,
             QStringLiteral("app_basic_loading"),
             grabWidget(basic, {460, 460}, QColor(0xFFD9DCE0)));

        keep(m_kitPieces,
             QStringLiteral("error_view"),
             grabWidget(new ErrorView(
                            TPopup::kSorryImage,
                            QStringLiteral("Oops..."),
                            QStringLiteral("Unfortunately something is wrong. Please try again.")),
                        {1000, 1100}));

        auto *bars = new QWidget;
        auto *barColumn = new QVBoxLayout(bars);
        barColumn->setSpacing(8);
        for (AppBarHeader *bar : {AppBarHeader::main(),
                                  AppBarHeader::white({}),
                                  AppBarHeader::transparent({}),
                                  AppBarHeader::black({}),
                                  AppBarHeader::primary(QStringLiteral("Detail Aktivitas")),
                                  AppBarHeader::primarySearchBar({}, {}, {})}) {
            barColumn->addWidget(bar);
        }
        // The grey frame lets the edges of the white bar be seen and shows what lies behind the
        // transparent one; both would vanish on the default white.
        keep(m_kitPieces,
             QStringLiteral("app_bar_header"),
             grabWidget(bars, {1100, 430}, QColor(0xFFD9DCE0)));

        auto *nav = new QWidget;
        auto *navColumn = new QVBoxLayout(nav);
        navColumn->addWidget(new AppBottomNavigationBar(1, {}));
        auto *tabHolder = new QWidget;
        // A child widget does not paint its palette's window colour unless this is set, and the
        // dark ground for the tab bar would be missing.
        tabHolder->setAutoFillBackground(true);
        QPalette dark = tabHolder->palette();
        dark.setColor(QPalette::Window, QColor(0xFF0E1E35));
        tabHolder->setPalette(dark);
        auto *tabRow = new QVBoxLayout(tabHolder);
        // The controller is a child of the holder and goes with it. Its length of 3 has to match
        // the three labels given to the tab bar below.
        auto *controller = new AppTabController(3, tabHolder);
        controller->animateTo(1);
        tabRow->addWidget(new AppTabBarView(
            {{QStringLiteral("Semua"), QStringLiteral("Diproses"), QStringLiteral("Selesai")},
             controller}));
        navColumn->addWidget(tabHolder);
        keep(m_kitPieces, QStringLiteral("app_navigation_and_tabs"), grabWidget(nav, {1390, 230}));

        auto *tiles = new QWidget;
        auto *tileColumn = new QVBoxLayout(tiles);
        tileColumn->setSpacing(0);
        tileColumn->addWidget(AppListTile::header());
        tileColumn->addWidget(AppListTile::sectionHeader());
        tileColumn->addWidget(AppListTile::titleSubtitle());
        // The indicators in the tiles get 3, 0 and 128, so a single digit, zero and a three-digit
        // value each appear once on the sheet.
        tileColumn->addWidget(AppListTile::titleLeading(new AppDotIndicatorView(3)));
        tileColumn->addWidget(AppListTile::titleTrailing(new AppDotIndicatorView(0)));
        tileColumn->addWidget(AppListTile::imageLabel(
            new AppAssetImage(QStringLiteral("assets/images/id_card_icons.svg"), 40, 40)));
        tileColumn->addWidget(AppListTile::widgetTopLabel(new AppDotIndicatorView(128)));
        tileColumn->addWidget(AppListTile::buttonNavigation());
        // Runs after all the tiles are added, because findChildren() sees only widgets that are
        // already below the parent.
        for (QWidget *tile : tiles->findChildren<AppListTile *>())
            tile->setMaximumWidth(700);
        keep(m_kitPieces, QStringLiteral("app_list_tiles"), grabWidget(tiles, {740, 760}));

        auto *body = new QWidget;
        auto *bodyColumn = new QVBoxLayout(body);
        // Twenty rows need more height than the 296 pixels the frame leaves inside its margins, so
        // the view has content to scroll.
        for (int i = 0; i < 20; ++i)
            bodyColumn->addWidget(new QLabel(QStringLiteral("Baris isi %1").arg(i + 1)));
        // The overflow exemption below names this text word for word, so a change to one has to be
        // made in the other.
        auto *tabHeader =
            AppText::b1(QStringLiteral("Tab Header"), QColor(Qt::white), std::nullopt, true);
        keep(m_kitPieces,
             QStringLiteral("app_nested_scroll_view"),
             // The tab bar keeps its fixed 56 while the type scale grows with the
             // window's width, so the header's line box overflows the bar.
             grabWidget(new AppNestedWithSubHeaderScrollView(
                            new QLabel(QStringLiteral("sub")), tabHeader, body),
                        {500, 320},
                        QColor(0xFFFFFFFF),
                        {QStringLiteral("Tab Header")}));
    }

    // Qt Test calls this once after the other slots, also when some of them failed, so a sheet
    // shows just the shots that reached keep(). When a single slot is run by name, the lists of
    // the other kinds are still empty here.
    void cleanupTestCase()
    {
        const QDir dir(outputDir());
        contactSheet(m_popups).save(dir.filePath(QStringLiteral("sheet_popups.png")));
        contactSheet(m_feedback).save(dir.filePath(QStringLiteral("sheet_feedback.png")));
        contactSheet(m_kitDialogs).save(dir.filePath(QStringLiteral("sheet_kit_dialogs.png")));
        contactSheet(m_kitPieces).save(dir.filePath(QStringLiteral("sheet_kit_pieces.png")));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestDialogsRender)
#include "tst_dialogs_render.moc"
