// The bulk KTP and NPWP result popups with 1,000 entries each: from the view
// model fed with the result to the popup laid out and painted in its window
// (budget 100 ms at the median), then one scroll step of the list repainted
// (budget 16 ms, one 60 Hz frame).
#include "app/components/shared/modal_layer.h"
#include "app/components/shared/verification/hasil_kolektif_ktp_popup.h"
#include "app/components/shared/verification/hasil_kolektif_ktp_popup_vm.h"
#include "app/screen/analisa_npwp/popup/hasil_verifikasi_npwp_popup.h"
#include "app/screen/analisa_npwp/popup/npwp_hasil_popup_vm.h"
#include "style_kit/system/style/text_style/app_fonts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kEntries = 1000;
constexpr int kRuns = 30;
constexpr int kWarmUp = 3;
constexpr double kShowBudgetMs = 100.0;
constexpr double kScrollBudgetMs = 16.0;

IdVerificationBulkDetailPayload result()
{
    IdVerificationBulkDetailPayload payload;
    payload.submittedBy = QStringLiteral("Ayu Lestari");
    payload.submissionTime = QStringLiteral("2025-03-01T03:05:00Z");
    // Cycling with i % 4 gives 250 entries of each kind: entry 5 is NOT_MATCH, entry 6 has the
    // lower-case spelling and entry 7 has no outcome.
    const QStringList outcomes = {"MATCH", "NOT_MATCH", "match", ""};
    for (int i = 0; i < kEntries; ++i) {
        IdVerificationDetailPayloadData entry;
        // "3174" plus a twelve-digit number. The last entry, i = 999, adds 7,911,081 and still has
        // twelve digits, so the numbers keep sixteen digits and do not repeat.
        entry.nik = QStringLiteral("3174%1").arg(100000000000LL + i * 7919LL);
        entry.name = QStringLiteral("NASABAH NOMOR %1").arg(i + 1);
        // An empty outcome leaves the field as it was constructed instead of assigning an empty
        // string to it.
        if (!outcomes.at(i % 4).isEmpty())
            entry.verificationResult = outcomes.at(i % 4);
        payload.results << entry;
    }
    payload.totalSubmitted = kEntries;
    return payload;
}

NpwpBulkDetailPayload npwpResult()
{
    NpwpBulkDetailPayload payload;
    payload.submittedBy = QStringLiteral("Ayu Lestari");
    payload.submissionTime = QStringLiteral("2025-03-01T03:05:00Z");
    const QStringList outcomes = {"ACTIVE", "INACTIVE", "NOT_FOUND", ""};
    for (int i = 0; i < kEntries; ++i) {
        NpwpDetailPayload entry;
        // Parity ties the type to the outcome: even entries are NPWP with ACTIVE or NOT_FOUND, odd
        // ones are NIK with INACTIVE or no status.
        entry.verificationType = i % 2 ? QStringLiteral("NIK") : QStringLiteral("NPWP");
        // Eleven fixed digits and a suffix from 10000 to 10999 make sixteen digits, different for
        // each entry.
        entry.nomorNpwp = QStringLiteral("01234567891%1").arg(10000 + i);
        entry.nomorKtp = QStringLiteral("3174%1").arg(100000000000LL + i * 7919LL);
        entry.namaLengkap = QStringLiteral("NASABAH NOMOR %1").arg(i + 1);
        if (!outcomes.at(i % 4).isEmpty())
            entry.verificationStatus = outcomes.at(i % 4);
        payload.results << entry;
    }
    payload.totalSubmitted = kEntries;
    return payload;
}

// Sorts its own copy, so the caller's list keeps the order of the runs. The list must not be
// empty; for 30 values the result is the mean of the sorted values at 14 and 15.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
}

// Shows and scrolls the popup that make() gives, kRuns times after the warm-up;
// true when both medians are within budget.
template<typename Make>
bool measure(const char *name, QWidget &window, ModalLayer *layer, Make make)
{
    QList<double> showMs;
    QList<double> scrollMs;
    for (int i = 0; i < kWarmUp + kRuns; ++i) {
        QElapsedTimer clock;
        clock.start();
        // The clock is already running, so building the view model and feeding it the result count
        // towards the show time.
        BulkResultPopup *popup = make();
        layer->showDialog(popup);
        // Layout requests are posted events; delivering them here lets the repaint below draw the
        // popup in its final geometry. repaint() paints before it returns, whereas update() would
        // leave the work to the event loop, outside the measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        window.repaint();
        const double shown = clock.nsecsElapsed() / 1.0e6;

        QScrollBar *bar = popup->list()->verticalScrollBar();
        clock.restart();
        // Moves one to five single steps, depending on the run: i = 7 moves three. The viewport is
        // repainted because a scroll area draws its contents there.
        bar->setValue(bar->value() + bar->singleStep() * (1 + i % 5));
        popup->list()->viewport()->repaint();
        const double scrolled = clock.nsecsElapsed() / 1.0e6;

        // Clearing up happens after both times are taken. processEvents() does not deliver
        // deferred deletes, so they are sent explicitly; otherwise objects waiting for deletion
        // would pile up over the runs and weigh on later ones.
        ModalLayer::closeDialogOf(popup);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i >= kWarmUp) {
            showMs << shown;
            scrollMs << scrolled;
        }
    }
    const double show = median(showMs);
    const double scroll = median(scrollMs);
    std::printf("%s bulk result popup, %d entries: shown in median %.2f ms (budget %.0f ms, max "
                "%.2f); scroll step repainted in median %.2f ms (budget %.0f ms, max %.2f); "
                "%d runs\n",
                name,
                kEntries,
                show,
                kShowBudgetMs,
                *std::max_element(showMs.begin(), showMs.end()),
                scroll,
                kScrollBudgetMs,
                *std::max_element(scrollMs.begin(), scrollMs.end()),
                kRuns);
    return show < kShowBudgetMs && scroll < kScrollBudgetMs;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    AppFonts::registerAll();

    // Declared after the QApplication and so destroyed before it, as widgets must be.
    QWidget window;
    window.resize(1366, 768);
    auto *layer = new ModalLayer(&window);
    window.show();
    QCoreApplication::processEvents();
    // Both results are built once, outside the measured time. The lambdas below hold references to
    // them, which is enough because measure() calls them before it returns.
    const IdVerificationBulkDetailPayload ktp = result();
    const NpwpBulkDetailPayload npwp = npwpResult();

    const bool ktpOk = measure("KTP", window, layer, [&ktp]() -> BulkResultPopup * {
        auto *vm = new HasilKolektifKtpPopupVM({QStringLiteral("VRF-1")});
        vm->setResult(ktp);
        return new HasilKolektifKtpPopup(vm);
    });
    // Measured before the two outcomes are combined, so the NPWP figures are printed even when the
    // KTP popup is over budget.
    const bool npwpOk = measure("NPWP", window, layer, [&npwp]() -> BulkResultPopup * {
        auto *vm = new NpwpHasilKolektifPopupVM({QStringLiteral("npwp-1")});
        vm->setResult(npwp);
        return new HasilVerifikasiNpwpKolektifPopup(vm);
    });
    return ktpOk && npwpOk ? 0 : 1;
}
