#pragma once

#include "app/widgets/tbadge.h"
#include "data/model/response/id_verification/id_verification_detail_response.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <functional>

class Button;
class HasilKolektifKtpPopupVM;
class QLabel;
class QStackedWidget;
class QVBoxLayout;

/*
 * The entries of a bulk result (KTP or NPWP), one each: position, the number
 * checked over the name in brackets, and the result's badge. Drawn rather
 * than built of widgets, so a spreadsheet of thousands of rows opens and
 * scrolls as fast as a short one.
 */
class BulkResultList : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int kEntryHeight = 40;
    static constexpr int kGap = 16; // above and below the line between entries

    // A badge as drawn: its shown text, colours and 16-px icon.
    struct Badge
    {
        QString text;
        BadgeColorSet colors;
        const char *icon = "info_outline";
        QRgb iconColor = 0;
    };
    struct Entry
    {
        QString title; // the first line, as shown
        QString name;  // shown in brackets below, "-" when empty
        Badge badge;
    };

    explicit BulkResultList(QWidget *parent = nullptr);

    void setResults(QList<Entry> results);
    int count() const { return int(m_results.size()); }
    // The height all entries take.
    int contentHeight() const;
    // Where entry i is drawn, in the viewport's coordinates.
    QRect entryRect(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateScrollBar();
    QPixmap badgePixmap(const Badge &badge);

    QList<Entry> m_results;
    // A few looks in all: each drawn once by the shared badge and reused.
    QHash<QString, QPixmap> m_badges;
};

// The texts and names that tell the KTP and NPWP bulk result popups apart.
struct BulkResultPopupVariant
{
    QString objectPrefix;  // "ktpBulkResult": the popup is objectPrefix + "Popup"
    QString formKeyPrefix; // the copy keys' common start, "ktp_verifikasi_ktp.form."
    QString downloadKey;   // the download button's key after the prefix
    int width = 550;
};

/*
 * The outcome of one bulk check in a dialog that a tap outside does not
 * close: who sent it, when, how many rows, each entry with its badge, the PDF
 * statement of all of them, and two ways out (the close cross and the list
 * button) that both run the exit. The KTP and NPWP popups give their texts
 * and fill it from their view models; it loads once shown, and a result that
 * does not load says so, with another try, and keeps the close cross.
 */
class BulkResultPopup : public QWidget
{
    Q_OBJECT

public:
    BulkResultList *list() const { return m_list; }

protected:
    BulkResultPopup(const BulkResultPopupVariant &variant,
                    std::function<void()> onExit,
                    QWidget *parent);

    // Shows the popup that make() builds over the window of context, where a
    // tap outside does not close it; builds nothing without a modal layer.
    static BulkResultPopup *showOver(QWidget *context,
                                     const std::function<BulkResultPopup *()> &make);
    // The view model becomes the popup's child; each of its changes rebuilds.
    template<typename Vm>
    void follow(Vm *vm)
    {
        vm->setParent(this);
        QPointer<BulkResultPopup> self(this);
        connect(vm, &Vm::changed, this, [self] {
            if (self)
                self->rebuild();
        });
        rebuild();
    }

    // Starts the one load; asked once, when first shown without a result.
    virtual void startLoad() = 0;
    virtual bool hasResult() const = 0;
    // The last load ended without a result.
    virtual bool loadFailed() const { return false; }
    virtual void startDownload() = 0;
    // Fills the popup from the view model, with showResult.
    virtual void rebuild() = 0;
    // Shows a loaded result (none: the spinner): who sent it, timeOf's text
    // of when, how many rows, and each result as entryOf makes it.
    template<typename Payload, typename TimeOf, typename EntryOf>
    void showPayload(const Payload *loaded, bool downloading, TimeOf timeOf, EntryOf entryOf)
    {
        std::optional<QStringList> summary;
        QList<BulkResultList::Entry> entries;
        if (loaded) {
            summary = QStringList{
                loaded->submittedBy, timeOf(*loaded), QString::number(loaded->totalSubmitted)};
            entries.reserve(loaded->results.size());
            for (const auto &result : loaded->results)
                entries.append(entryOf(result));
        }
        showResult(summary, entries, downloading);
    }
    // Shows the result (or, without one, the spinner) and the download state.
    void showResult(const std::optional<QStringList> &summary,
                    const QList<BulkResultList::Entry> &entries,
                    bool downloading);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitList();
    void exit();

    std::function<void()> m_onExit;
    bool m_loadStarted = false;
    QStackedWidget *m_state = nullptr;
    QLabel *m_submittedBy = nullptr;
    QLabel *m_submittedAt = nullptr;
    QLabel *m_total = nullptr;
    BulkResultList *m_list = nullptr;
    Button *m_download = nullptr;
    QPointer<QWidget> m_window;
};

// The bulk KTP result; it takes the view model and owns it.
class HasilKolektifKtpPopup : public BulkResultPopup
{
    Q_OBJECT

public:
    // onExit runs after the dialog has closed by either exit.
    explicit HasilKolektifKtpPopup(HasilKolektifKtpPopupVM *vm,
                                   std::function<void()> onExit = {},
                                   QWidget *parent = nullptr);

    HasilKolektifKtpPopupVM *vm() const { return m_vm; }

    // Opens the popup for the ids over the window of context, with the exit
    // that opens the KTP check list.
    static HasilKolektifKtpPopup *open(QWidget *context, const QStringList &verificationIds);

protected:
    void startLoad() override;
    bool hasResult() const override;
    bool loadFailed() const override;
    void startDownload() override;
    void rebuild() override;

private:
    HasilKolektifKtpPopupVM *m_vm;
};
