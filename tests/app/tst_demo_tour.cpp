// The demo as a new user meets it: each sample account signs in through the
// login page of the app's own window against the substitute backend with the
// demo's samples and settings, then takes one way into a screen (a dashboard
// card, the LBBPR button or the account menu's settings, then sidebar tiles).
// Every screen must settle on data: no spinner left once the backend has
// answered, no "Data belum tersedia", no error popup, no empty table where the
// samples hold rows, and no warning, missing picture or failed request in the
// log. A role meets exactly the entries its role gives. A picture of each
// screen goes under the build folder (demo_tour/). The figures a user can
// compare between screens agree: a usage month's total in the list and its
// detail, an invoice's issue and due dates, an LBBPR period's file count in
// the list and its popup, a bulk check's results and its rows, and one
// check's time in its list and its popup, on a machine in the users' zone.
// The demo answers what the user does: each service keeps its own timetable
// in the bank's hours, a check sent and an LBBPR file uploaded show in their
// lists, each LBBPR period lists its own month's files, every month with
// usage has its invoice, and the prices charged are the published ones. A
// report uploaded finishes its analysis as the backend's clock runs and its
// result downloads; LBBPR files of another month or bank are refused, each
// with its reason; a check just sent reads at one time in its list and on the
// usage page; a staff member without the monthly reports is refused their data.
#include "support/sheet_file.h"
#include "support/tour_case.h"
#include "support/zone_scope.h"

#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/file_picker/save_file_chooser.h"
#include "app/components/shared/image/network_image_view.h"
#include "app/components/shared/lbbpr/lbbpr_upload_popup.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/tbadge.h"
#include "data/api/repository/credit_bureau_repository.h"
#include "data/api/repository/id_verification_repository.h"
#include "style_kit/system/localization/app_copy.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"

#include <QCoro/QCoroTask>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A table whose grid holds headings and no cell.
bool isEmptyTable(const Datatable *table)
{
    for (const QWidget *grid : table->findChildren<QWidget *>()) {
        if (qstrcmp(grid->metaObject()->className(), "DatatableGrid") != 0)
            continue;
        for (const QWidget *child : grid->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            // The grid's own "no data" line is not a row.
            if (child->isVisible() &&
                !child->objectName().startsWith(QLatin1String("datatableHeading")) &&
                child->objectName() != QLatin1String("datatableNoData"))
                return false;
        }
        return true;
    }
    return false;
}

// What a widget shows: a label's, a styled text's or a button's text, or the
// texts of the labels of a cell, joined by a space; rich text without its tags.
QString shownText(const QWidget *widget)
{
    if (!widget)
        return {};
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *styled = qobject_cast<const StyledText *>(widget))
        text = styled->text();
    else if (const auto *elided = qobject_cast<const ElidedLabel *>(widget))
        text = elided->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    else {
        QStringList parts;
        for (const QWidget *child : widget->findChildren<QWidget *>()) {
            if (qobject_cast<const QLabel *>(child) || qobject_cast<const StyledText *>(child) ||
                qobject_cast<const ElidedLabel *>(child))
                parts << shownText(child);
        }
        text = parts.join(QLatin1Char(' '));
    }
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    return text.remove(tags).replace(QLatin1String("&nbsp;"), QLatin1String(" "));
}

// Today in Jakarta, where the demo's bank dates its months.
QDate jakartaToday()
{
    return QDateTime::currentDateTimeUtc().addSecs(7 * 3600).date();
}

// The whole number a text shows, its thousands dots left out ("Rp 1.011.000").
qint64 wholeNumberOf(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("\\d[\\d.]*"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured().remove(QLatin1Char('.')).toLongLong() : -1;
}

// A day and time as the screens write it ("15 Des 2026, 13:59", "15/12/2026
// 13:59", "15 Dec 2026"), read without regard to its form; invalid otherwise.
QDateTime shownMoment(const QString &text)
{
    static const QStringList months = {"jan",
                                       "feb",
                                       "mar",
                                       "apr",
                                       "mei|may",
                                       "jun",
                                       "jul",
                                       "agu|aug",
                                       "sep",
                                       "okt|oct",
                                       "nov",
                                       "des|dec"};
    static const QRegularExpression named(QStringLiteral(
        "(\\d{1,2})\\s+([A-Za-z]{3})[a-z]*\\s+(\\d{4})(?:,?\\s+(\\d{2}):(\\d{2}))?"));
    static const QRegularExpression numeric(
        QStringLiteral("(\\d{2})/(\\d{2})/(\\d{4})(?:\\s+(\\d{2}):(\\d{2}))?"));
    int month = 0;
    QRegularExpressionMatch match = numeric.match(text);
    if (match.hasMatch()) {
        month = match.captured(2).toInt();
    } else {
        match = named.match(text);
        if (!match.hasMatch())
            return {};
        const QString name = match.captured(2).toLower();
        for (int i = 0; i < months.size(); ++i) {
            if (months.at(i).split(QLatin1Char('|')).contains(name))
                month = i + 1;
        }
    }
    const QDate date(match.captured(3).toInt(), month, match.captured(1).toInt());
    return QDateTime(date, QTime(match.captured(4).toInt(), match.captured(5).toInt()), Qt::UTC);
}

} // namespace

Q_DECLARE_METATYPE(TourStop::Outcome)

class TstDemoTour : public TourTestCase
{
    Q_OBJECT

    // The visible labels that tell the user there is nothing to show.
    QStringList noDataTexts() const
    {
        QStringList found;
        for (const QLabel *label : view()->findChildren<QLabel *>()) {
            if (label->isVisible() && label->text().contains(QLatin1String("Data belum tersedia")))
                found << label->objectName() + QStringLiteral(" in ") +
                             label->parentWidget()->objectName();
        }
        for (const StyledText *text : view()->findChildren<StyledText *>()) {
            if (text->isVisible() && text->text().contains(QLatin1String("Data belum tersedia")))
                found << text->objectName() + QStringLiteral(" in ") +
                             text->parentWidget()->objectName();
        }
        return found;
    }

    QStringList emptyTables() const
    {
        QStringList found;
        for (const Datatable *table : view()->findChildren<Datatable *>()) {
            if (table->isVisible() && isEmptyTable(table))
                found << table->parentWidget()->objectName();
        }
        return found;
    }

    static QString focusName()
    {
        const QWidget *focused = QApplication::focusWidget();
        return focused ? QStringLiteral("focus on %1 (%2)")
                             .arg(focused->objectName(),
                                  QString::fromLatin1(focused->metaObject()->className()))
                       : QStringLiteral("no focus");
    }

    void savePicture(QString name)
    {
        const QString dir = QStringLiteral(DEMO_TOUR_DIR);
        QVERIFY(QDir().mkpath(dir));
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        QVERIFY(view()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    void tour_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("tiles");
        QTest::addColumn<TourStop::Outcome>("outcome");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("emptyTablesAllowed");
        QTest::addColumn<QString>("tap");
        for (const TourStop &stop : TourRoutes::stops()) {
            QTest::newRow(stop.name)
                << QString::fromLatin1(stop.role) << QString::fromLatin1(stop.entry)
                << QString::fromLatin1(stop.tiles) << stop.outcome
                << (stop.page ? stop.page() : QString()) << stop.emptyTablesAllowed
                << QString::fromLatin1(stop.tap);
        }
    }
    void tour()
    {
        QFETCH(QString, role);
        QFETCH(QString, entry);
        QFETCH(QString, tiles);
        QFETCH(TourStop::Outcome, outcome);
        QFETCH(QString, page);
        QFETCH(bool, emptyTablesAllowed);
        QFETCH(QString, tap);
        signIn(role);
        if (QTest::currentTestFailed())
            return;

        const bool tapped = tapEntry(entry);
        if (outcome == TourStop::Outcome::Absent) {
            QVERIFY2(!tapped, "the role was offered an entry it must not have");
            return;
        }
        QVERIFY2(tapped, "the entry is missing");
        if (outcome == TourStop::Outcome::Denied) {
            QVERIFY(settle(true).isEmpty());
            QTRY_VERIFY(view()->findChild<QWidget *>(QStringLiteral("deniedServicePopup")));
            QCOMPARE(topRouteName(), DashboardRoute::name());
            QVERIFY2(unexpectedWarnings().isEmpty(),
                     qPrintable(unexpectedWarnings().join(QLatin1Char('\n'))));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != DashboardRoute::name(), 15000);
        QStringList waiting = settle();
        QVERIFY2(waiting.isEmpty(),
                 qPrintable(QStringLiteral("still waiting: ") + waiting.join(", ")));
        if (outcome == TourStop::Outcome::Refused) {
            savePicture(QString::fromLatin1(QTest::currentDataTag()));
            QCOMPARE(topRouteName(), page);
            // The page tells why it shows nothing, and every load it logged was refused.
            const QString told = AppCopy::instance().tr(QStringLiteral("load_failed.forbidden"));
            bool shownTold = false;
            for (const QWidget *text : view()->findChildren<QWidget *>()) {
                if ((qobject_cast<const QLabel *>(text) ||
                     qobject_cast<const StyledText *>(text)) &&
                    text->isVisible() && shownText(text).contains(told))
                    shownTold = true;
            }
            QVERIFY2(shownTold, qPrintable(told));
            for (const QString &warning : unexpectedWarnings())
                QVERIFY2(warning.contains(QLatin1String("403")), qPrintable(warning));
            return;
        }

        for (const QString &key : tiles.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QVERIFY2(tapTile(key), qPrintable(QStringLiteral("no tile ") + key));
            waiting = settle();
            QVERIFY2(waiting.isEmpty(),
                     qPrintable(QStringLiteral("still waiting: ") + waiting.join(", ")));
        }

        if (!tap.isEmpty()) {
            const QString list = topRouteName();
            QVERIFY2(tapControl(tap), qPrintable(QStringLiteral("nothing to tap: ") + tap));
            QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != list, 15000);
            waiting = settle();
            QVERIFY2(waiting.isEmpty(),
                     qPrintable(QStringLiteral("still waiting: ") + waiting.join(", ")));
        }

        // For a look by eye, before the verdict.
        savePicture(QString::fromLatin1(QTest::currentDataTag()));

        QCOMPARE(topRouteName(), page);
        // The message is built before the check: no dereference of a missing dialog.
        const QString dialog = topDialog() ? topDialog()->objectName() : QString();
        QVERIFY2(!topDialog(), qPrintable(QStringLiteral("a popup: ") + dialog));
        QVERIFY2(noDataTexts().isEmpty(), qPrintable(noDataTexts().join(", ")));
        // Nothing was typed: no control wears the keyboard's ring, and the focus
        // did not slip to the top bar while the screen's parts came and went.
        const QWidget *ring = view()->findChild<QWidget *>(QStringLiteral("keyboardFocusRing"));
        QVERIFY2(!ring || !ring->isVisible(), qPrintable(focusName()));
        const QWidget *bar = view()->window()->findChild<QWidget *>(QStringLiteral("appBarView"));
        QVERIFY2(!bar || !bar->isAncestorOf(QApplication::focusWidget()), qPrintable(focusName()));
        if (!emptyTablesAllowed)
            QVERIFY2(emptyTables().isEmpty(),
                     qPrintable(QStringLiteral("empty table in ") + emptyTables().join(", ")));
        QVERIFY2(unexpectedWarnings().isEmpty(),
                 qPrintable(unexpectedWarnings().join(QLatin1Char('\n'))));
    }

    // The two dashboards a demo opens on, at the window sizes people use, for a look by eye.
    void dashboardsAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
        QTest::newRow("1024x640") << QSize(1024, 640);
    }
    void dashboardsAtEverySize()
    {
        QFETCH(QSize, size);
        signIn(QStringLiteral("BPR_ADMIN"), size);
        if (QTest::currentTestFailed())
            return;
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        savePicture(QStringLiteral("dashboard_") + tag);
        QVERIFY(tapEntry(QStringLiteral("LBBPR")));
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), DashboardDetailRoute::name(), 15000);
        const QStringList waiting = settle();
        QVERIFY2(waiting.isEmpty(), qPrintable(waiting.join(", ")));
        savePicture(QStringLiteral("lbbpr_dashboard_") + tag);
        QVERIFY2(noDataTexts().isEmpty(), qPrintable(noDataTexts().join(", ")));
        QVERIFY2(unexpectedWarnings().isEmpty(),
                 qPrintable(unexpectedWarnings().join(QLatin1Char('\n'))));
    }

    // The shown widget of that name: on the modal layer, the page or a window of its own.
    QWidget *shown(const QString &name) const
    {
        if (QWidget *dialog = topDialog()) {
            if (QWidget *child = dialog->findChild<QWidget *>(name))
                return child;
        }
        if (QWidget *child = pageChild<QWidget>(name))
            return child;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!window->isVisible())
                continue;
            if (window->objectName() == name)
                return window;
            if (QWidget *child = window->findChild<QWidget *>(name))
                return child;
        }
        return nullptr;
    }

    void clickShown(const QString &name)
    {
        QWidget *control = shown(name);
        QVERIFY2(control, qPrintable(QStringLiteral("nothing named ") + name));
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    }

    // Signs the administrator in and opens a screen as the tour does.
    void openScreen(const QString &entry, const QString &tiles)
    {
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(tapEntry(entry));
        QTRY_VERIFY_WITH_TIMEOUT(topRouteName() != DashboardRoute::name(), 15000);
        QVERIFY(settle().isEmpty());
        for (const QString &key : tiles.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QVERIFY2(tapTile(key), qPrintable(key));
            QVERIFY(settle().isEmpty());
        }
    }

    // Every stop names a page that exists, and each role is toured.
    void tableCoversTheRoles()
    {
        QSet<QString> roles;
        for (const TourStop &stop : TourRoutes::stops()) {
            roles << QString::fromLatin1(stop.role);
            QCOMPARE(stop.page != nullptr,
                     stop.outcome == TourStop::Outcome::Opens ||
                         stop.outcome == TourStop::Outcome::Refused);
        }
        QCOMPARE(roles, (QSet<QString>{"BPR_ADMIN", "BPR_SUB_ADMIN", "USER"}));
    }

    // The tutorials as the demo shows them: each its own title and a drawn
    // thumbnail of its subject, every thumbnail loaded; a picture for a look by eye.
    void tutorialsShowTheirSubjects()
    {
        signIn(QStringLiteral("BPR_ADMIN"));
        if (QTest::currentTestFailed())
            return;
        AppNavigator::instance().push(GettingStartedRoute());
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), GettingStartedRoute::name(), 15000);
        QVERIFY(settle().isEmpty());
        // Every card's thumbnail is drawn (decoded after its answer came).
        const auto thumbnailsLoaded = [this] {
            const QList<NetworkImageView *> views =
                view()->findChildren<NetworkImageView *>(QStringLiteral("tutorialCardThumbnail"));
            return !views.isEmpty() &&
                   std::all_of(views.cbegin(), views.cend(), [](const NetworkImageView *v) {
                       return v->state() == NetworkImageView::State::loaded;
                   });
        };
        QTRY_VERIFY(thumbnailsLoaded());
        savePicture(QStringLiteral("tutorials"));
        // Every tutorial shown has a thumbnail of its own, and each was served.
        QSet<QString> thumbnails;
        int requested = 0;
        for (const RecordedRequest &request : backend().log().all()) {
            if (!request.path.startsWith(QLatin1String("/vi/")))
                continue;
            ++requested;
            thumbnails << request.path;
            QCOMPARE(request.responseStatus, 200);
        }
        QVERIFY(thumbnails.size() >= 2);
        QCOMPARE(thumbnails.size(), requested);
        QVERIFY2(unexpectedWarnings().isEmpty(),
                 qPrintable(unexpectedWarnings().join(QLatin1Char('\n'))));
    }

    // A usage row's month, as the list adds it up, is what its detail adds up.
    void usageMonthTotalEqualsItsDetail_data()
    {
        QTest::addColumn<int>("row");
        for (int row : {0, 1, 2})
            QTest::addRow("row %d", row) << row;
    }
    void usageMonthTotalEqualsItsDetail()
    {
        QFETCH(int, row);
        openScreen(QStringLiteral("SETTINGS"), QStringLiteral("service_usage usage_history"));
        if (QTest::currentTestFailed())
            return;
        const qint64 usage =
            wholeNumberOf(shownText(shown(QStringLiteral("usageAmount%1").arg(row))));
        const qint64 unit =
            wholeNumberOf(shownText(shown(QStringLiteral("usagePrice%1").arg(row))));
        const qint64 total =
            wholeNumberOf(shownText(shown(QStringLiteral("usageTotal%1").arg(row))));
        QVERIFY(usage > 0 && unit > 0);
        QCOMPARE(usage * unit, total);
        clickShown(QStringLiteral("usagePeriodLink%1").arg(row));
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), ServiceUsageDetailRoute::name(), 15000);
        QVERIFY(settle().isEmpty());
        QCOMPARE(wholeNumberOf(shownText(shown(QStringLiteral("usageDetailUsageValue")))), usage);
        QCOMPARE(wholeNumberOf(shownText(shown(QStringLiteral("usageDetailPriceValue")))), total);
        // The detail's rows add up to its figures.
        qint64 rowsTotal = 0;
        for (int i = 0; shown(QStringLiteral("detailTotal%1").arg(i)); ++i)
            rowsTotal += wholeNumberOf(shownText(shown(QStringLiteral("detailTotal%1").arg(i))));
        QCOMPARE(rowsTotal, total);
        if (row == 0)
            savePicture(QStringLiteral("usage_detail"));
    }

    // Each invoice falls due after it is issued.
    void invoiceFallsDueAfterItIsIssued()
    {
        openScreen(QStringLiteral("SETTINGS"), QStringLiteral("service_usage service_bill"));
        if (QTest::currentTestFailed())
            return;
        int seen = 0;
        for (int i = 0; shown(QStringLiteral("billIssued%1").arg(i)); ++i, ++seen) {
            const QString issued = shownText(shown(QStringLiteral("billIssued%1").arg(i)));
            const QString due = shownText(shown(QStringLiteral("billDue%1").arg(i)));
            QVERIFY2(shownMoment(issued).isValid() && shownMoment(due).isValid(),
                     qPrintable(issued + " / " + due));
            QVERIFY2(shownMoment(due) > shownMoment(issued), qPrintable(issued + " / " + due));
        }
        QVERIFY(seen > 0);
    }

    // An LBBPR period's file count in the list is its popup's, and its files are its own month's.
    void lbbprFileCountEqualsItsPopup_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("current period") << 0;
        QTest::newRow("finished period") << 3;
    }
    void lbbprFileCountEqualsItsPopup()
    {
        QFETCH(int, row);
        openScreen(QStringLiteral("LBBPR"), QStringLiteral("data_lbbpr"));
        if (QTest::currentTestFailed())
            return;
        // The row's count: its progress text, or all files for a finished period.
        QWidget *period = shown(QStringLiteral("lbbprPeriod%1").arg(row));
        QVERIFY(period);
        QWidget *table = pageChild<QWidget>(QStringLiteral("lbbprListTable"));
        const int y = period->mapTo(table, period->rect().center()).y();
        const auto onRow = [&](const QWidget *cell) {
            const QRect area(cell->mapTo(table, QPoint(0, 0)), cell->size());
            return cell->isVisible() && area.top() <= y && area.bottom() >= y;
        };
        std::optional<std::pair<qint64, qint64>> listed;
        for (QWidget *text : table->findChildren<QWidget *>(QStringLiteral("lbbprProgressText"))) {
            if (!onRow(text))
                continue;
            static const QRegularExpression counts(QStringLiteral("(\\d+)\\s*/\\s*(\\d+)"));
            const QRegularExpressionMatch match = counts.match(shownText(text));
            QVERIFY2(match.hasMatch(), qPrintable(shownText(text)));
            listed = std::pair(match.captured(1).toLongLong(), match.captured(2).toLongLong());
        }
        bool done = false;
        for (QWidget *cell : table->findChildren<QWidget *>(QStringLiteral("lbbprDoneCell")))
            done = done || onRow(cell);
        QVERIFY2(listed.has_value() != done, "a row is either in progress or finished");

        clickShown(QStringLiteral("lbbprViewButton%1").arg(row));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("lbbprPopupProgress")), 15000);
        QVERIFY(settle(true).isEmpty());
        static const QRegularExpression popupCounts(QStringLiteral("(\\d+)\\D+(\\d+)"));
        const QString progress = shownText(shown(QStringLiteral("lbbprPopupProgress")));
        const QRegularExpressionMatch match = popupCounts.match(progress);
        QVERIFY2(match.hasMatch(), qPrintable(progress));
        const qint64 uploaded = match.captured(1).toLongLong();
        const qint64 total = match.captured(2).toLongLong();
        if (listed) {
            QCOMPARE(uploaded, listed->first);
            QCOMPARE(total, listed->second);
        } else {
            QCOMPARE(uploaded, total);
        }
        // The popup lists the period's files, none of them failed or waiting when it is finished.
        int rows = 0;
        for (int i = 0; shown(QStringLiteral("lbbprFileRow%1").arg(i)); ++i) {
            ++rows;
            if (done) {
                const QString line = shownText(shown(QStringLiteral("lbbprFileRow%1").arg(i)));
                QVERIFY2(!line.contains(QLatin1String("Gagal")) &&
                             !line.contains(QLatin1String("Diproses")),
                         qPrintable(line));
            }
        }
        QCOMPARE(rows, int(total));
        // The period's own files: each dated its month's last day, which has passed.
        const QString periodText = shownText(period);
        const QDate month = monthOf(periodText);
        QVERIFY2(month.isValid(), qPrintable(periodText));
        const QDate end = month.addMonths(1).addDays(-1);
        QVERIFY2(end < jakartaToday(), qPrintable(periodText));
        for (const QString &name : popupFileNames())
            QVERIFY2(name.contains(QLatin1Char('-') + end.toString(QStringLiteral("yyyyMMdd")) +
                                   QLatin1Char('-')),
                     qPrintable(name));
    }

    // One check shows one time in its list and in its popup, on a machine in
    // the users' own zone.
    void sameCheckShowsOneTime_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("popupTime");
        QTest::newRow("KTP") << "VERIFIKASI_KTP"
                             << "ktp"
                             << "ktpDetailSubmittedAt";
        QTest::newRow("NPWP") << "VERIFIKASI_NPWP"
                              << "npwp"
                              << "npwpResultCreatedAt";
    }
    void sameCheckShowsOneTime()
    {
        QFETCH(QString, entry);
        QFETCH(QString, prefix);
        QFETCH(QString, popupTime);
        const ZoneScope jakarta("Asia/Jakarta");
        openScreen(entry, QString());
        if (QTest::currentTestFailed())
            return;
        const QString listed = shownText(shown(prefix + QStringLiteral("ListTime0")));
        clickShown(prefix + QStringLiteral("ListDetail0"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(popupTime) && shownText(shown(popupTime)) != "-", 15000);
        QVERIFY(settle(true).isEmpty());
        const QString popup = shownText(shown(popupTime));
        QVERIFY2(shownMoment(listed).isValid(), qPrintable(listed));
        QVERIFY2(shownMoment(listed) == shownMoment(popup), qPrintable(listed + " / " + popup));
    }

    // The times a list's rows show, read in the machine's zone.
    QList<QDateTime> listedTimes(const QString &pattern) const
    {
        QList<QDateTime> times;
        for (int i = 0; shown(pattern.arg(i)); ++i)
            times << shownMoment(shownText(shown(pattern.arg(i))));
        return times;
    }

    // Leaves the screen for the dashboard and opens another service from it.
    void reopen(const QString &entry, const QString &route)
    {
        AppNavigator::instance().goBack();
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), DashboardRoute::name(), 15000);
        QVERIFY(settle().isEmpty());
        QVERIFY(tapEntry(entry));
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), route, 15000);
        QVERIFY(settle().isEmpty());
    }

    // "November, 2026" as the first of that month; invalid otherwise.
    QDate monthOf(const QString &text) const
    {
        static const QStringList names = {
            "jan", "feb", "mar", "apr", "mei", "jun", "jul", "agu", "sep", "okt", "nov", "des"};
        static const QRegularExpression pattern(
            QStringLiteral("([A-Za-z]{3})[a-z]*,?\\s+(\\d{4})"));
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch())
            return {};
        return QDate(
            match.captured(2).toInt(), int(names.indexOf(match.captured(1).toLower())) + 1, 1);
    }

    // The file names an open LBBPR popup lists.
    QStringList popupFileNames() const
    {
        QStringList names;
        for (int i = 0; shown(QStringLiteral("lbbprFileRow%1").arg(i)); ++i) {
            const QWidget *row = shown(QStringLiteral("lbbprFileRow%1").arg(i));
            const QWidget *name = row->findChild<QWidget *>(QStringLiteral("fileName"));
            names << shownText(name ? name : row);
        }
        return names;
    }

    // Scrolls an open LBBPR popup to a file row, for the picture.
    void showRow(qsizetype row) const
    {
        QWidget *line = shown(QStringLiteral("lbbprFileRow%1").arg(row));
        for (QWidget *up = line ? line->parentWidget() : nullptr; up; up = up->parentWidget()) {
            if (auto *area = qobject_cast<QScrollArea *>(up)) {
                area->ensureWidgetVisible(line, 0, 80);
                break;
            }
        }
        QCoreApplication::processEvents();
    }

    // The uploaded and total counts an open LBBPR popup shows.
    std::pair<qint64, qint64> popupCountsShown() const
    {
        static const QRegularExpression counts(QStringLiteral("(\\d+)\\D+(\\d+)"));
        const QRegularExpressionMatch match =
            counts.match(shownText(shown(QStringLiteral("lbbprPopupProgress"))));
        return match.hasMatch()
                   ? std::pair(match.captured(1).toLongLong(), match.captured(2).toLongLong())
                   : std::pair(qint64(-1), qint64(-1));
    }

    // The KTP and Pefindo lists each keep their own timetable: times of
    // their own, each on a weekday in the bank's hours in Jakarta; a picture
    // of each list for a look by eye.
    void servicesKeepTheirOwnTimetable()
    {
        const ZoneScope jakarta("Asia/Jakarta");
        openScreen(QStringLiteral("VERIFIKASI_KTP"), QString());
        if (QTest::currentTestFailed())
            return;
        const QList<QDateTime> ktp = listedTimes(QStringLiteral("ktpListTime%1"));
        savePicture(QStringLiteral("list_ktp"));
        reopen(QStringLiteral("ANALISA_SKOR_KREDIT_PEFINDO"),
               AnalisaPefindoActivityListRoute::name());
        if (QTest::currentTestFailed())
            return;
        const QList<QDateTime> pefindo = listedTimes(QStringLiteral("activityTime%1"));
        savePicture(QStringLiteral("list_pefindo"));
        QCOMPARE(ktp.size(), 10);
        QCOMPARE(pefindo.size(), 10);
        for (const QDateTime &at : ktp + pefindo) {
            QVERIFY2(at.isValid(), "a time that does not read");
            QVERIFY2(at.date().dayOfWeek() <= 5, qPrintable(at.toString()));
            QVERIFY2(at.time() >= QTime(8, 0) && at.time() < QTime(16, 0),
                     qPrintable(at.toString()));
        }
        const QSet<QDateTime> ktpTimes(ktp.cbegin(), ktp.cend());
        const QSet<QDateTime> pefindoTimes(pefindo.cbegin(), pefindo.cend());
        QVERIFY(!ktpTimes.intersects(pefindoTimes));
    }

    // A KTP check sent heads its list with a reference in the samples' own
    // form, one on from the newest the list held.
    void newCheckAppearsInItsList()
    {
        openScreen(QStringLiteral("VERIFIKASI_KTP"), QString());
        if (QTest::currentTestFailed())
            return;
        const QString newest = shownText(shown(QStringLiteral("ktpListReferenceText0")));
        static const QRegularExpression reference(QStringLiteral("^VRF-S(\\d{4})$"));
        QVERIFY2(reference.match(newest).hasMatch(), qPrintable(newest));
        const auto [credential, bizId, userId] = backend().withData([](SampleData &data) {
            QString admin;
            for (const SampleUser &user : data.users) {
                if (user.roleCode == QLatin1String("BPR_ADMIN"))
                    admin = user.userId;
            }
            return std::tuple(
                data.serviceCredentials.value("VERIFIKASI_KTP"), data.bank.bizId, admin);
        });
        const ServiceCredentials credentials{
            credential.appId, credential.signature, credential.token};
        const OcrKtpResponse ocr = sendSampleCard(credentials, bizId, userId);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(reference.match(ocr.id).captured(1).toInt(),
                 reference.match(newest).captured(1).toInt() + 1);

        reopen(QStringLiteral("VERIFIKASI_KTP"), IdVerificationActivityListRoute::name());
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shownText(shown(QStringLiteral("ktpListReferenceText0"))), ocr.id);
    }

    // Sends one of the demo's sample cards for a check as the submission does,
    // and the fields its reader made out unchanged: a check that matches.
    OcrKtpResponse sendSampleCard(const ServiceCredentials &credentials,
                                  const QString &bizId,
                                  const QString &userId)
    {
        const QString card =
            QStringLiteral(SAMPLE_CARDS_DIR) + QStringLiteral("/ktp_sri_wahyuningsih.png");
        MultipartForm form;
        form.addText(QStringLiteral("userId"), userId)
            .addText(QStringLiteral("bizId"), bizId)
            .addFile(QStringLiteral("ktpImage"),
                     card,
                     QStringLiteral("ktp_sri_wahyuningsih.png"),
                     QStringLiteral("image/png"));
        IdVerificationRepository repository;
        const ApiResult<OcrKtpResponse> read = QCoro::waitFor(repository.ocrKtp(credentials, form));
        if (!read.ok()) {
            QTest::qFail(qPrintable(read.error), __FILE__, __LINE__);
            return {};
        }
        const OcrKtpResponse ocr = *read.value;
        if (ocr.name != QLatin1String("SRI WAHYUNINGSIH"))
            QTest::qFail(qPrintable(QStringLiteral("read as ") + ocr.name), __FILE__, __LINE__);
        const ApiResult<IdVerificationVerifyResponse> verified = QCoro::waitFor(repository.verify(
            credentials, bizId, ocr.birthDate, ocr.name, ocr.nik, userId, ocr.id));
        if (!verified.ok())
            QTest::qFail(qPrintable(verified.error), __FILE__, __LINE__);
        return ocr;
    }

    // The credentials the app was issued for a service, its bank and its administrator.
    std::tuple<ServiceCredentials, QString, QString> issuedFor(const QString &appCode)
    {
        return backend().withData([&](SampleData &data) {
            const ServiceCredential issued = data.serviceCredentials.value(appCode);
            QString admin;
            for (const SampleUser &user : data.users) {
                if (user.roleCode == QLatin1String("BPR_ADMIN"))
                    admin = user.userId;
            }
            return std::tuple(ServiceCredentials{issued.appId, issued.signature, issued.token},
                              data.bank.bizId,
                              admin);
        });
    }

    // The text a shown status badge draws.
    QString badgeText(const QString &name) const
    {
        const auto *badge = qobject_cast<const tBadge *>(shown(name));
        return badge ? badge->params().text : QString();
    }

    // Moves the backend's clock on, as the minutes of a demo pass.
    void stepBackendClock(qint64 seconds)
    {
        backend().setClockOffset(backend().tokens().clockOffset() + seconds);
    }

    // A SLIK report uploaded waits in the queue, is analysed and finishes
    // within its demo minutes, each "Perbarui" showing where it has got to;
    // its result then downloads as a workbook. Pictures of the finished
    // session in the list and of its detail.
    void uploadedSessionFinishesAndDownloads()
    {
        // Only the steps below move the backend's clock, however slow the machine.
        const qint64 offset = backend().tokens().clockOffset();
        backend().freezeClock(QDateTime::currentSecsSinceEpoch());
        const auto thaw = qScopeGuard([this, offset] {
            backend().freezeClock(0);
            backend().setClockOffset(offset);
        });
        openScreen(QStringLiteral("SLIK"), QString());
        if (QTest::currentTestFailed())
            return;
        const auto [credentials, bizId, userId] = issuedFor(QStringLiteral("SLIK"));
        CreditUploadFile file;
        file.filePath = QStringLiteral(PDF_SAMPLES_DIR) + QStringLiteral("/report_3_pages.pdf");
        file.sessionName = QStringLiteral("SLIK Rudy Hartanto - Modal Kerja");
        file.userId = userId;
        file.bizId = bizId;
        file.bankCode = backend().withData([](SampleData &data) { return data.bank.bankCode; });
        SlikRepository repository;
        const ApiResult<CreditUploadResponse> uploaded = QCoro::waitFor(repository.uploadDokumen(
            credentials, CreditBureauRepository::uploadForm(CreditBureau::slik, file), {}));
        QVERIFY2(uploaded.ok() && uploaded.value->data, qPrintable(uploaded.error));
        const QString id = uploaded.value->data->analysisId.value_or(QString());
        QVERIFY(!id.isEmpty());
        QVERIFY(QCoro::waitFor(repository.publish(credentials, id)).ok());
        reopen(QStringLiteral("SLIK"), AnalisaSlikActivityListRoute::name());
        if (QTest::currentTestFailed())
            return;
        const auto badge = [this] { return badgeText(QStringLiteral("activityBadge0")); };
        const auto session = [this] { return shownText(shown(QStringLiteral("activityIdLink0"))); };
        QVERIFY2(session().contains(QStringLiteral("SES-") + id.left(8), Qt::CaseInsensitive),
                 qPrintable(session()));
        QCOMPARE(badge(), QStringLiteral("Dalam Antrean"));
        // Each press of "Perbarui" reads the state the clock has reached.
        for (const auto &[seconds, shownAfter] :
             QList<std::pair<qint64, QString>>{{90, QStringLiteral("Proses Analisa")},
                                               {120, QStringLiteral("Selesai Dianalisa")}}) {
            stepBackendClock(seconds);
            clickShown(QStringLiteral("activityRefresh0"));
            QTRY_COMPARE_WITH_TIMEOUT(badge(), shownAfter, 15000);
            QVERIFY(settle().isEmpty());
        }
        savePicture(QStringLiteral("session_finished_list"));

        struct Chooser : SaveFileChooser
        {
            QString path;
            QCoro::Task<std::optional<QString>> saveFile(QWidget *, QString, QString) override
            {
                const std::optional<QString> chosen = path;
                co_return chosen;
            }
        } chooser;
        QTemporaryDir dir;
        chooser.path = dir.filePath(QStringLiteral("hasil.xlsx"));
        SaveFileChooser::install(&chooser);
        const auto uninstall = qScopeGuard([] { SaveFileChooser::install(nullptr); });
        clickShown(QStringLiteral("activityExcel0"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(chooser.path).size() > 0, 15000);
        QVERIFY(settle().isEmpty());
        QFile saved(chooser.path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.read(2) == "PK");

        clickShown(QStringLiteral("activityIdLink0"));
        QTRY_COMPARE_WITH_TIMEOUT(topRouteName(), AnalisaSlikActivityDetailRoute::name(), 15000);
        QVERIFY(settle().isEmpty());
        savePicture(QStringLiteral("session_finished_detail"));
        QCOMPARE(badgeText(QStringLiteral("activityFileBadge0")),
                 QStringLiteral("Berhasil Dianalisa"));
        QVERIFY2(unexpectedWarnings().isEmpty(),
                 qPrintable(unexpectedWarnings().join(QLatin1Char('\n'))));
    }

    // LBBPR files of another month and of another bank are refused, each with
    // its own reason in the upload popup, and the period's count stays; a
    // picture of the popup with the refusals.
    void lbbprFilesOfOthersAreRefused()
    {
        openScreen(QStringLiteral("LBBPR"), QStringLiteral("data_lbbpr"));
        if (QTest::currentTestFailed())
            return;
        clickShown(QStringLiteral("lbbprViewButton0"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("lbbprPopupProgress")), 15000);
        QVERIFY(settle(true).isEmpty());
        const auto counts = popupCountsShown();
        const QString own = backend().withData([](SampleData &data) {
            const QJsonObject &period = data.lbbpr.periods.constFirst();
            const QJsonObject files = data.lbbpr.periodFiles.value(LbbprSampleData::periodKey(
                period.value("year").toInt(), period.value("month").toInt()));
            for (const QJsonValue &file : files.value("data").toArray()) {
                if (file.toObject().value("status").toString() == QLatin1String("NOT_UPLOADED"))
                    return file.toObject().value("fileName").toString();
            }
            return QString();
        });
        QVERIFY(!own.isEmpty());
        // The same form dated a month earlier, and for another bank.
        static const QRegularExpression stamp(QStringLiteral("-(\\d{8})-(\\d{6})-"));
        const QRegularExpressionMatch parts = stamp.match(own);
        QVERIFY2(parts.hasMatch(), qPrintable(own));
        const QDate end = QDate::fromString(parts.captured(1), QStringLiteral("yyyyMMdd"));
        QString earlier = own;
        earlier.replace(
            parts.captured(1),
            end.addDays(1).addMonths(-1).addDays(-1).toString(QStringLiteral("yyyyMMdd")));
        QString otherBank = own;
        otherBank.replace(QLatin1Char('-') + parts.captured(2) + QLatin1Char('-'),
                          QStringLiteral("-999999-"));
        QTemporaryDir dir;
        QStringList paths;
        for (const QString &name : {earlier, otherBank}) {
            QFile report(dir.filePath(name));
            QVERIFY(report.open(QIODevice::WriteOnly));
            report.write("H|LBBPR\n");
            paths << report.fileName();
        }
        auto *popup = qobject_cast<LbbprUploadPopup *>(shown(QStringLiteral("lbbprUploadPopup")));
        QVERIFY(popup);
        popup->handleFiles(paths);
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("lbbprUploadError1")), 15000);
        QVERIFY(settle(true).isEmpty());
        const QString first = shownText(shown(QStringLiteral("lbbprUploadError0")));
        const QString second = shownText(shown(QStringLiteral("lbbprUploadError1")));
        QVERIFY2(first.contains(earlier) && first.contains(AppCopy::instance().tr(QStringLiteral(
                                                "lbbpr_upload_popup.upload_error.INVALID_PERIOD"))),
                 qPrintable(first));
        QVERIFY2(second.contains(otherBank) &&
                     second.contains(AppCopy::instance().tr(
                         QStringLiteral("lbbpr_upload_popup.upload_error.INVALID_BANK_CODE"))),
                 qPrintable(second));
        QCOMPARE(popupCountsShown(), counts);
        savePicture(QStringLiteral("lbbpr_popup_refused_files"));
    }

    // A check just sent shows at one time in the KTP list and as the usage
    // page's last update, on a machine whose zone is not the bank's; pictures
    // of both pages.
    void usageTimeIsTheListsForACheckJustSent()
    {
        const ZoneScope utc("UTC");
        openScreen(QStringLiteral("VERIFIKASI_KTP"), QString());
        if (QTest::currentTestFailed())
            return;
        const auto [credentials, bizId, userId] = issuedFor(QStringLiteral("VERIFIKASI_KTP"));
        const OcrKtpResponse ocr = sendSampleCard(credentials, bizId, userId);
        if (QTest::currentTestFailed())
            return;
        reopen(QStringLiteral("VERIFIKASI_KTP"), IdVerificationActivityListRoute::name());
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(shownText(shown(QStringLiteral("ktpListReferenceText0"))), ocr.id);
        const QString listed = shownText(shown(QStringLiteral("ktpListTime0")));
        savePicture(QStringLiteral("check_sent_ktp_list"));
        reopen(QStringLiteral("SETTINGS"), ServiceLinkedManagementRoute::name());
        if (QTest::currentTestFailed())
            return;
        for (const char *tile : {"service_usage", "usage_history"}) {
            QVERIFY2(tapTile(QString::fromLatin1(tile)), tile);
            QVERIFY(settle().isEmpty());
        }
        QCOMPARE(topRouteName(), ServiceUsageRoute::name());
        savePicture(QStringLiteral("check_sent_usage"));
        // The newest month's KTP row.
        QString updated;
        for (int i = 0; shown(QStringLiteral("usageService%1").arg(i)) && updated.isEmpty(); ++i) {
            if (shownText(shown(QStringLiteral("usageService%1").arg(i))).contains("KTP"))
                updated = shownText(shown(QStringLiteral("usageUpdated%1").arg(i)));
        }
        QVERIFY2(shownMoment(listed).isValid(), qPrintable(listed));
        QVERIFY2(shownMoment(updated) == shownMoment(listed), qPrintable(listed + " / " + updated));
    }

    // An LBBPR file uploaded for the period being sent changes that file's
    // state, the popup's count and the list's; pictures of the period
    // before and after the upload.
    void lbbprUploadTakesEffect()
    {
        openScreen(QStringLiteral("LBBPR"), QStringLiteral("data_lbbpr"));
        if (QTest::currentTestFailed())
            return;
        clickShown(QStringLiteral("lbbprViewButton0"));
        QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("lbbprPopupProgress")), 15000);
        QVERIFY(settle(true).isEmpty());
        const auto [uploaded, total] = popupCountsShown();
        QVERIFY(uploaded >= 0 && uploaded < total);
        // The first form the period still lacks, by the name the popup shows.
        const QString missing = backend().withData([](SampleData &data) {
            const QJsonObject &period = data.lbbpr.periods.constFirst();
            const QJsonObject files = data.lbbpr.periodFiles.value(LbbprSampleData::periodKey(
                period.value("year").toInt(), period.value("month").toInt()));
            for (const QJsonValue &file : files.value("data").toArray()) {
                if (file.toObject().value("status").toString() == QLatin1String("NOT_UPLOADED"))
                    return file.toObject().value("fileName").toString();
            }
            return QString();
        });
        QVERIFY(!missing.isEmpty());
        const QStringList names = popupFileNames();
        const qsizetype row = names.indexOf(missing);
        QVERIFY2(row >= 0, qPrintable(missing));
        const QString before = shownText(shown(QStringLiteral("lbbprFileRow%1").arg(row)));
        showRow(row);
        savePicture(QStringLiteral("lbbpr_period_before_upload"));

        QTemporaryDir dir;
        QFile report(dir.filePath(missing));
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.write("H|600123|LBBPR\n");
        report.close();
        auto *popup = qobject_cast<LbbprUploadPopup *>(shown(QStringLiteral("lbbprUploadPopup")));
        QVERIFY(popup);
        popup->handleFiles({report.fileName()});
        QTRY_VERIFY_WITH_TIMEOUT(popupCountsShown().first == uploaded + 1, 15000);
        QVERIFY(settle(true).isEmpty());
        QCOMPARE(popupCountsShown().second, total);
        const QString after = shownText(shown(QStringLiteral("lbbprFileRow%1").arg(row)));
        QVERIFY2(after.contains(missing) && after != before, qPrintable(before + " / " + after));
        showRow(row);
        savePicture(QStringLiteral("lbbpr_period_after_upload"));

        clickShown(QStringLiteral("lbbprPopupClose"));
        QTRY_VERIFY_WITH_TIMEOUT(!shown(QStringLiteral("lbbprPopupProgress")), 15000);
        QVERIFY(settle().isEmpty());
        QWidget *table = pageChild<QWidget>(QStringLiteral("lbbprListTable"));
        const QWidget *period = shown(QStringLiteral("lbbprPeriod0"));
        QVERIFY(table && period);
        const int y = period->mapTo(table, period->rect().center()).y();
        bool counted = false;
        for (QWidget *text : table->findChildren<QWidget *>(QStringLiteral("lbbprProgressText"))) {
            const QRect area(text->mapTo(table, QPoint(0, 0)), text->size());
            static const QRegularExpression counts(QStringLiteral("(\\d+)\\s*/\\s*(\\d+)"));
            const QRegularExpressionMatch match = counts.match(shownText(text));
            if (text->isVisible() && area.top() <= y && area.bottom() >= y && match.hasMatch())
                counted = match.captured(1).toLongLong() == uploaded + 1 &&
                          match.captured(2).toLongLong() == total;
        }
        QVERIFY(counted);
    }

    // The invoices page lists an invoice for every closed month with usage,
    // newest first with no month left out, each billing that month's usage; a
    // picture of the page.
    void invoicesBillEveryMonthWithUsage()
    {
        openScreen(QStringLiteral("SETTINGS"), QStringLiteral("service_usage service_bill"));
        if (QTest::currentTestFailed())
            return;
        savePicture(QStringLiteral("invoices"));
        const QHash<QDate, qint64> usage = backend().withData([](SampleData &data) {
            QHash<QDate, qint64> totals;
            for (const UsageHistorySample &row : data.billing.histories) {
                const QDate day = QDate::fromString(row.lastUpdated.left(10), Qt::ISODate);
                totals[QDate(day.year(), day.month(), 1)] += row.actualTotalCost.toLongLong();
            }
            return totals;
        });
        // The newest closed month: the current one is billed when it closes.
        const QDate today = jakartaToday();
        QDate newest;
        for (auto it = usage.cbegin(); it != usage.cend(); ++it) {
            if (it.key() < QDate(today.year(), today.month(), 1))
                newest = std::max(newest, it.key());
        }
        int rows = 0;
        for (; shown(QStringLiteral("billPeriod%1").arg(rows)); ++rows) {
            const QString text = shownText(shown(QStringLiteral("billPeriod%1").arg(rows)));
            const QDate month = monthOf(text);
            QVERIFY2(month.isValid(), qPrintable(text));
            QCOMPARE(month, newest.addMonths(-rows));
            QVERIFY2(usage.contains(month), qPrintable(text));
            QCOMPARE(wholeNumberOf(shownText(shown(QStringLiteral("billTotal%1").arg(rows)))),
                     usage.value(month));
        }
        QVERIFY(rows >= 10);
    }

    // The usage history charges each service the price its basic scheme
    // publishes on the service's page.
    void usagePricesAreThePublishedOnes()
    {
        openScreen(QStringLiteral("SETTINGS"), QStringLiteral("service_usage usage_history"));
        if (QTest::currentTestFailed())
            return;
        const QHash<QString, qint64> published = backend().withData([](SampleData &data) {
            static const QRegularExpression price(QStringLiteral("Rp ([\\d.]+) per"));
            QHash<QString, QString> nameOf; // service type -> its name in the history
            for (const UsageHistorySample &row : data.billing.histories)
                nameOf.insert(row.serviceType, row.serviceName);
            QHash<QString, qint64> prices;
            for (const MarketplaceApp &app : data.marketplace.apps) {
                const SampleApp *sample = data.appById(app.appId);
                if (!sample || !nameOf.contains(sample->code) || app.pricingSchemes.isEmpty())
                    continue;
                const QRegularExpressionMatch match =
                    price.match(app.pricingSchemes.constFirst().description);
                // The list shows "Name (Detail)" as the name over its detail.
                if (match.hasMatch())
                    prices.insert(nameOf.value(sample->code)
                                      .remove(QLatin1Char('('))
                                      .remove(QLatin1Char(')')),
                                  match.captured(1).remove(QLatin1Char('.')).toLongLong());
            }
            return prices;
        });
        int rows = 0;
        for (; shown(QStringLiteral("usagePrice%1").arg(rows)); ++rows) {
            const QString service = shownText(shown(QStringLiteral("usageService%1").arg(rows)));
            QString name;
            for (auto it = published.cbegin(); it != published.cend(); ++it) {
                if (service.contains(it.key()) && it.key().size() > name.size())
                    name = it.key();
            }
            QVERIFY2(!name.isEmpty(), qPrintable(service));
            QCOMPARE(wholeNumberOf(shownText(shown(QStringLiteral("usagePrice%1").arg(rows)))),
                     published.value(name));
        }
        QVERIFY(rows > 0);
    }

    // A bulk check answers the rows of the sheet that was sent, and the list
    // shows each of them as its result did.
    void bulkCheckAnswersTheRowsSent()
    {
        openScreen(QStringLiteral("VERIFIKASI_KTP"), QString());
        if (QTest::currentTestFailed())
            return;
        const QList<QStringList> rows{{"nik", "nama", "tanggal_lahir"},
                                      {"3374035204790002", "Sri Wahyuningsih", "12-04-1979"},
                                      {"3322010311850001", "Agus Setiawan", "03-11-1985"}};
        QTemporaryDir dir;
        QFile sheet(dir.filePath(QStringLiteral("daftar_nasabah.xlsx")));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        sheet.write(SheetFile::xlsxOf(rows, true));
        sheet.close();
        const auto [credential, bizId, userId] = backend().withData([](SampleData &data) {
            const ServiceCredential issued = data.serviceCredentials.value("VERIFIKASI_KTP");
            QString admin;
            for (const SampleUser &user : data.users) {
                if (user.roleCode == QLatin1String("BPR_ADMIN"))
                    admin = user.userId;
            }
            return std::tuple(issued, data.bank.bizId, admin);
        });
        const ServiceCredentials credentials{
            credential.appId, credential.signature, credential.token};
        IdVerificationRepository repository;
        const ApiResult<IdVerificationBulkVerifyResponse> sent =
            QCoro::waitFor(repository.verifyBulkKtp(credentials, bizId, sheet.fileName(), userId));
        QVERIFY2(sent.ok() && sent.value->payload, qPrintable(sent.error));
        const QStringList ids = sent.value->payload->verificationIds.value_or(QStringList());
        QCOMPARE(ids.size(), rows.size() - 1);
        const ApiResult<IdVerificationBulkDetailResponse> detail =
            QCoro::waitFor(repository.getBulkDetail(credentials, ids));
        QVERIFY2(detail.ok() && detail.value->payload, qPrintable(detail.error));
        QCOMPARE(detail.value->payload->results.size(), rows.size() - 1);
        QCOMPARE(detail.value->payload->totalSubmitted, int(rows.size() - 1));
        const ApiResult<IdVerificationActivityListResponse> list = QCoro::waitFor(
            repository.getIdVerificationActivityList(credentials, bizId, "DESC", 1, std::nullopt));
        QVERIFY2(list.ok() && list.value->payload, qPrintable(list.error));
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const IdVerificationDetailPayloadData &result = detail.value->payload->results.at(i);
            QCOMPARE(result.name.value_or(QString()), rows.at(i + 1).at(1).toUpper());
            bool listed = false;
            for (const IdVerificationActivityData &row : list.value->payload->data) {
                if (row.noRef != ids.at(i))
                    continue;
                listed = true;
                QCOMPARE(row.status == 2,
                         result.verificationResult.value_or(QString()) == QLatin1String("MATCH"));
            }
            QVERIFY2(listed, qPrintable(ids.at(i)));
        }
    }
};

QTEST_MAIN(TstDemoTour)
#include "tst_demo_tour.moc"
