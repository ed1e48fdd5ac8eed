// Renders the shared components (tables, filters, cards, footer, banners and the
// sign-in header) at the four window ranges to PNG files under the build folder
// (components_render/), so that a person can look at them.
#include "support/kit_metrics.h"
#include "support/render_checks.h"
#include "support/settle.h"

#include "app/components/shared/banner/linkage_colending_banner.h"
#include "app/components/shared/banner/not_available_banner.h"
#include "app/components/shared/card/app_card.h"
#include "app/components/shared/card/service_card.h"
#include "app/components/shared/card/tutorial_card.h"
#include "app/components/shared/card/tutorial_card_services.h"
#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/footer/footer.h"
#include "app/components/shared/header/login_app_bar_header.h"
#include "app/components/shared/image/image_fluid.h"
#include "app/components/shared/image/network_image_view.h"
#include "app/components/shared/table_filter/table_filter.h"
#include "app/components/shared/table_filter/table_filter_dropdown.h"
#include "app/widgets/styled_text.h"
#include "style_kit/app/components/image/app_image_loader.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/localization/translation_loader.h"
#include "style_kit/system/style/text_style/app_fonts.h"
#include "utils/app_clock.h"

#include <QDir>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Logos and thumbnails drawn on the spot; "broken" addresses fail.
class PictureLoader : public AppImageLoader
{
public:
    // Chooses by the path of the address: "broken" gives a null image, an .svg ending gives a
    // drawn logo, and anything else a gradient thumbnail. The "broken" check comes first, so
    // broken.svg fails instead of yielding a logo.
    QCoro::Task<QImage> load(QUrl url) override
    {
        if (url.path().contains(QLatin1String("broken")))
            co_return QImage();
        if (url.path().endsWith(QLatin1String(".svg"))) {
            QImage logo(400, 96, QImage::Format_ARGB32);
            // A new QImage has undefined pixels; without this fill the area around the circle and
            // the text would show leftovers.
            logo.fill(Qt::transparent);
            QPainter p(&logo);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(0xFF2C9138));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRectF(4, 8, 80, 80));
            QFont f(QStringLiteral("Poppins"));
            f.setPixelSize(44);
            f.setWeight(QFont::DemiBold);
            p.setFont(f);
            p.setPen(QColor(0xFF0E1E35));
            // The text is the file name up to its first dot, in capitals: slik.svg is drawn as
            // "SLIK".
            p.drawText(QRectF(100, 0, 300, 96),
                       Qt::AlignVCenter,
                       url.fileName().section('.', 0, 0).toUpper());
            co_return logo;
        }
        QImage thumb(320, 180, QImage::Format_ARGB32);
        QLinearGradient g(0, 0, 320, 180);
        g.setColorAt(0, QColor(0xFF1C3C6B));
        g.setColorAt(1, QColor(0xFF4190EF));
        QPainter p(&thumb);
        // The opaque gradient covers the whole image, so no separate fill is needed here; the two
        // half-transparent bars go on top of it.
        p.fillRect(thumb.rect(), g);
        p.fillRect(QRect(20, 120, 120, 12), QColor(255, 255, 255, 160));
        p.fillRect(QRect(20, 140, 80, 10), QColor(255, 255, 255, 110));
        co_return thumb;
    }
};

// Stands in for the services a tutorial card calls: it derives thumbnail addresses that
// PictureLoader can answer, and the tracking, logging and player calls do nothing.
class Thumbnails : public TutorialCardServices
{
public:
    std::optional<QString> thumbnailUrl(const std::optional<QString> &videoUrl) const override
    {
        // An unset address and one without "v=" both give no thumbnail, which is how the cards
        // without a picture come about.
        if (!videoUrl || !videoUrl->contains(QLatin1String("v=")))
            return std::nullopt;
        // Takes everything after the first "v=": an address ending in watch?v=abc gives a
        // thumbnail path of /abc, and v=broken gives /broken, which the loader then refuses.
        return QStringLiteral("https://thumbs.example/") +
               videoUrl->section(QLatin1String("v="), 1);
    }
    QCoro::Task<std::optional<QString>> trackUserEvent(QString, QVariantMap, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<QString>> logUserActivity(UserActivityEntry) override
    {
        co_return std::nullopt;
    }
    void openVideoPlayer(QWidget *, const QString &) override {}
};

// Returns a label without a parent. Whoever asks for it must hand it to a widget or delete it, as
// tableParams does with the cells it drops.
StyledText *cellText(const QString &text, QRgb color = 0xFF0E1E35, int weight = 400)
{
    return new StyledText(
        text,
        fixedTextStyle(QStringLiteral("Mulish"), 14, weight, QColor::fromRgba(color), 1.4),
        2);
}

// A status pill as the list screens put into their cells.
QWidget *statusCell(int i)
{
    static const QList<std::tuple<QString, QRgb, QRgb>> looks = {
        {"Berhasil", 0xFF2C9138, 0xFFEBF9ED},
        {"Diproses", 0xFFB98620, 0xFFFEF7EA},
        {"Gagal", 0xFFB02222, 0xFFF7E9E9},
    };
    // The remainder repeats the three looks for any row number from 0 up: row 4 gives 4 % 3 = 1,
    // "Diproses". The bound names are references into the list, which is static and so stays
    // alive.
    const auto &[text, fg, bg] = looks.at(i % looks.size());
    auto *label = new StyledText(
        text, fixedTextStyle("Poppins", 12, 600, QColor::fromRgba(fg), 1.5), 1, Qt::AlignCenter);
    // Without this the label would not paint its Window colour and the pill would have no
    // background.
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(bg));
    label->setPalette(pal);
    // Adds 16 to the width and 6 to the height of the text, so a 60 x 18 hint gives a pill of 76 x
    // 24. The size is taken after the text and font are set.
    label->setFixedSize(label->sizeHint() + QSize(16, 6));
    return label;
}

// Widgets of a fixed size in rows that fit the page's width, as a grid screen lays cards out.
QVBoxLayout *flowRows(const QList<QWidget *> &items, int available, int spacing = 16)
{
    // Has no parent; the caller must add it to a layout, which then owns it and the rows inside.
    auto *rows = new QVBoxLayout;
    rows->setSpacing(spacing);
    QHBoxLayout *row = nullptr;
    int used = 0;
    for (QWidget *item : items) {
        const int w = item->sizeHint().width();
        // Starts a row for the first item or when the next one no longer fits. With 366 available
        // and items 170 wide, 170 + 16 + 170 = 356 fits, and a third would make 542 and goes
        // below. An item wider than the page gets a row of its own.
        if (!row || used + spacing + w > available) {
            // The stretch at the end takes the spare width, so the items keep to the left instead
            // of spreading out.
            if (row)
                row->addStretch(1);
            row = new QHBoxLayout;
            row->setSpacing(spacing);
            rows->addLayout(row);
            used = 0;
        } else {
            used += spacing;
        }
        row->addWidget(item);
        used += w;
    }
    // Closes the last row, which the loop leaves open; with no items there is no row and the
    // result is an empty layout.
    if (row)
        row->addStretch(1);
    return rows;
}

// Builds six rows of sample data for the given page. The number of columns must not exceed the
// eight headings, as at() does not allow an index past the end.
DatatableParams tableParams(bool striped, int page, int columns)
{
    DatatableParams p;
    // Does nothing when called. Columns 1, 3 and 5 receive it and the others keep onSort unset, so
    // the table shows headings with and without a sort handler.
    const auto sort = [](int, bool) {};
    const QStringList headings = {"No",
                                  "Nama Debitur",
                                  "NIK",
                                  "Tanggal Unggah",
                                  "Status",
                                  "Nilai Pinjaman",
                                  "Cabang",
                                  "Petugas"};
    for (int c = 0; c < columns; ++c) {
        DatatableColumn column;
        column.label = headings.at(c);
        column.numeric = c == 5;
        if (c == 1 || c == 3 || c == 5)
            column.onSort = sort;
        p.columns << column;
    }
    const QStringList names = {"Budi Santoso",
                               "Siti Rahmawati",
                               "Agus Wijaya",
                               "Dewi Lestari",
                               "Rudi Hartono",
                               "Nur Aisyah",
                               "Hendra Gunawan",
                               "Maya Sari"};
    for (int r = 0; r < 6; ++r) {
        DatatableRow row;
        // Numbers run on across pages: row 0 of page 4 is (4 - 1) * 6 + 0 + 1 = 19. The identity
        // number and the amount are derived from n too, so they differ from page to page.
        const int n = (page - 1) * 6 + r + 1;
        // All eight cells are created whatever the number of columns, which keeps the list in step
        // with the headings.
        QList<QWidget *> cells = {
            cellText(QString::number(n)),
            cellText(names.at(r % names.size()), 0xFF0E1E35, 600),
            cellText(QStringLiteral("32010%1").arg(123456789 + n * 7919)),
            cellText(QStringLiteral("%1 Maret 2026, 10.%2").arg(r + 1).arg(10 + r)),
            statusCell(r),
            cellText(QStringLiteral("Rp %1.000.000").arg(25 + n * 5)),
            cellText(QStringLiteral("KC Bandung %1").arg(r + 1)),
            cellText(QStringLiteral("Petugas %1").arg(r + 1)),
        };
        row.cells = cells.mid(0, columns);
        // The cells beyond the last column have no parent and reach no row, so they are deleted
        // here. With seven columns that is the "Petugas" cell; with eight the list is empty.
        qDeleteAll(cells.mid(columns));
        // Lined tables keep the rows' own colour; zebra tables drop it.
        if (r == 2)
            row.color = QColor(0xFFE8F0F4);
        p.rows << row;
    }
    p.sortColumnIndex = 1;
    // Zebra tables are marked as descending and lined ones as ascending, so the two kinds of shots
    // cover both directions of the mark.
    p.sortAscending = !striped;
    p.rowsPerPage = 6;
    // 57 rows at 6 per page need ten pages, since nine hold 54. That makes page 10, which render()
    // also shows, the last one.
    p.totalRows = 57;
    p.showPagination = true;
    p.currentPage = page;
    p.isStriped = striped;
    p.rowHeight = 64;
    return p;
}

} // namespace

// Takes the pictures in one long test per window range. render() sets m_width and m_prefix,
// place() puts a widget on a fresh page in m_host, and shoot() or shootWithPopup() checks that
// page and saves it. The order matters: the shots take whatever page stands in m_host at that
// moment.
class TestComponentsRender : public QObject
{
    Q_OBJECT

    QString m_dir;
    QString m_prefix;
    int m_width = 0;
    // Holds one page at a time and owns the widget placed on it. cleanupTestCase() empties it
    // before the loader and the services are withdrawn.
    std::unique_ptr<QWidget> m_host;
    std::unique_ptr<TranslationLoader> m_translations;
    // Its address is handed to AppImageLoader::install(), so it must stay alive until
    // cleanupTestCase() installs nullptr.
    PictureLoader m_loader;
    Thumbnails m_thumbnails;

    // A white page of the range's width holding w, sized to its height.
    template<typename W>
    W *place(W *w, Qt::Alignment alignment = {}, int margin = 16)
    {
        // Assigning the new page deletes the former one with everything on it, so a pointer
        // returned by an earlier place() must not be used after this.
        m_host = std::make_unique<QWidget>();
        m_host->setObjectName(QStringLiteral("renderHost"));
        m_host->setAutoFillBackground(true);
        QPalette pal = m_host->palette();
        pal.setColor(QPalette::Window, Qt::white);
        m_host->setPalette(pal);
        auto *column = new QVBoxLayout(m_host.get());
        column->setContentsMargins(margin, margin, margin, margin);
        column->addWidget(w, 0, alignment);
        column->addStretch(1);
        // The height of 2000 is provisional, giving the content ample room until fitHeight() below
        // sets the real one.
        m_host->resize(m_width, 2000);
        m_host->show();
        // QVERIFY contains a plain return, which does not compile in a function that returns a
        // pointer, so it sits in a lambda of its own. A failure is recorded but leaves only the
        // lambda, and place() carries on.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(m_host.get())); }();
        // A shown window focuses its first control; the shots show none focused.
        if (QWidget *focused = m_host->focusWidget())
            focused->clearFocus();
        fitHeight();
        return w;
    }

    // Sets the page to the height its content needs at m_width. It has to be called again whenever
    // content changes size after place(), for instance once pictures have loaded.
    void fitHeight()
    {
        QCoreApplication::processEvents();
        // Where text wraps, the height depends on the width and the plain size hint would not
        // match the page, so the layout is asked for the height at this width when it supports
        // that.
        const int h = m_host->layout()->hasHeightForWidth()
                          ? m_host->layout()->totalHeightForWidth(m_width)
                          : m_host->layout()->totalSizeHint().height();
        // Keeps the height at 1 or more, as an empty size could not be grabbed as a picture.
        m_host->resize(m_width, std::max(h, 1));
        QCoreApplication::processEvents();
    }

    void save(const QImage &image, const QString &name)
    {
        // The prefix keeps the ranges apart in one folder: "mobile_" and "cards" give
        // mobile_cards.png.
        const QString file = QStringLiteral("%1/%2%3.png").arg(m_dir, m_prefix, name);
        QVERIFY2(image.save(file), qPrintable(file));
    }

    // Pending events are handled first, so that the check and the grab see the finished layout.
    void shoot(const QString &name)
    {
        QCoreApplication::processEvents();
        CHECK_SHOT(m_host.get());
        save(m_host->grab().toImage(), name);
    }

    // The page with an open popup drawn where it stands on screen.
    void shootWithPopup(QWidget *popup, const QString &name)
    {
        QCoreApplication::processEvents();
        CHECK_SHOT(m_host.get());
        CHECK_TEXTS(popup);
        // The popup is a window of its own, so its place on the page is the difference between the
        // two global origins.
        const QPoint at = popup->mapToGlobal(QPoint()) - m_host->mapToGlobal(QPoint());
        QImage page = m_host->grab().toImage();
        // Grows the sheet where the popup reaches past the page, with 16 to spare. A 420 wide page
        // and a 240 wide popup at x = 300 give 300 + 240 + 16 = 556. It grows to the right and
        // downwards; a part above or left of the page would be cut off.
        const QSize need(std::max(page.width(), at.x() + popup->width() + 16),
                         std::max(page.height(), at.y() + popup->height() + 16));
        QImage sheet(need, QImage::Format_ARGB32);
        // Fills the parts of the sheet that the page does not cover, whose pixels would otherwise
        // be undefined.
        sheet.fill(QColor(0xFFF0F2F4));
        QPainter p(&sheet);
        p.drawImage(0, 0, page);
        p.drawImage(at, popup->grab().toImage());
        // Ends painting before the image is passed on, so that save() reads a finished picture
        // with no painter active on it.
        p.end();
        save(sheet, name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Start-up registers the fonts before any screen is built.
        QVERIFY(AppFonts::registerAll());
        m_dir = QStringLiteral(COMPONENTS_RENDER_DIR);
        QVERIFY(QDir().mkpath(m_dir));
        // The language is loaded before render() asks AppCopy for its labels.
        m_translations = std::make_unique<TranslationLoader>();
        QVERIFY(m_translations->changeLanguage(QStringLiteral("id")));
        AppImageLoader::install(&m_loader);
        TutorialCardServices::install(&m_thumbnails);
        // Pins the clock to one moment, so that what is drawn from it does not change with the day
        // of the run.
        AppClock::setSource([] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); });
    }

    // Drops the page first, since its widgets may still reach the loader, the services or the
    // clock, and then undoes what initTestCase() installed. The metrics are reset here as well,
    // because a failed check leaves render() before its own reset.
    void cleanupTestCase()
    {
        m_host.reset();
        AppClock::setSource(nullptr);
        TutorialCardServices::install(nullptr);
        AppImageLoader::install(nullptr);
        KitMetrics::reset();
    }

    void render_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("MOBILE") << 420 << "mobile_";
        QTest::newRow("TABLET") << 760 << "tablet_";
        QTest::newRow("DESKTOP") << 1366 << "desktop_";
        QTest::newRow("4K") << 2200 << "4k_";
    }

    void render()
    {
        QFETCH(int, width);
        QFETCH(QString, prefix);
        m_width = width;
        m_prefix = prefix;
        // Comes before the first widget is built, so that what follows is made under this row's
        // metrics.
        KitMetrics::use(QSizeF(width, 900));

        // Tables: zebra and lined rows, sort marks, the bar at several pages.
        const int columns = width < 800 ? 8 : 7;
        // The two narrow ranges get eight columns and the two wide ones seven.
        place(new Datatable(tableParams(true, 1, columns)));
        shoot("table_zebra_page1");
        for (int page : {4, 6, 10}) {
            place(new Datatable(tableParams(false, page, columns)));
            shoot(QStringLiteral("table_lined_page%1").arg(page));
        }
        // Scrolled sideways: the fades show where content hides.
        Datatable *wide = place(new Datatable(tableParams(true, 2, 8)));
        QScrollBar *bar = wide->horizontalScrollBar();
        // Where eight columns fit there is nothing to scroll, and these two shots are left out
        // instead of showing an unscrolled table.
        if (bar->maximum() > 0) {
            // Halfway along, columns are hidden on both sides, so both fades have to be on.
            bar->setValue(bar->maximum() / 2);
            QVERIFY(wide->isLeftFadeShown() && wide->isRightFadeShown());
            shoot("table_scrolled_middle");
            bar->setValue(bar->maximum());
            shoot("table_scrolled_end");
        }

        // Filters: the chips, then each dropdown open.
        auto *chips = new QWidget;
        auto *row = new QHBoxLayout(chips);
        row->setContentsMargins(0, 0, 0, 0);
        TableFilterParams year;
        year.label = AppCopy::instance().tr("filter_pilih_tahun");
        year.type = TableFilterType::yearPicker;
        year.selectedValues = QStringList{"2025"};
        year.options = {{"2025", "2025"}};
        year.onSelect = [](const QString &) {};
        year.onClear = [] {};
        TableFilterParams month;
        month.label = AppCopy::instance().tr("filter_pilih_bulan");
        // onSelect and onClear stay unset on purpose of the "month_disabled" step; the handler is
        // added further down for the shot of the open list.
        month.type = TableFilterType::monthPicker;
        TableFilterParams status;
        status.label = AppCopy::instance().tr("filter_semua_status");
        status.selectedLabel = status.label;
        status.type = TableFilterType::multipleChoice;
        status.options = {{"UNPAID", "Belum Dibayar"},
                          {"PENDING", "Menunggu"},
                          {"LATE", "Terlambat"},
                          {"PAID", "Lunas"}};
        status.selectedValues = QStringList{"LATE", "PAID"};
        status.showCount = true;
        status.count = 2;
        status.onApply = [](const QStringList &) {};
        status.onClear = [] {};
        TableFilterParams single;
        single.label = QStringLiteral("Jenis Layanan");
        single.type = TableFilterType::singleChoice;
        single.options = {
            {"KTP", "Verifikasi KTP"}, {"NPWP", "Verifikasi NPWP"}, {"SLIK", "Analisa SLIK"}};
        single.onSelect = [](const QString &) {};
        single.onClear = [] {};
        QList<TableFilter *> filters;
        for (const TableFilterParams &p : {year, month, status, single}) {
            auto *filter = new TableFilter(p);
            filters << filter;
            row->addWidget(filter);
        }
        row->addStretch(1);
        place(chips, {}, 16);
        // Overrides the height found by place(), which would fit just the row of chips, and leaves
        // space below them for the open dropdowns.
        m_host->resize(m_width, 520);
        QCoreApplication::processEvents();
        shoot("filter_chips");
        // Must keep the order of filters, as both are read with the same index.
        const QStringList names = {"year", "month_disabled", "multiple", "single"};
        for (int i = 0; i < filters.size(); ++i) {
            filters[i]->openDropdown();
            // A filter that does not open has no popup to draw, so the loop moves on to the next.
            if (!filters[i]->dropdown())
                continue;
            if (i == 2) {
                // A tick not yet applied.
                filters[i]->toggleWorking("UNPAID");
            }
            shootWithPopup(filters[i]->dropdown(), "filter_open_" + names[i]);
            filters[i]->dropdown()->close();
            // close() can leave the popup waiting for deletion, and processEvents() does not
            // reliably carry out deferred deletes. Sending them here removes it before the next
            // dropdown opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        month.onSelect = [](const QString &) {};
        month.selectedValues = QStringList{"03"};
        // Updates the chip already on the page instead of building a new one, so this step also
        // covers a change of params on a live filter.
        filters[1]->setParams(month);
        filters[1]->openDropdown();
        shootWithPopup(filters[1]->dropdown(), "filter_open_month");
        filters[1]->dropdown()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Cards.
        auto *cards = new QWidget;
        auto *grid = new QVBoxLayout(cards);
        grid->setSpacing(16);
        AppCardData connected;
        connected.isEnabled = true;
        AppCardData notConnected;
        // From the page's width go the 16 that place() leaves on either side and 11 a side for the
        // grid's own margins: 420 - 32 - 22 = 366.
        const int available = width - 2 * 16 - 2 * 11;
        // Kept in a variable because the wait after place() asks this card's logo for its state.
        auto *first =
            new AppCard("https://logos.example/slik.svg",
                        "Ringkasan hasil SLIK OJK dalam satu halaman untuk analis kredit.",
                        connected,
                        [] {});
        grid->addLayout(flowRows({first,
                                  new AppCard("https://logos.example/broken.svg",
                                              "Verifikasi identitas nasabah berbasis data "
                                              "kependudukan.",
                                              notConnected,
                                              [] {})},
                                 available));
        QList<QWidget *> tutorials;
        Guide withVideo;
        withVideo.title = "Cara mengunggah laporan SLIK dan membaca hasil analisanya";
        withVideo.description = "Panduan langkah demi langkah dari memilih berkas sampai mengunduh "
                                "ringkasan hasil analisa dalam bentuk PDF untuk komite kredit.";
        withVideo.videoUrl = "https://video.example/watch?v=abc";
        Guide broken = withVideo;
        broken.title = "Video dengan gambar yang gagal dimuat";
        broken.videoUrl = "https://video.example/watch?v=broken";
        Guide noId = withVideo;
        noId.title = "Video tanpa gambar";
        noId.videoUrl = "https://video.example/about";
        Guide noVideo;
        noVideo.title = "Panduan tanpa video";
        // Four cases of the thumbnail: a picture that loads, one that fails, an address that
        // yields none, and a guide with no video.
        for (const Guide &g : {withVideo, broken, noId, noVideo})
            tutorials << new TutorialCard(g);
        grid->addLayout(flowRows(tutorials, available));
        for (ServiceCardType type :
             {ServiceCardType::main, ServiceCardType::secondary, ServiceCardType::services}) {
            grid->addWidget(new ServiceCard(
                new ImageFluid("assets/images/logo_talvyn_connect_new.svg", 160),
                "Analisa kemampuan bayar calon debitur dari mutasi rekening tiga bulan terakhir.",
                type,
                [] {}));
        }
        place(cards);
        QTRY_COMPARE(first->logo()->state(), NetworkImageView::State::loaded);
        // Every other picture has its place too.
        QTRY_VERIFY([this] {
            const auto views = m_host->findChildren<NetworkImageView *>();
            // Looks for pictures still loading instead of asking for loaded ones, because the
            // broken addresses end in another state. The lambda runs again on each poll and finds
            // the views anew.
            return std::none_of(views.cbegin(), views.cend(), [](const NetworkImageView *v) {
                return v->state() == NetworkImageView::State::loading;
            });
        }());
        // The pictures arrive after place() has measured the page, so the height is fitted again
        // once things have settled; otherwise the shot could be cut off or too tall.
        Settle::all();
        fitHeight();
        shoot("cards");

        // Footer, banners and the sign-in header.
        place(new Footer(1440), {}, 0);
        shoot("footer");
        auto *banners = new QWidget;
        auto *bannerColumn = new QVBoxLayout(banners);
        bannerColumn->setSpacing(24);
        // The first banner gets two logos and the second an empty list, which shows the layout
        // with and without them.
        bannerColumn->addWidget(new LinkageColendingBanner(
            AppCopy::instance().tr("colending_submission_title"),
            AppCopy::instance().tr("colending_submission_subtitle"),
            AppCopy::instance().tr("colending_submission_description"),
            {new ImageFluid("assets/images/logo-orvane-300x150.webp", std::nullopt, 28),
             new ImageFluid("assets/images/logo_talvyn_connect_new.svg", std::nullopt, 28)}));
        bannerColumn->addWidget(
            new LinkageColendingBanner(AppCopy::instance().tr("linkage_submission_title"),
                                       AppCopy::instance().tr("linkage_submission_subtitle"),
                                       AppCopy::instance().tr("linkage_submission_description"),
                                       {}));
        NotAvailableBannerParams na;
        na.title = "Paket analisa mutasi rekening belum aktif";
        na.description = new StyledText(
            "Bank Anda belum memiliki paket analisa. Pilih paket Esensial atau Komprehensif untuk "
            "mulai menganalisa mutasi rekening nasabah.",
            fixedTextStyle("Mulish", 14, 400, QColor(0xFF616469), 1.5),
            0,
            Qt::AlignHCenter);
        na.buttonText = "Atur Paket";
        na.onPressed = [] {};
        bannerColumn->addWidget(new NotAvailableBanner(na));
        place(banners);
        // The banners read the window's width once shown.
        QCoreApplication::processEvents();
        fitHeight();
        shoot("banners");

        LoginAppBarHeader *header = place(LoginAppBarHeader::login(), {}, 0);
        // Makes the page taller than the header, so that there is white space under it where the
        // menu opens.
        m_host->resize(m_width, 260);
        QCoreApplication::processEvents();
        shoot("login_header");
        auto *account = header->findChild<AccountMenuButton *>();
        QTest::mouseClick(account, Qt::LeftButton);
        // The menu is waited for, since its position and picture are of use only once it is on
        // screen.
        QTRY_VERIFY(account->menu()->isVisible());
        shootWithPopup(account->menu(), "login_header_menu");
        account->menu()->close();
        // Removes the last page while the metrics it was built with are still in force; the reset
        // after it lets the next row start from the defaults.
        m_host.reset();
        KitMetrics::reset();
    }
};

// Provides main() with the QApplication that fonts, widgets and grabs need; the .moc file below
// holds the meta-object code of the test class.
QTEST_MAIN(TestComponentsRender)
#include "tst_components_render.moc"
