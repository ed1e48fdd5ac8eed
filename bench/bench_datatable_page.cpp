// Switching the paged table to another page of 50 rows: the screen builds the
// new cells, hands them to the table, the window lays them out and paints the
// new page. The whole switch, first paint included, must fit one 60 Hz frame
// (16 ms) at the median. The headings carry what the lists' headings carry:
// sort marks, and a tap with its icon that explains the status column.
#include "app/components/shared/datatable/datatable.h"
#include "app/widgets/styled_text.h"
#include "style_kit/system/style/text_style/app_fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kRows = 50;
constexpr int kColumns = 7;
constexpr int kRuns = 60;
constexpr int kWarmUp = 5;
constexpr double kBudgetMs = 16.0;

AppTextStyleData cellStyle()
{
    return fixedTextStyle(QStringLiteral("Mulish"), 14, 400, QColor(0xFF0E1E35), 1.4);
}

DatatableParams page(int number)
{
    DatatableParams p;
    const QStringList headings = {
        "No", "Nama Debitur", "NIK", "Tanggal Unggah", "Status", "Nilai Pinjaman", "Cabang"};
    for (int c = 0; c < kColumns; ++c) {
        DatatableColumn column{headings.at(c)};
        column.numeric = c == 5;
        if (c == 1 || c == 3)
            column.onSort = [](int, bool) {};
        if (c == 4) {
            column.onTap = [] {};
            column.trailingIcon = IconLook{
                QIcon(QStringLiteral(":/assets/icons/help_outline.svg")), 18, QColor(0xFF616469)};
        }
        p.columns << column;
    }
    const AppTextStyleData style = cellStyle();
    for (int r = 0; r < kRows; ++r) {
        const int n = (number - 1) * kRows + r + 1;
        DatatableRow row;
        row.cells = {
            new StyledText(QString::number(n), style, 1),
            new StyledText(QStringLiteral("Debitur nomor %1").arg(n), style, 2),
            new StyledText(QStringLiteral("3201%1").arg(100000000 + n * 7919), style, 1),
            new StyledText(
                QStringLiteral("%1 Maret 2026, 10.%2").arg(1 + r % 28).arg(10 + r % 50), style, 1),
            new StyledText(
                r % 3 ? QStringLiteral("Berhasil") : QStringLiteral("Diproses"), style, 1),
            new StyledText(QStringLiteral("Rp %1.000.000").arg(25 + n), style, 1),
            new StyledText(QStringLiteral("KC Bandung %1").arg(1 + r % 9), style, 1),
        };
        p.rows << row;
    }
    p.rowsPerPage = kRows;
    p.totalRows = 20 * kRows;
    p.showPagination = true;
    p.currentPage = number;
    p.isStriped = true;
    p.rowHeight = 79;
    return p;
}

// The CPU time this thread has used, in ms: on a shared, busy machine it
// shows the work a switch does where the wall clock shows the queue for a core.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1.0e3 + now.tv_nsec / 1.0e6;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppFonts::registerAll();

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *table = new Datatable(page(1));
    column->addWidget(table);
    window.resize(1366, 768);
    window.show();
    QCoreApplication::processEvents();

    QList<double> switchMs;
    QList<double> withPaintMs;
    QList<double> cpuMs;
    for (int i = 0; i < kWarmUp + kRuns; ++i) {
        QElapsedTimer clock;
        clock.start();
        const double cpuStart = threadCpuMs();
        // What one page switch costs: new cells, the table rebuilt, the old
        // cells gone and everything laid out.
        table->setParams(page(2 + i % 10));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.layout()->activate();
        const double built = clock.nsecsElapsed() / 1.0e6;
        // And the first paint of the new page, for reference.
        window.grab();
        const double painted = clock.nsecsElapsed() / 1.0e6;
        const double cpu = threadCpuMs() - cpuStart;
        // The frame ends: the event loop paints and flushes before the next tap.
        QCoreApplication::processEvents();
        if (i >= kWarmUp) {
            switchMs << built;
            withPaintMs << painted;
            cpuMs << cpu;
        }
    }
    const double m = median(switchMs);
    const double frame = median(withPaintMs);
    std::printf("datatable page switch (%d rows x %d columns): median %.2f ms, "
                "min %.2f ms, max %.2f ms over %d runs; with the first paint: median %.2f ms "
                "(budget %.0f ms)\n",
                kRows,
                kColumns,
                m,
                *std::min_element(switchMs.begin(), switchMs.end()),
                *std::max_element(switchMs.begin(), switchMs.end()),
                kRuns,
                frame,
                kBudgetMs);
    std::printf("CPU time of a switch with its first paint: median %.2f ms\n", median(cpuMs));
    return frame < kBudgetMs ? 0 : 1;
}
