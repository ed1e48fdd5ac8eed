/*
 * Pins down how status codes turn into badges, row actions and detail links on the Pefindo, SLIK
 * and bank-statement screens, and how the legends explain them. The table tests run each code
 * through the lookup and have describe() turn the badge into a short text, so the expected values
 * can be plain strings. The prefix given to describe() has to fit the lookup: kListPrefix for
 * sessions in a list, kDetailPrefix for files in a detail. The popup tests then show the legends
 * on a real modal layer and check their order, closing and geometry.
 */
#include "app/components/shared/analisa_popup/analisa_status.h"
#include "app/components/shared/analisa_popup/analisa_status_legend.h"
#include "app/widgets/button.h"
#include "app/widgets/close_icon_button.h"
#include "support/popup_test_window.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace AnalisaStatus;

// Lets these enums travel in a QVariant, which is how test data columns are fetched. The macro has
// to stand at global scope, outside the namespace.
Q_DECLARE_METATYPE(AnalisaStatus::Screen)
Q_DECLARE_METATYPE(AnalisaStatus::BadgeLook)
Q_DECLARE_METATYPE(AnalisaStatus::RowAction)

namespace {

// "row:<name>" for a legend row's badge, "text:<literal>", or "none".
QString describe(const std::optional<StatusBadge> &badge, const QString &prefix)
{
    // No badge and a badge with an empty text are different results: the first gives "none", the
    // second "text:".
    if (!badge)
        return QStringLiteral("none");
    // An empty key marks a badge that shows its literal as it stands, without a translation
    // lookup.
    if (badge->key.isEmpty())
        return QStringLiteral("text:") + badge->literal;
    QString key = badge->key;
    // Takes the key apart: kListPrefix + "proses_analisa.title" loses the prefix through mid() and
    // the six characters of ".title" through chopped(6), leaving "row:proses_analisa".
    if (key.startsWith(prefix) && key.endsWith(QLatin1String(".title")))
        return QStringLiteral("row:") + key.mid(prefix.size()).chopped(6);
    // A key from outside the given prefix is kept whole, so a badge borrowed from the other set of
    // keys stands out in the result.
    return QStringLiteral("key:") + key;
}

} // namespace

/*
 * The analysis status vocabulary: which badge each screen shows for each code,
 * the legend rows in order with their keys and looks, and the legend popups.
 */
class TestAnalisaStatus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listBadges_data()
    {
        // One expected badge for each screen. The screens part ways only for WAITING_PUBLISH and
        // for codes they do not know.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pefindo");
        QTest::addColumn<QString>("slik");
        QTest::addColumn<QString>("bankStatement");

        QTest::newRow("PENDING_UPLOAD") << "PENDING_UPLOAD"
                                        << "row:sedang_diunggah"
                                        << "row:sedang_diunggah"
                                        << "row:sedang_diunggah";
        // Shares its badge with PROCESSING_PUBLISH: once uploaded, a session already reads as
        // being analysed.
        QTest::newRow("SUCCESS_UPLOAD") << "SUCCESS_UPLOAD"
                                        << "row:proses_analisa"
                                        << "row:proses_analisa"
                                        << "row:proses_analisa";
        QTest::newRow("PROCESSING_PUBLISH") << "PROCESSING_PUBLISH"
                                            << "row:proses_analisa"
                                            << "row:proses_analisa"
                                            << "row:proses_analisa";
        // The bank-statement list has no separate waiting badge and shows the one for a running
        // analysis.
        QTest::newRow("WAITING_PUBLISH") << "WAITING_PUBLISH"
                                         << "row:menunggu_dianalisa"
                                         << "row:menunggu_dianalisa"
                                         << "row:proses_analisa";
        QTest::newRow("PENDING_PUBLISH") << "PENDING_PUBLISH"
                                         << "row:pending_analisa"
                                         << "row:pending_analisa"
                                         << "row:pending_analisa";
        QTest::newRow("SUCCESS_PUBLISH") << "SUCCESS_PUBLISH"
                                         << "row:selesai_dianalisa"
                                         << "row:selesai_dianalisa"
                                         << "row:selesai_dianalisa";
        QTest::newRow("FAILED_UPLOAD") << "FAILED_UPLOAD"
                                       << "row:gagal_diunggah"
                                       << "row:gagal_diunggah"
                                       << "row:gagal_diunggah";
        QTest::newRow("FAILED_PUBLISH") << "FAILED_PUBLISH"
                                        << "row:gagal_dianalisa"
                                        << "row:gagal_dianalisa"
                                        << "row:gagal_dianalisa";
        // Pefindo falls back to the raw code as text, while the other two screens show no badge at
        // all.
        QTest::newRow("unknown code") << "ARCHIVED"
                                      << "text:ARCHIVED"
                                      << "none"
                                      << "none";
        // Known letters in the wrong case count as an unknown code; nothing is folded to upper
        // case.
        QTest::newRow("codes compare exactly") << "pending_upload"
                                               << "text:pending_upload"
                                               << "none"
                                               << "none";
    }
    void listBadges()
    {
        QFETCH(QString, code);
        QFETCH(QString, pefindo);
        QFETCH(QString, slik);
        QFETCH(QString, bankStatement);
        QCOMPARE(describe(listBadgeFor(Screen::pefindo, code), kListPrefix), pefindo);
        QCOMPARE(describe(listBadgeFor(Screen::slik, code), kListPrefix), slik);
        QCOMPARE(describe(listBadgeFor(Screen::bankStatement, code), kListPrefix), bankStatement);
        // A badge takes its row's look; an unknown code is neutral.
        if (const auto badge = listBadgeFor(Screen::pefindo, code)) {
            // mid(4) cuts off "row:", so "row:proses_analisa" looks up the row proses_analisa. For
            // "text:ARCHIVED" it leaves ":ARCHIVED", which names no row, and the neutral look is
            // expected.
            const auto row = listRow(describe(badge, kListPrefix).mid(4));
            QCOMPARE(badge->look, row ? row->look : BadgeLook::neutral);
        }
    }

    void detailBadges_data()
    {
        // Detail badges describe single files and use their own set of keys, so the same code
        // often reads differently than in the list: PENDING_UPLOAD is sedang_dikirim here and
        // sedang_diunggah there.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pefindo");
        QTest::addColumn<QString>("slik");
        QTest::addColumn<QString>("bankStatement");

        // The two credit-bureau details borrow this badge from the list's keys. As the key does
        // not start with kDetailPrefix, describe() returns it in full behind "key:".
        const QString listWaiting = QStringLiteral(
            "key:amr_daftar_aktivitas.activity_status_list.menunggu_dianalisa.title");
        QTest::newRow("PENDING_UPLOAD") << "PENDING_UPLOAD"
                                        << "row:sedang_dikirim"
                                        << "row:sedang_dikirim"
                                        << "row:sedang_dikirim";
        QTest::newRow("SUCCESS_UPLOAD") << "SUCCESS_UPLOAD"
                                        << "row:berhasil_terkirim"
                                        << "row:berhasil_terkirim"
                                        << "row:berhasil_terkirim";
        QTest::newRow("WAITING_PUBLISH")
            << "WAITING_PUBLISH" << listWaiting << listWaiting << "row:sedang_dianalisa";
        QTest::newRow("PROCESSING_PUBLISH") << "PROCESSING_PUBLISH"
                                            << "row:sedang_dianalisa"
                                            << "row:sedang_dianalisa"
                                            << "row:sedang_dianalisa";
        // Not set apart here: the list has its own pending_analisa badge for this code, the detail
        // shows the one for a running analysis.
        QTest::newRow("PENDING_PUBLISH") << "PENDING_PUBLISH"
                                         << "row:sedang_dianalisa"
                                         << "row:sedang_dianalisa"
                                         << "row:sedang_dianalisa";
        QTest::newRow("SUCCESS_PUBLISH") << "SUCCESS_PUBLISH"
                                         << "row:berhasil_dianalisa"
                                         << "row:berhasil_dianalisa"
                                         << "row:berhasil_dianalisa";
        // Both failures share one badge in the detail, whereas the list tells a failed upload from
        // a failed analysis.
        QTest::newRow("FAILED_UPLOAD") << "FAILED_UPLOAD"
                                       << "row:gagal_dianalisa"
                                       << "row:gagal_dianalisa"
                                       << "row:gagal_dianalisa";
        QTest::newRow("FAILED_PUBLISH") << "FAILED_PUBLISH"
                                        << "row:gagal_dianalisa"
                                        << "row:gagal_dianalisa"
                                        << "row:gagal_dianalisa";
        // The detail's fallback on Pefindo is a fixed word, not the code itself as in the list.
        QTest::newRow("unknown code") << "ARCHIVED"
                                      << "text:Lainnya"
                                      << "none"
                                      << "none";
    }
    void detailBadges()
    {
        QFETCH(QString, code);
        QFETCH(QString, pefindo);
        QFETCH(QString, slik);
        QFETCH(QString, bankStatement);
        QCOMPARE(describe(detailBadgeFor(Screen::pefindo, code), kDetailPrefix), pefindo);
        QCOMPARE(describe(detailBadgeFor(Screen::slik, code), kDetailPrefix), slik);
        QCOMPARE(describe(detailBadgeFor(Screen::bankStatement, code), kDetailPrefix),
                 bankStatement);
    }

    // The session table of the two credit-bureau lists: badge row and look, the row's
    // action and whether the id opens the detail. Only the unknown codes differ.
    void creditSessionTable_data()
    {
        // The actions follow the stage of a session: none while it uploads, refresh while it is
        // queued or running, an Excel download for pending and finished analyses, and help after a
        // failure. Every known code links to the detail.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("pefindo");
        QTest::addColumn<QString>("slik");
        QTest::addColumn<BadgeLook>("look");
        QTest::addColumn<RowAction>("action");
        QTest::addColumn<bool>("link");
        using L = BadgeLook;
        using A = RowAction;
        // clang-format off
        QTest::newRow("PENDING_UPLOAD")     << "PENDING_UPLOAD"     << "row:sedang_diunggah"    << "row:sedang_diunggah"    << L::neutral << A::none          << true;
        QTest::newRow("SUCCESS_UPLOAD")     << "SUCCESS_UPLOAD"     << "row:proses_analisa"     << "row:proses_analisa"     << L::pending << A::refresh       << true;
        QTest::newRow("PROCESSING_PUBLISH") << "PROCESSING_PUBLISH" << "row:proses_analisa"     << "row:proses_analisa"     << L::pending << A::refresh       << true;
        QTest::newRow("WAITING_PUBLISH")    << "WAITING_PUBLISH"    << "row:menunggu_dianalisa" << "row:menunggu_dianalisa" << L::pending << A::refresh       << true;
        // Grouped with the finished sessions by its action, though its look is still pending.
        QTest::newRow("PENDING_PUBLISH")    << "PENDING_PUBLISH"    << "row:pending_analisa"    << "row:pending_analisa"    << L::pending << A::downloadExcel << true;
        QTest::newRow("SUCCESS_PUBLISH")    << "SUCCESS_PUBLISH"    << "row:selesai_dianalisa"  << "row:selesai_dianalisa"  << L::success << A::downloadExcel << true;
        QTest::newRow("FAILED_UPLOAD")      << "FAILED_UPLOAD"      << "row:gagal_diunggah"     << "row:gagal_diunggah"     << L::danger  << A::help          << true;
        QTest::newRow("FAILED_PUBLISH")     << "FAILED_PUBLISH"     << "row:gagal_dianalisa"    << "row:gagal_dianalisa"    << L::danger  << A::help          << true;
        // The near misses start here: wrong case, a trailing blank and an empty code. None is
        // trimmed or folded into a known code, so they get no action and no link.
        QTest::newRow("lower case")         << "pending_upload"     << "text:pending_upload"    << "none"                   << L::neutral << A::none          << false;
        QTest::newRow("trailing blank")     << "SUCCESS_PUBLISH "   << "text:SUCCESS_PUBLISH "  << "none"                   << L::neutral << A::none          << false;
        // Pefindo still returns a badge for an empty code, only with empty text, while SLIK
        // returns none.
        QTest::newRow("empty")              << ""                   << "text:"                  << "none"                   << L::neutral << A::none          << false;
        QTest::newRow("unknown")            << "ARCHIVED"           << "text:ARCHIVED"          << "none"                   << L::neutral << A::none          << false;
        // clang-format on
    }
    void creditSessionTable()
    {
        QFETCH(QString, code);
        QFETCH(QString, pefindo);
        QFETCH(QString, slik);
        QFETCH(BadgeLook, look);
        QFETCH(RowAction, action);
        QFETCH(bool, link);
        // Look, action and link are shared by both screens; only the badge text is expected
        // separately for each.
        const QList<std::pair<Screen, QString>> screens{{Screen::pefindo, pefindo},
                                                        {Screen::slik, slik}};
        for (const auto &[screen, badge] : screens) {
            const SessionStatusTable &table = sessionTable(screen);
            QCOMPARE(describe(table.badgeFor(code), kListPrefix), badge);
            // Skipped where there is no badge, as for unknown codes on SLIK. That cannot hide a
            // lost badge, because the comparison above has already failed on one.
            if (const auto shown = table.badgeFor(code))
                QCOMPARE(shown->look, look);
            QCOMPARE(table.actionFor(code), action);
            QCOMPARE(table.linksToDetail(code), link);
        }
    }

    // The bank-statement list differs in one line: a waiting session reads "proses_analisa"
    // and opens nothing.
    void bankStatementSessionTable()
    {
        const SessionStatusTable &table = sessionTable(Screen::bankStatement);
        QCOMPARE(describe(table.badgeFor("WAITING_PUBLISH"), kListPrefix),
                 QStringLiteral("row:proses_analisa"));
        QVERIFY(!table.linksToDetail("WAITING_PUBLISH"));
        QCOMPARE(table.actionFor("WAITING_PUBLISH"), RowAction::refresh);
        // Another known code still opens its detail, so the missing link belongs to the waiting
        // state and not to the whole screen. An unknown code gets no badge, as on SLIK.
        QVERIFY(table.linksToDetail("PENDING_UPLOAD"));
        QVERIFY(!table.badgeFor("ARCHIVED"));
    }

    // The file table's looks, and the unknown codes of the credit-bureau details: a grey
    // "Lainnya" on Pefindo, nothing on SLIK.
    void creditFileTable_data()
    {
        // Adds the looks that detailBadges() leaves out, since describe() reports only the text or
        // key of a badge.
        QTest::addColumn<QString>("code");
        QTest::addColumn<BadgeLook>("look");
        QTest::addColumn<QString>("pefindo");
        QTest::addColumn<QString>("slik");
        using L = BadgeLook;
        // clang-format off
        QTest::newRow("PENDING_UPLOAD")  << "PENDING_UPLOAD"  << L::neutral << "row:sedang_dikirim"    << "row:sedang_dikirim";
        QTest::newRow("SUCCESS_UPLOAD")  << "SUCCESS_UPLOAD"  << L::pending << "row:berhasil_terkirim" << "row:berhasil_terkirim";
        QTest::newRow("PENDING_PUBLISH") << "PENDING_PUBLISH" << L::pending << "row:sedang_dianalisa"  << "row:sedang_dianalisa";
        QTest::newRow("SUCCESS_PUBLISH") << "SUCCESS_PUBLISH" << L::success << "row:berhasil_dianalisa" << "row:berhasil_dianalisa";
        QTest::newRow("FAILED_UPLOAD")   << "FAILED_UPLOAD"   << L::danger  << "row:gagal_dianalisa"   << "row:gagal_dianalisa";
        // A word that is not among the known codes; it takes the same fallback as the misspelt
        // code in the next row.
        QTest::newRow("missing status")  << "unknown"         << L::neutral << "text:Lainnya"          << "none";
        QTest::newRow("trailing blank")  << "FAILED_UPLOAD "  << L::neutral << "text:Lainnya"          << "none";
        // clang-format on
    }
    void creditFileTable()
    {
        QFETCH(QString, code);
        QFETCH(BadgeLook, look);
        QFETCH(QString, pefindo);
        QFETCH(QString, slik);
        QCOMPARE(describe(fileTable(Screen::pefindo).badgeFor(code), kDetailPrefix), pefindo);
        QCOMPARE(describe(fileTable(Screen::slik).badgeFor(code), kDetailPrefix), slik);
        // Dereferenced without a check of its own: no row expects "none" for Pefindo, so a missing
        // badge fails the first comparison, which leaves the test before this line.
        QCOMPARE(fileTable(Screen::pefindo).badgeFor(code)->look, look);
    }

    void waitingOnCreditBureauDetailIsPending()
    {
        // This badge takes its key from the list's set, so its look is checked here on its own.
        const auto badge = detailBadgeFor(Screen::slik, QStringLiteral("WAITING_PUBLISH"));
        // Leaves the test on an empty result, before the badge is dereferenced below.
        QVERIFY(badge);
        QCOMPARE(badge->look, BadgeLook::pending);
    }

    void legendRows_data()
    {
        // Names and looks are parallel lists in display order, so moving a row fails the test just
        // as renaming one does. A new legend row needs an entry in both.
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<BadgeLook>>("looks");
        using L = BadgeLook;
        QTest::newRow("list legend") << false
                                     << QStringList{"sedang_diunggah",
                                                    "menunggu_dianalisa",
                                                    "proses_analisa",
                                                    "pending_analisa",
                                                    "selesai_dianalisa",
                                                    "gagal_diunggah",
                                                    "gagal_dianalisa"}
                                     << QList<L>{L::neutral,
                                                 L::pending,
                                                 L::pending,
                                                 L::pending,
                                                 L::success,
                                                 L::danger,
                                                 L::danger};
        // Has a waiting row of its own under kDetailPrefix, although the badge on the
        // credit-bureau details uses the list's key. Changing the wording of one therefore leaves
        // the other as it was.
        QTest::newRow("detail legend")
            << true
            << QStringList{"sedang_dikirim",
                           "berhasil_terkirim",
                           "menunggu_dianalisa",
                           "sedang_dianalisa",
                           "berhasil_dianalisa",
                           "gagal_dianalisa"}
            << QList<L>{L::neutral, L::pending, L::pending, L::pending, L::success, L::danger};
    }
    void legendRows()
    {
        QFETCH(bool, detail);
        QFETCH(QStringList, names);
        QFETCH(QList<BadgeLook>, looks);
        const QList<LegendRow> &rows = detail ? detailLegendRows() : listLegendRows();
        QStringList gotNames;
        QList<BadgeLook> gotLooks;
        // Collected first and compared as whole lists, so a missing or extra row fails too, not
        // only a changed one.
        for (const LegendRow &row : rows) {
            gotNames << row.name;
            gotLooks << row.look;
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotLooks, looks);
        const QString prefix = detail ? kDetailPrefix : kListPrefix;
        // Title and description keys are the prefix, the row's name and a suffix, the same shape
        // that describe() takes apart. One of each is enough, since the names were all compared
        // above.
        QCOMPARE(rows.first().titleKey(), prefix + names.first() + QStringLiteral(".title"));
        QCOMPARE(rows.last().descriptionKey(),
                 prefix + names.last() + QStringLiteral(".description"));
    }

    void badgeLooks_data()
    {
        // Exact colours for each look. QColor takes a number like these as opaque whatever its top
        // byte says, so the expected colours all have full alpha.
        QTest::addColumn<BadgeLook>("look");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("border");
        QTest::newRow("neutral") << BadgeLook::neutral << QColor(0xFF616469) << QColor(0xFFF0F2F4)
                                 << QColor(0xFFE0E0E0);
        QTest::newRow("pending") << BadgeLook::pending << QColor(0xFFB98620) << QColor(0xFFFEF7EA)
                                 << QColor(0xFFFDECCA);
        QTest::newRow("success") << BadgeLook::success << QColor(0xFF2C9138) << QColor(0xFFEBF9ED)
                                 << QColor(0xFFC9F9CE);
        QTest::newRow("danger") << BadgeLook::danger << QColor(0xFFB02222) << QColor(0xFFF7E9E9)
                                << QColor(0xFFECCFCF);
    }
    void badgeLooks()
    {
        QFETCH(BadgeLook, look);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(QColor, border);
        // The other tests compare looks by name; this is where a look is tied to the three colours
        // that get painted.
        const BadgeColorSet colours = colorsFor(look);
        QCOMPARE(colours.text, text);
        QCOMPARE(colours.background, background);
        QCOMPARE(colours.border, border);
    }

    void legendPopupsShowTheirRowsAndClose_data()
    {
        // Two rows cover both popups and both ways of closing, each popup with one of them.
        QTest::addColumn<bool>("detail");
        QTest::addColumn<bool>("byCloseIcon");
        QTest::newRow("list, ok") << false << false;
        QTest::newRow("detail, close icon") << true << true;
    }
    void legendPopupsShowTheirRowsAndClose()
    {
        QFETCH(bool, detail);
        QFETCH(bool, byCloseIcon);
        PopupTestWindow ui;
        // The two popups are sibling classes, so one branch is cast to their common base to give
        // the conditional a single type.
        AnalisaStatusLegend *legend =
            detail ? static_cast<AnalisaStatusLegend *>(new AnalisaPopupActivityDetailStatus)
                   : new AnalisaPopupActivityStatus;
        // The returned task stays open while the popup is shown; its completion is how the test
        // sees it closed.
        auto shown = ui.layer->showDialog(legend);
        const QList<LegendRow> &rows = detail ? detailLegendRows() : listLegendRows();
        // Below any real position, so a first badge at the very top of the legend still counts as
        // lower.
        int previousTop = -1;
        for (const LegendRow &row : rows) {
            auto *badge =
                legend->findChild<tBadge *>(QStringLiteral("analisaLegendBadge_") + row.name);
            QVERIFY(badge);
            // The texts expected are the translations of the row's keys, so a badge that showed
            // the bare key would fail wherever a translation exists.
            QCOMPARE(badge->params().text, PopupTestWindow::tr(row.titleKey()));
            QCOMPARE(badge->params().width, std::optional<double>(127));
            // The text colour is enough to show that the row's look reached the badge; the full
            // colour sets are checked by badgeLooks().
            QCOMPARE(badge->params().colors.text, colorsFor(row.look).text);
            auto *description =
                legend->findChild<QLabel *>(QStringLiteral("analisaLegendDescription_") + row.name);
            QCOMPARE(description->text(), PopupTestWindow::tr(row.descriptionKey()));
            // Positions are mapped to the legend because a badge's own y is relative to its
            // parent. Each badge must sit strictly lower than the one before, which fixes the
            // order on screen.
            QVERIFY(badge->mapTo(legend, QPoint()).y() > previousTop);
            previousTop = badge->mapTo(legend, QPoint()).y();
        }
        QAbstractButton *closer = byCloseIcon
                                      ? static_cast<QAbstractButton *>(legend->closeButton())
                                      : legend->okButton();
        QTest::mouseClick(closer, Qt::LeftButton, {}, closer->rect().center());
        // Closing must finish the task within the click itself, without another turn of the event
        // loop.
        QVERIFY(shown.isReady());
        QCOMPARE(ui.layer->count(), 0);
    }

    // In a window too short for all its rows the legend stays inside it and
    // its rows scroll; where it fits it keeps its whole height.
    void legendPopupsStayInsideTheWindow_data()
    {
        // The list legend has one row more than the detail legend and runs at all three window
        // sizes; the detail legend runs at the smallest.
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QSize>("window");
        QTest::newRow("list, 1366x768") << false << QSize(1366, 768);
        QTest::newRow("list, 1024x640") << false << QSize(1024, 640);
        QTest::newRow("detail, 1024x640") << true << QSize(1024, 640);
        QTest::newRow("list, 1920x1080") << false << QSize(1920, 1080);
    }
    void legendPopupsStayInsideTheWindow()
    {
        QFETCH(bool, detail);
        QFETCH(QSize, window);
        PopupTestWindow ui;
        ui.window->resize(window);
        // The layer follows the window's size, possibly on a later event, and the dialog must be
        // placed on a layer that already has its final size.
        QTRY_COMPARE(ui.layer->size(), window);
        AnalisaStatusLegend *legend =
            detail ? static_cast<AnalisaStatusLegend *>(new AnalisaPopupActivityDetailStatus)
                   : new AnalisaPopupActivityStatus;
        auto shown = ui.layer->showDialog(legend);
        QTRY_VERIFY(legend->isVisible());
        // The legend's rectangle in window coordinates; the checks below map every part to the
        // same coordinates so that they can be compared.
        const QRect place(legend->mapTo(ui.window.get(), QPoint()), legend->size());
        QVERIFY2(ui.window->rect().contains(place),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(place.x())
                                .arg(place.y())
                                .arg(place.width())
                                .arg(place.height())));
        // The rows fit or scroll; the heading, the close cross and "Oke" stay
        // in view wherever the rows are scrolled to, and the scroll bar keeps
        // off the card's rounded corners.
        auto *scroll = legend->findChild<QScrollArea *>();
        QVERIFY(scroll);
        // Fitting means that the legend got at least the height it asks for.
        const bool fits = legend->height() >= legend->sizeHint().height();
        QScrollBar *bar = scroll->verticalScrollBar();
        // Holds in both directions: a legend that fits must have nothing to scroll, and a
        // shortened one must be able to scroll.
        QCOMPARE(bar->maximum() > 0, !fits);
        // A part counts as whole when it lies inside the legend and, if it belongs to the scroll
        // area, inside the viewport too. Asking isVisible() would not do, as a widget scrolled out
        // of view still reports true.
        const auto shownWhole = [&](const QWidget *part) {
            const QRect at(part->mapTo(ui.window.get(), QPoint()), part->size());
            if (!place.contains(at))
                return false;
            // Parts outside the scroll area are not clipped by it, so lying inside the legend is
            // enough for them.
            if (!scroll->isAncestorOf(part))
                return true;
            const QRect view(scroll->viewport()->mapTo(ui.window.get(), QPoint()),
                             scroll->viewport()->size());
            return view.contains(at);
        };
        const QWidget *heading =
            legend->findChild<QWidget *>(QStringLiteral("analisaLegendHeader"));
        QVERIFY(heading);
        // Both ends of the scroll range are tried. Where everything fits the maximum is 0 and the
        // two rounds are the same.
        for (const int value : {0, bar->maximum()}) {
            bar->setValue(value);
            QVERIFY2(shownWhole(heading), "the heading is scrolled away");
            QVERIFY2(shownWhole(legend->okButton()), "Oke is scrolled away");
            QVERIFY2(shownWhole(legend->closeButton()), "the close cross is scrolled away");
        }
        // Without scrolling there is no bar to keep clear of the corners.
        if (!fits) {
            const QWidget *card = legend->findChild<QWidget *>(QStringLiteral("inputContainer"));
            QVERIFY(card);
            // Mapped to the card, so the margins below can be taken from the card's own rectangle.
            const QRect barAt(bar->mapTo(card, QPoint()), bar->size());
            // Keeps 12 pixels free at the top and bottom only. In a card 600 high the bar has to
            // lie within rows 12 to 587; it may still touch the sides.
            const QRect clear = card->rect().adjusted(0, 12, 0, -12);
            QVERIFY2(clear.contains(barAt),
                     qPrintable(QStringLiteral("bar at %1..%2 in a card %3 high")
                                    .arg(barAt.top())
                                    .arg(barAt.bottom())
                                    .arg(card->height())));
        }
    }
};

QTEST_MAIN(TestAnalisaStatus)
#include "tst_analisa_status.moc"
