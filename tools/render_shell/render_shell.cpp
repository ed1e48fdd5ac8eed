// Renders the shell's window, the leave dialog and the shared controls to PNG
// files (offscreen), for a person to look at: render_shell [output folder].

#include "app/app_view.h"
#include "app/components/shared/modal_layer.h"
#include "app/page_stack_router.h"
#include "app/widgets/button.h"
#include "app/widgets/subtitle.h"
#include "app/widgets/talert_notification.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/tbutton_text.h"
#include "app/widgets/tcircular_progress_indicator.h"
#include "app/widgets/tinput_container.h"
#include "app/widgets/tlinked_text.h"
#include "app/widgets/tspace_with_dash_divider.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "app/widgets/ttooltip.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/system/localization/translation_loader.h"
#include "style_kit/system/style/text_style/app_fonts.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "system/route/session_validator.h"
#include "system/state/context_manager.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

// Answers every session check with yes without asking anything, so the navigator can open pages
// with no login.
class SignedIn : public SessionValidator
{
public:
    QCoro::Task<bool> validateAccessToken() override { co_return true; }
};

// Grabs the widget with its children as they are at this moment, so callers let pending events run
// first. The .png suffix chooses the file format, and the folder must already exist.
void save(QWidget *widget, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    widget->grab().save(path);
    qInfo("wrote %s", qPrintable(path));
}

// The face each text of the window resolved to, for the reviewer to compare
// with the families the controls ask for.
void reportFaces(QWidget *root)
{
    // Labels without an object name are left out, since their line could not be matched to a
    // control. QFontInfo tells the family actually in use, while the font itself would only repeat
    // the one asked for.
    for (const QLabel *label : root->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->objectName().isEmpty())
            qInfo("%s: %s",
                  qPrintable(label->objectName()),
                  qPrintable(QFontInfo(label->font()).family()));
    }
    // For these buttons the font comes from the label style, not from the widget's own font.
    for (const AppElevatedButton *button : root->findChildren<AppElevatedButton *>()) {
        if (button->isVisible())
            qInfo("%s: %s",
                  qPrintable(button->objectName()),
                  qPrintable(QFontInfo(button->labelStyle().font()).family()));
    }
}

// A plain dot that stands in for an icon: the circle is 28 wide with a margin of 6 on each side,
// which fills the 40 pixels.
QIcon dotIcon()
{
    QPixmap pixmap(40, 40);
    // A new pixmap has undefined content, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(6, 6, 28, 28));
    return QIcon(pixmap);
}

// Made without a parent; the layout it is added to gives it to the sheet, which then deletes it.
QLabel *caption(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("color:#888; font-size:11px"));
    return label;
}

// Builds one grid of buttons: column 0 names the row, and the columns after it hold the variants.
// The sheet has no parent, so the caller must delete it, and its children go with it.
QWidget *buttonsSheet()
{
    auto *sheet = new QWidget;
    // The palette's background is painted only with this switched on for a widget that sits inside
    // another. The palette below derives its other colours from the one given.
    sheet->setAutoFillBackground(true);
    sheet->setPalette(QPalette(Qt::white));
    auto *grid = new QGridLayout(sheet);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(12);
    const QList<QPair<ButtonType, QString>> types{
        {ButtonType::primary, QStringLiteral("primary")},
        {ButtonType::secondary, QStringLiteral("secondary")},
        {ButtonType::danger, QStringLiteral("danger")},
        {ButtonType::lightBluePrimary, QStringLiteral("lightBluePrimary")},
        {ButtonType::dangerSecondary, QStringLiteral("dangerSecondary")},
        {ButtonType::grey, QStringLiteral("grey")},
    };
    grid->addWidget(caption(QStringLiteral("normal")), 0, 1);
    grid->addWidget(caption(QStringLiteral("disabled")), 0, 2);
    grid->addWidget(caption(QStringLiteral("loading")), 0, 3);
    grid->addWidget(caption(QStringLiteral("icon + loading")), 0, 4);
    // Row 0 holds the column headings.
    int row = 1;
    for (const auto &[type, name] : types) {
        grid->addWidget(caption(name), row, 0);
        // The state numbers follow the headings: 0 normal, 1 disabled, 2 loading, 3 loading with
        // an icon. A new heading needs a matching state here.
        for (int state = 0; state < 4; ++state) {
            ButtonParams params;
            params.label = QStringLiteral("Simpan");
            params.type = type;
            params.size = ButtonSize::small;
            params.isDisabled = state == 1;
            // Covers states 2 and 3, so the last column shows an icon and the loading state
            // together.
            params.isLoading = state >= 2;
            if (state == 3)
                params.icon = IconLook{dotIcon(), 16, std::nullopt};
            // State 0 goes to column 1, because column 0 holds the name. The alignment keeps the
            // button at its own size; without it the button could be stretched over the cell.
            grid->addWidget(new Button(params), row, state + 1, Qt::AlignLeft);
        }
        ++row;
    }
    // The six types used rows 1 to 6, so the radii land in row 7, in columns 1 to 4 under the
    // state columns. The row counter carries on from section to section, so adding a type moves
    // everything below it down.
    const QList<QPair<BorderRadiusType, QString>> radii{
        {BorderRadiusType::none, QStringLiteral("none")},
        {BorderRadiusType::small, QStringLiteral("small 8")},
        {BorderRadiusType::medium, QStringLiteral("medium 16")},
        {BorderRadiusType::large, QStringLiteral("large 30")}};
    grid->addWidget(caption(QStringLiteral("radius")), row, 0);
    int col = 1;
    for (const auto &[radius, name] : radii) {
        ButtonParams params;
        params.label = name;
        params.radiusType = radius;
        params.size = ButtonSize::medium;
        grid->addWidget(new Button(params), row, col++, Qt::AlignLeft);
    }
    ++row;
    const QList<QPair<ButtonSize, QString>> sizes{{ButtonSize::small, QStringLiteral("small")},
                                                  {ButtonSize::medium, QStringLiteral("medium")},
                                                  {ButtonSize::large, QStringLiteral("large")}};
    grid->addWidget(caption(QStringLiteral("size")), row, 0);
    // Starts again at column 1; the radius row left the counter at 5.
    col = 1;
    for (const auto &[size, name] : sizes) {
        ButtonParams params;
        params.label = name;
        params.size = size;
        grid->addWidget(new Button(params), row, col++, Qt::AlignLeft);
    }
    ++row;
    grid->addWidget(caption(QStringLiteral("expanded")), row, 0);
    ButtonParams expanded;
    expanded.label = QStringLiteral("Ajukan Verifikasi");
    expanded.size = ButtonSize::expanded;
    expanded.width = 120; // ignored: expanded fills the row
    // Spans columns 1 to 4 and has no alignment, unlike the buttons above, so it can take the full
    // width of the row.
    grid->addWidget(new Button(expanded), row, 1, 1, 4);
    ++row;
    grid->addWidget(caption(QStringLiteral("TbuttonText")), row, 0);
    grid->addWidget(
        new TbuttonText(QStringLiteral("Lihat Detail"), {}, QColor(0xFF1B658C)), row, 1, 1, 2);
    return sheet;
}

// Builds a column of text controls, badges, notifications and small indicators, each with fixed
// sample values so that pictures from two runs can be compared. As with the other sheets, the
// caller owns the result.
QWidget *textsSheet()
{
    auto *sheet = new QWidget;
    sheet->setAutoFillBackground(true);
    sheet->setPalette(QPalette(Qt::white));
    auto *column = new QVBoxLayout(sheet);
    column->setSpacing(14);
    column->addWidget(
        new TtextHeading(QStringLiteral("TtextHeading 18/500 (default colour, centred)"), 18, 500));
    column->addWidget(new TtextBody(QStringLiteral("TtextBody Mulish 16/600 0xFF707070, left"),
                                    16,
                                    600,
                                    std::nullopt,
                                    QColor(0xFF707070),
                                    QStringLiteral("Mulish")));
    column->addWidget(new Subtitle(QStringLiteral("Subtitle semibold large")));
    // The same control as the line above, with weight and size given instead of left at their
    // defaults.
    column->addWidget(new Subtitle(
        QStringLiteral("Subtitle regular small"), FontWeightType::regular, FontSizeType::small));
    // QColor made from such a number ignores the top byte and is opaque: 0xFF0E1E35 is red 0x0E,
    // green 0x1E, blue 0x35.
    TextStyle plain{QStringLiteral("Mulish"), 14, 400, QColor(0xFF0E1E35)};
    TextStyle link{QStringLiteral("Mulish"), 14, 600, QColor(0xFF1B658C), 0, true};
    // Two addresses in one text, with words before, between and after them, so the plain and the
    // link style meet at several places.
    column->addWidget(
        new TLinkedText(QStringLiteral("Panduan lengkap ada di https://talvyn.id/panduan dan "
                                       "https://talvyn.id/faq untuk bantuan."),
                        plain,
                        link));

    auto *badges = new QHBoxLayout;
    badges->setSpacing(8);
    badges->addWidget(
        new tBadge({QStringLiteral("Gagal"), {}, 26, 12, 1.25, 700, BadgeColorSet::red()}));
    badges->addWidget(
        new tBadge({QStringLiteral("Berhasil"), {}, 26, 12, 1.25, 700, BadgeColorSet::green()}));
    badges->addWidget(
        new tBadge({QStringLiteral("Diproses"), {}, 26, 12, 1.25, 600, BadgeColorSet::amber()}));
    badges->addWidget(new tBadge(
        {QStringLiteral("Belum Terhubung"), {}, 26, 12, 1.25, 700, BadgeColorSet::grey()}));
    // The one badge that gives the second value; the others leave it empty.
    badges->addWidget(new tBadge(
        {QStringLiteral("Lebar 127"), 127.0, 26, 12, 1.25, 700, BadgeColorSet::green()}));
    badges->addWidget(new tBadge({QStringLiteral("Ikon"),
                                  {},
                                  26,
                                  12,
                                  1.25,
                                  700,
                                  BadgeColorSet::amber(),
                                  IconLook{dotIcon(), 12, QColor(0xFFB98620)}}));
    // Takes up the spare width, so the badges stay together on the left instead of spreading over
    // the row.
    badges->addStretch(1);
    column->addLayout(badges);

    // This notification leaves its type at the default and fills text, while the one after it sets
    // the richtext type and fills richText instead.
    AlertNotificationParams info;
    info.text = QStringLiteral("TalertNotification: teks biasa, dengan ikon dan tombol tutup.");
    info.textColor = QColor(0xFFB02222);
    info.backgroundColor = QColor(0xFFF7E9E9);
    info.borderRadius = CornerRadii::all(8);
    info.padding = QMargins(12, 10, 12, 10);
    info.icon = IconLook{dotIcon(), 16, QColor(0xFFB02222)};
    info.isClosable = true;
    column->addWidget(new TalertNotification(info));
    AlertNotificationParams rich;
    rich.type = AlertNotificationType::richtext;
    rich.richText = QStringLiteral("Rich text: <b>tebal</b> lalu biasa");
    rich.backgroundColor = QColor(0xFFFEF7EA);
    rich.textColor = QColor(0xFFB98620);
    rich.borderRadius = CornerRadii::all(8);
    rich.padding = QMargins(12, 10, 12, 10);
    column->addWidget(new TalertNotification(rich));

    auto *spinnerRow = new QHBoxLayout;
    spinnerRow->addWidget(new TcircularProgressIndicator);
    spinnerRow->addWidget(new TspaceWithDashDivider(300, 1, QColor(0xFFCADBEB), true));
    auto *bubble = new TooltipBubble(QStringLiteral("Nomor Induk Kependudukan"));
    bubble->setWindowFlags(Qt::Widget); // drawn in place for the picture
    spinnerRow->addWidget(bubble);
    spinnerRow->addStretch(1);
    // The row's widgets were made without a parent; adding the row to the sheet's own layout gives
    // them to the sheet.
    column->addLayout(spinnerRow);
    return sheet;
}

// Shows a container with a text and a submit button inside it. The sheet is light grey with a
// margin of 24 on every side, so the container's outer edge can be told from the background.
QWidget *containerSheet()
{
    auto *sheet = new QWidget;
    sheet->setAutoFillBackground(true);
    sheet->setPalette(QPalette(QColor(0xFFF4F6F8)));
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 24, 24, 24);
    ButtonParams submit;
    submit.label = QStringLiteral("Kirim");
    submit.size = ButtonSize::expanded;
    column->addWidget(
        new TinputContainer(QStringLiteral("Data Nasabah"),
                            500,
                            std::nullopt,
                            {new TtextBody(QStringLiteral("Isi data nasabah sesuai KTP."),
                                           14,
                                           400,
                                           std::nullopt,
                                           QColor(0xFF616469),
                                           QStringLiteral("Mulish")),
                             new Button(submit)},
                            QMargins(32, 32, 32, 32)));
    return sheet;
}

} // namespace

// Takes the window pictures first, in a block of their own, and then one picture for each sheet.
// The fonts and the language are set before any widget is built, so that every picture is drawn
// with them.
int main(int argc, char *argv[])
{
    // Must come before QApplication, which picks its platform plugin while it is constructed. It
    // replaces any value already set, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AppFonts::useAsApplicationDefault();
    // The app's own translations, as start-up makes them; the root view hands them on.
    TranslationLoader translations;
    translations.changeLanguage(translations.fallbackLanguage());
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
    // Creates missing parent folders too and does nothing when the folder exists. Saving a picture
    // does not create folders by itself.
    QDir().mkpath(dir);

    SignedIn signedIn;
    // The navigator is given the address only, so the validator is declared outside the block
    // below and outlives the view.
    AppNavigator::instance().setSessionValidator(&signedIn);
    {
        AppView view;
        view.resize(1366, 768);
        view.show();
        // Runs the event loop until the navigator has a first history entry, for at most 3
        // seconds. A timeout only warns, and the picture then shows whatever page is up.
        if (!QTest::qWaitFor([] { return !AppNavigator::instance().history().isEmpty(); }, 3000))
            qWarning("the splash page did not move on");
        save(&view, dir, QStringLiteral("main_window"));

        // Set before the push, so that it already holds when the navigator handles the new route.
        ContextManager::setCustomContext(true);
        AppNavigator::instance().push(ContactUsRoute());
        // Gives the event loop 50 ms to handle the push and lay out the result; a grab straight
        // after the push could still show the page before.
        QTest::qWait(50);
        save(&view, dir, QStringLiteral("leave_dialog"));
        // Called while the view is alive and the dialog is open, because only visible controls are
        // listed.
        reportFaces(&view);
    }

    // Pairs each builder with its file name; a new sheet needs only another pair here.
    for (auto [make, name] : {std::pair{&buttonsSheet, "buttons"},
                              std::pair{&textsSheet, "texts"},
                              std::pair{&containerSheet, "input_container"}}) {
        // The builder returns a widget without a parent, so this pointer deletes it, with its
        // children, at the end of each round.
        std::unique_ptr<QWidget> sheet(make());
        sheet->adjustSize();
        // Widens narrow sheets and leaves wide ones alone: 640 becomes 900, while 1000 stays. The
        // height is still the one that adjustSize chose for the original width.
        sheet->resize(qMax(sheet->width(), 900), sheet->height());
        sheet->show();
        // Lets show, layout and paint events run before the grab.
        QTest::qWait(30);
        save(sheet.get(), dir, QString::fromLatin1(name));
    }
    return 0;
}
