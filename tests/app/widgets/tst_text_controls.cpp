/*
 * Exercises the shared text and layout controls, many of them by comparison with a reference: a
 * known pixel value, a plain Qt widget, or the same control built anew. The last kind guards what
 * a control keeps between calls: it is measured, changed and measured again, and must then match a
 * fresh one. Tests that depend on time run on ManualTimers, advanced by hand, and opened links go
 * to a recording function. initTestCase() sets the kit's metrics before the first test, and
 * cleanup() takes the recording function out again.
 */
#include "app/components/shared/external_url_opener.h"
#include "app/components/shared/input/input_decoration.h"
#include "app/widgets/control_fonts.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/kept_height_label.h"
#include "app/widgets/message_label.h"
#include "app/widgets/panel_box.h"
#include "app/widgets/styled_text.h"
#include "app/widgets/subtitle.h"
#include "app/widgets/talert_notification.h"
#include "app/widgets/tbadge.h"
#include "app/widgets/thtml_styles.h"
#include "app/widgets/tinput_container.h"
#include "app/widgets/tlinked_text.h"
#include "app/widgets/tspace_with_dash_divider.h"
#include "app/widgets/ttext_body.h"
#include "app/widgets/ttext_heading.h"
#include "app/widgets/ttooltip.h"
#include "app/widgets/whole_text.h"
#include "app/widgets/wrap_layout.h"
#include "style_kit/app/components/input/clear_editor.h"
#include "style_kit/system/style/text_style/app_fonts.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "support/kit_metrics.h"
#include "support/manual_timers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using Spans = QList<TLinkedText::Span>;
Q_DECLARE_METATYPE(Spans)

class TestTextControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. The kit gets a size of 1366 x 768 ahead of the widgets
    // built later, since many checks below compare exact pixels.
    void initTestCase() { KitMetrics::use(QSizeF(1366, 768)); }
    // Runs after each test row, also a failed one. The opener installed by a test captures that
    // test's local list by reference and must not outlive it.
    void cleanup() { ExternalUrlOpener::setOpenerForTests(nullptr); }

    void linkSpans_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Spans>("spans");
        const auto plain = [](const char *t) {
            return TLinkedText::Span{QString::fromUtf8(t), false};
        };
        const auto link = [](const char *t) {
            return TLinkedText::Span{QString::fromUtf8(t), true};
        };
        QTest::newRow("no link") << QStringLiteral("Hubungi kami") << Spans{plain("Hubungi kami")};
        // A link runs to the next whitespace, so the comma after /y belongs to the link, while the
        // blanks on either side stay with the plain parts.
        QTest::newRow("two links: five spans")
            << QStringLiteral("Lihat https://a.id/x dan http://b.id/y, terima kasih")
            << Spans{plain("Lihat "),
                     link("https://a.id/x"),
                     plain(" dan "),
                     link("http://b.id/y,"),
                     plain(" terima kasih")};
        // A link at either end must not bring an empty plain span along: the text splits into
        // three parts, not five.
        QTest::newRow("leading and trailing links leave no empty parts")
            << QStringLiteral("https://a.id tengah https://b.id")
            << Spans{link("https://a.id"), plain(" tengah "), link("https://b.id")};
        QTest::newRow("other schemes are plain") << QStringLiteral("ftp://a.id javascript:alert(1)")
                                                 << Spans{plain("ftp://a.id javascript:alert(1)")};
        // The newline ends the link and opens the next plain span, so joining the spans gives back
        // the original text.
        QTest::newRow("link ends at a line break")
            << QStringLiteral("https://a.id/p\nlagi")
            << Spans{link("https://a.id/p"), plain("\nlagi")};
        QTest::newRow("empty") << QString() << Spans{};
    }
    void linkSpans()
    {
        QFETCH(QString, text);
        QTEST(TLinkedText::parseTextWithLink(text), "spans");
    }

    void linkedTextShowsMarkupAsTextAndOpensOnlyWebAddresses()
    {
        QList<QUrl> opened;
        ExternalUrlOpener::setOpenerForTests([&](const QUrl &url) {
            opened << url;
            return true;
        });
        TLinkedText text(
            QStringLiteral("<b>tebal</b> https://a.id/?q=<i>"), TextStyle{}, TextStyle{});
        // The label takes its text as rich text, so angle brackets in the source must arrive
        // escaped, both in the visible part and within href; otherwise the bold tag would take
        // effect instead of being shown.
        QVERIFY(text.text().contains(QStringLiteral("&lt;b&gt;tebal&lt;/b&gt;")));
        QVERIFY(!text.text().contains(QStringLiteral("<b>")));
        QVERIFY(text.text().contains(QStringLiteral("href=\"https://a.id/?q=&lt;i&gt;\"")));

        // The signal is emitted by hand, in place of a click, with the address as it reads once
        // the escapes are resolved.
        Q_EMIT text.linkActivated(QStringLiteral("https://a.id/?q=<i>"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().host(), QStringLiteral("a.id"));
        // Anything that is not an absolute web address is never handed on.
        Q_EMIT text.linkActivated(QStringLiteral("file:///etc/passwd"));
        // A web scheme without a host is refused as well, so the count stays at 1.
        Q_EMIT text.linkActivated(QStringLiteral("https://"));
        QCOMPARE(opened.size(), 1);
    }

    // Tab lands on the first link, marked, Shift+Tab on the last; a text
    // without a link is no stop at all.
    void linkedTextByKeys()
    {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        auto *before = new QLineEdit;
        auto *text =
            new TLinkedText(QStringLiteral("Lihat https://a.id/satu atau https://a.id/dua"),
                            TextStyle{},
                            TextStyle{});
        // Stands between the linked text and the last field, to show that Tab passes over a text
        // without links in both directions.
        auto *plain = new TLinkedText(QStringLiteral("Tanpa tautan"), TextStyle{}, TextStyle{});
        auto *after = new QLineEdit;
        // The casts give the list a single pointer type. The widgets join the window in this
        // order, which is also the order Tab follows.
        for (QWidget *w : {static_cast<QWidget *>(before),
                           static_cast<QWidget *>(text),
                           static_cast<QWidget *>(plain),
                           static_cast<QWidget *>(after)})
            column->addWidget(w);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), text);
        // The selected text tells which link is current, as focus itself stays on the one label
        // while Tab steps through its links.
        QCOMPARE(text->selectedText(), QStringLiteral("https://a.id/satu"));
        QTest::keyClick(text, Qt::Key_Tab);
        QCOMPARE(text->selectedText(), QStringLiteral("https://a.id/dua"));
        QTest::keyClick(text, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), text);
        QCOMPARE(text->selectedText(), QStringLiteral("https://a.id/dua"));
    }

    void headingAndBodyDefaults()
    {
        TtextHeading heading(QStringLiteral("Judul"), 18, 500);
        // A heading given no colour or alignment falls back to its own defaults: dark blue and
        // centred.
        QCOMPARE(heading.palette().color(QPalette::WindowText), QColor(0xFF1C3C6B));
        QVERIFY(heading.alignment() & Qt::AlignHCenter);
        QCOMPARE(heading.font().family(), QStringLiteral("Poppins"));
        QCOMPARE(heading.font().pixelSize(), 18);
        QCOMPARE(heading.font().weight(), QFont::Medium);

        // The untouched label supplies the palette to compare with: a body text without a colour
        // keeps the inherited one instead of setting its own.
        QLabel plain;
        TtextBody body(
            QStringLiteral("Isi"), 16, 600, std::nullopt, std::nullopt, QStringLiteral("Mulish"));
        QCOMPARE(body.palette().color(QPalette::WindowText),
                 plain.palette().color(QPalette::WindowText));
        QVERIFY(body.alignment() & Qt::AlignLeft);
        QCOMPARE(body.font().family(), QStringLiteral("Mulish"));
    }

    void subtitleScales_data()
    {
        QTest::addColumn<int>("weightType");
        QTest::addColumn<int>("sizeType");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("size");
        QTest::newRow("regular small")
            << int(FontWeightType::regular) << int(FontSizeType::small) << 400 << 14;
        QTest::newRow("semibold large")
            << int(FontWeightType::semibold) << int(FontSizeType::large) << 600 << 18;
        QTest::newRow("bold medium")
            << int(FontWeightType::bold) << int(FontSizeType::medium) << 700 << 16;
    }
    void subtitleScales()
    {
        QFETCH(int, weightType);
        QFETCH(int, sizeType);
        Subtitle subtitle(
            QStringLiteral("Sub"), FontWeightType(weightType), FontSizeType(sizeType));
        QTEST(int(subtitle.font().weight()), "weight");
        QTEST(subtitle.font().pixelSize(), "size");
        QCOMPARE(subtitle.palette().color(QPalette::WindowText), QColor(0xFF0E1E35));
    }

    void badgeWidth()
    {
        BadgeParams shortText{QStringLiteral("Gagal")};
        BadgeParams longText{QStringLiteral("Menunggu Publikasi")};
        const tBadge small(shortText);
        const tBadge large(longText);
        QCOMPARE(small.sizeHint().height(), 26);
        QVERIFY(large.sizeHint().width() > small.sizeHint().width());
        // Measures the text at 12 px and bold, starting from the badge's own font so that the
        // family matches.
        const int text = QFontMetrics([&] {
                             QFont f = small.font();
                             f.setPixelSize(12);
                             f.setWeight(QFont::Bold);
                             return f;
                         }())
                             .horizontalAdvance(shortText.text);
        // Text width plus 8 px on either side; one pixel of tolerance covers rounding of the
        // advance.
        QVERIFY(qAbs(small.sizeHint().width() - (text + 16)) <= 1); // 8 a side

        longText.width = 127;
        QCOMPARE(tBadge(longText).sizeHint(), QSize(127, 26));
    }

    // The two ways to get a close icon differ in who hides the banner: with isClosable it hides
    // itself, with onClose the callback is run and the banner stays up.
    void alertCloseIcon_data()
    {
        QTest::addColumn<bool>("closable");
        QTest::addColumn<bool>("withOnClose");
        QTest::addColumn<bool>("hasIcon");
        QTest::addColumn<bool>("hiddenAfterTap");
        QTest::newRow("neither") << false << false << false << false;
        QTest::newRow("closable: hides for good") << true << false << true << true;
        QTest::newRow("onClose: the owner decides") << false << true << true << false;
        QTest::newRow("both: onClose wins") << true << true << true << false;
    }
    void alertCloseIcon()
    {
        QFETCH(bool, closable);
        QFETCH(bool, withOnClose);
        QFETCH(bool, hasIcon);
        QFETCH(bool, hiddenAfterTap);
        int closes = 0;
        AlertNotificationParams params;
        params.text = QStringLiteral("File melebihi 5 MB");
        params.padding = QMargins(12, 8, 12, 8);
        // The optional settings are left untouched when off, so those rows test the defaults, not
        // an explicit false or an empty callback.
        if (closable)
            params.isClosable = true;
        if (withOnClose)
            params.onClose = [&] { ++closes; };
        TalertNotification banner(params);
        banner.resize(400, 60);
        banner.show();
        QCOMPARE(banner.closeButton() != nullptr, hasIcon);
        // Without an icon there is no button to click, and closeButton() is null from here on.
        if (!hasIcon)
            return;
        QCOMPARE(banner.closeButton()->objectName(), QStringLiteral("alertNotificationClose"));
        QTest::mouseClick(banner.closeButton(), Qt::LeftButton);
        QCOMPARE(banner.isClosed(), hiddenAfterTap);
        QCOMPARE(closes, withOnClose ? 1 : 0);
        // Checks what the user sees as well as the flag: the text is gone after closing and still
        // visible after onClose.
        QCOMPARE(banner.findChild<QLabel *>(QStringLiteral("alertNotificationText"))->isVisible(),
                 !hiddenAfterTap);
        // A closed banner asks for no height, so the layout around it closes the gap.
        if (hiddenAfterTap)
            QCOMPARE(banner.sizeHint().height(), 0);
    }

    void inputContainerTitle()
    {
        TinputContainer untitled(QString(),
                                 500,
                                 std::nullopt,
                                 {new QLabel(QStringLiteral("isi"))},
                                 QMargins(24, 24, 24, 24));
        QVERIFY(!untitled.findChild<QLabel *>(QStringLiteral("inputContainerTitle")));
        QVERIFY(!untitled.findChild<QWidget *>(QStringLiteral("inputContainerBar")));

        auto *child = new QLabel(QStringLiteral("isi"));
        TinputContainer titled(
            QStringLiteral("Data Nasabah"), 600, std::nullopt, {child}, QMargins(32, 32, 32, 32));
        auto *title = titled.findChild<QLabel *>(QStringLiteral("inputContainerTitle"));
        QVERIFY(title);
        QCOMPARE(titled.sizeHint().width(), 602); // the width plus the 1-pixel ring
        const int before = titled.sizeHint().height();
        titled.addChild(new QLabel(QStringLiteral("lagi")));
        QVERIFY(titled.sizeHint().height() > before); // grows with its content

        titled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&titled));
        auto *bar = titled.findChild<QWidget *>(QStringLiteral("inputContainerBar"));
        QCOMPARE(bar->size(), QSize(30, 5));
        // Spacing steps "s" (12) above the bar and "xxl" (56) below it.
        QCOMPARE(bar->y() - title->geometry().bottom() - 1, 12);
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a 5-pixel bar
        // at y = 40 has bottom 44, and content at y = 101 gives 101 - 44 - 1 = 56.
        QCOMPARE(child->y() - bar->geometry().bottom() - 1, 56);
    }

    void dashDividerSpacing_data()
    {
        QTest::addColumn<bool>("withSpacing");
        QTest::addColumn<int>("height");
        // With spacing the height is 12 above, 1 for the line and 12 below, 25 in all; without it
        // just the line counts.
        QTest::newRow("spaced") << true << 12 + 1 + 12;
        QTest::newRow("tight") << false << 1;
    }
    void dashDividerSpacing()
    {
        QFETCH(bool, withSpacing);
        TspaceWithDashDivider divider(300, 1, QColor(0xFFCADBEB), withSpacing);
        QTEST(divider.sizeHint().height(), "height");
        QCOMPARE(divider.sizeHint().width(), 300);
    }

    void tooltipPlacement_data()
    {
        QTest::addColumn<QRect>("child");
        QTest::addColumn<bool>("preferBelow");
        QTest::addColumn<QPoint>("topLeft");
        const QSize box(100, 20);
        Q_UNUSED(box);
        // Screen 0,0 1000x800; a child 40x20 centred at (520, 110).
        QTest::newRow("below") << QRect(500, 100, 40, 21) << true << QPoint(470, 110 + 24);
        // The bubble keeps 24 px from the child's centre line, not from its edge. Above, its own
        // height of 20 comes off as well: 110 - 24 - 20 = 66. The child is 21 high so that QRect's
        // centre falls exactly on 110.
        QTest::newRow("above when asked")
            << QRect(500, 100, 40, 21) << false << QPoint(470, 110 - 24 - 20);
        // Below would start at 780 + 24 = 804, past the screen's 800, so the preference gives way.
        QTest::newRow("above: no room below")
            << QRect(500, 770, 40, 21) << true << QPoint(470, 780 - 24 - 20);
        // Above would start at 10 - 24 - 20 = -34, off the screen, so the bubble goes below at 34.
        QTest::newRow("below: no room above")
            << QRect(500, 0, 40, 21) << false << QPoint(470, 10 + 24);
        // Centred on x = 10 the 100 px box would start at -40; it is moved to 0.
        QTest::newRow("kept on screen") << QRect(0, 100, 20, 21) << true << QPoint(0, 110 + 24);
    }
    void tooltipPlacement()
    {
        QFETCH(QRect, child);
        QFETCH(bool, preferBelow);
        const QRect placed =
            TTooltip::placeBubble(child, QSize(100, 20), QRect(0, 0, 1000, 800), preferBelow, 24);
        QTEST(placed.topLeft(), "topLeft");
    }

    void tooltipShowsOnHover()
    {
        // Time moves when advance() is called, so the 500 ms delay is tested to the millisecond
        // without waiting.
        ManualTimers timers;
        auto *target = new QLabel(QStringLiteral("?"));
        TTooltip tooltip(QStringLiteral("Nomor induk kependudukan"), target);
        tooltip.show();
        QVERIFY(!tooltip.bubble());
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        // A pointer that leaves before the half second shows nothing, even later.
        QCoreApplication::sendEvent(target, &enter);
        // Leaving at 499 ms must cancel the pending hint; the further 1000 ms would otherwise let
        // it appear over nothing.
        timers.advance(499);
        QCoreApplication::sendEvent(target, &leave);
        timers.advance(1000);
        QVERIFY(!tooltip.bubble());

        QCoreApplication::sendEvent(target, &enter);
        timers.advance(499);
        QVERIFY(!tooltip.bubble());
        timers.advance(1);
        QVERIFY(tooltip.bubble() && tooltip.bubble()->isVisible());
        QCoreApplication::sendEvent(target, &leave);
        QVERIFY(!tooltip.bubble()->isVisible());
    }

    // A hint keeps to the window the user sees, not the larger screen, its
    // shadow's room too (a window of its own past the edge shows on the
    // desktop), and goes as a menu does when the window changes size under it.
    void tooltipKeepsToItsWindow_data()
    {
        QTest::addColumn<QPoint>("at");
        // The 16 px target ends at 396, 296 in a 400 x 300 window, so a bubble centred below it
        // would run over both edges.
        QTest::newRow("bottom right corner") << QPoint(380, 280);
        QTest::newRow("left edge, as a collapsed sidebar's toggle") << QPoint(0, 4);
    }
    void tooltipKeepsToItsWindow()
    {
        QFETCH(QPoint, at);
        ManualTimers timers;
        QWidget window;
        window.resize(400, 300);
        auto *target = new QLabel(QStringLiteral("?"));
        TTooltip tooltip(QStringLiteral("Nomor induk kependudukan yang tertera pada KTP"),
                         target,
                         true,
                         24,
                         &window);
        tooltip.setGeometry(QRect(at, QSize(16, 16)));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(target, &enter);
        timers.advance(500);
        QVERIFY(tooltip.bubble() && tooltip.bubble()->isVisible());
        // The bubble is a window of its own with global coordinates, so the window's area is
        // mapped to the same system before the two are compared.
        const QRect area(window.mapToGlobal(QPoint(0, 0)), window.size());
        const QRect box = tooltip.bubble()->geometry();
        QVERIFY2(area.contains(box),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())));
        window.resize(300, 200);
        // The resize may reach the tooltip later through the event loop, hence the retry. The
        // bubble may be deleted or merely hidden; both count as gone.
        QTRY_VERIFY(!tooltip.bubble() || !tooltip.bubble()->isVisible());
    }

    // A label that lets the mouse through (as an elided label does) still
    // shows its hint when the pointer comes to rest on it.
    void tooltipOnAMouseTransparentChild()
    {
        ManualTimers timers;
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *label = new ElidedLabel;
        label->setText(QStringLiteral("Terakhir diunggah 12 Maret 2026, 10.15"));
        auto *tooltip = new TTooltip(label->text(), label);
        layout->addWidget(tooltip);
        window.resize(200, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseMove(&window, QPoint(1, 1));
        // The pointer itself is moved here. An Enter event sent straight to the label, as in the
        // tests above, would arrive even though the label lets the mouse through, and so prove
        // nothing.
        QTest::mouseMove(label, label->rect().center());
        timers.advance(500);
        QVERIFY(tooltip->bubble() && tooltip->bubble()->isVisible());
    }

    // A one-line label given exactly the width it asks for shows its text
    // whole, measured in the font it is drawn in (short names with letters
    // of fractional widths were cut with room to spare); a line break or a
    // tab in the text is drawn as a blank, on one line.
    void elidedLabelCutsOnlyWhatDoesNotFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "big9.pdf"
                               << "big9.pdf";
        QTest::newRow("fractional widths") << "corrupt.pdf"
                                           << "corrupt.pdf";
        QTest::newRow("underscores") << "report_broken.pdf"
                                     << "report_broken.pdf";
        QTest::newRow("long digits") << "ideb_3324115605940001_2026.pdf"
                                     << "ideb_3324115605940001_2026.pdf";
        QTest::newRow("newline") << "laporan\nmaret.pdf"
                                 << "laporan maret.pdf";
        // A carriage return with its newline counts as one break, so two blanks appear, not three.
        QTest::newRow("tab and crlf") << "a\tb\r\nc.pdf"
                                      << "a b c.pdf";
    }
    void elidedLabelCutsOnlyWhatDoesNotFit()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // Glyph widths round differently at different sizes, so a hint that is a fraction short
        // may show at one size alone.
        for (const int size : {12, 13, 14, 15}) {
            QWidget window;
            auto *label = new ElidedLabel(&window);
            QFont font(QStringLiteral("Mulish"));
            font.setPixelSize(size);
            label->setFont(font);
            label->setText(text);
            // text() still returns the original with its breaks; the blanks exist in the drawing
            // alone.
            QCOMPARE(label->text(), text);
            label->resize(label->sizeHint());
            window.resize(label->width() + 10, 40);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY2(!label->isElided(), qPrintable(QString::number(size)));
            // Drawn as the one-line text, whole: the same pixels as a label
            // given the one-line text and room to spare.
            auto *wide = new ElidedLabel(&window);
            wide->setFont(font);
            wide->setText(shown);
            wide->resize(label->width() + 40, label->height());
            QCOMPARE(wide->sizeHint(), label->sizeHint());
            // The wider label is cropped to the first one's rectangle, so the spare 40 px on the
            // right do not enter the comparison.
            const QImage whole = wide->grab().toImage().copy(label->rect());
            QCOMPARE(label->grab().toImage(), whole);
            // One pixel less, and the text is cut.
            label->resize(label->width() - 1, label->height());
            QVERIFY(label->isElided());
        }
    }

    // A styled text keeps its laid-out lines between paints: once its text or
    // style changes it measures and paints as a new one would.
    void styledTextFollowsChanges_data()
    {
        QTest::addColumn<bool>("newStyle");
        QTest::addColumn<int>("width"); // 0: its natural width
        QTest::newRow("text, natural width") << false << 0;
        QTest::newRow("text, wrapped") << false << 70;
        QTest::newRow("style, natural width") << true << 0;
        QTest::newRow("style, wrapped") << true << 70;
    }

    void styledTextFollowsChanges()
    {
        QFETCH(bool, newStyle);
        QFETCH(int, width);
        const AppTextStyleData small =
            fixedTextStyle(QStringLiteral("Mulish"), 14, 400, QColor(Qt::black), 1.25);
        const AppTextStyleData large =
            fixedTextStyle(QStringLiteral("Mulish"), 18, 700, QColor(Qt::darkBlue), 1.5);
        const QString before = QStringLiteral("Laporan kredit debitur");
        const QString after = QStringLiteral("Pinjaman modal kerja cabang Bandung");
        // Sizes the text before grabbing it. A width of 0 stands for the hint's own width, read at
        // the time of the shot so that it follows the new text.
        const auto shot = [width](StyledText &text) {
            const int w = width > 0 ? width : text.sizeHint().width();
            text.resize(w, text.heightForWidth(w));
            return text.grab().toImage();
        };
        // Several widths asked before the change, as a layout pass asks them.
        const QList<int> widths{70, 120, 45, 200};
        StyledText changed(before, small, 2);
        // Painted and measured once before the change, so that lines and heights from the old
        // state exist and could wrongly survive.
        shot(changed);
        for (const int w : widths)
            changed.heightForWidth(w);
        if (newStyle)
            changed.setTextStyle(large);
        else
            changed.setText(after);
        // Built with the end state of the changed one: the row alters either the style or the text
        // and leaves the other as it was.
        StyledText fresh(newStyle ? before : after, newStyle ? large : small, 2);
        QCOMPARE(changed.sizeHint(), fresh.sizeHint());
        for (const int w : widths)
            QCOMPARE(changed.heightForWidth(w), fresh.heightForWidth(w));
        QCOMPARE(shot(changed), shot(fresh));
        // The narrowest width that keeps its words whole follows the text and
        // its style too, however often it was asked before.
        QCOMPARE(WholeText::wholeWidth(&changed), WholeText::wholeWidth(&fresh));
    }

    // A wrapping row's height follows its items: one grown, one added, one
    // taken away, after the same widths were asked before.
    void wrapLayoutFollowsItsItems()
    {
        QWidget box;
        auto *row = new WrapLayout(8, 4, &box);
        row->setContentsMargins(0, 0, 0, 0);
        const auto item = [](int width, int height) {
            auto *w = new QWidget;
            w->setFixedSize(width, height);
            return w;
        };
        QWidget *first = item(100, 20);
        row->addWidget(first);
        row->addWidget(item(100, 20));
        // Two items and the gap need 100 + 8 + 100 = 208 px. At 150 they break into two rows, 20 +
        // 4 + 20 = 44 high; at 400 one row of 20 is enough.
        QCOMPARE(row->heightForWidth(150), 44);
        QCOMPARE(row->heightForWidth(400), 20);
        // Now the first row is 30 high: 30 + 4 + 20 = 54 when broken, and 30, the tallest item, on
        // one row.
        first->setFixedSize(100, 30);
        QCOMPARE(row->heightForWidth(150), 54);
        QCOMPARE(row->heightForWidth(400), 30);
        // Three items need 3 x 100 + 2 x 8 = 316 px, still one row at 400, whose height is that of
        // the new tallest item.
        row->addWidget(item(100, 50));
        QCOMPARE(row->heightForWidth(400), 50);
        delete row->takeAt(2)->widget();
        QCOMPARE(row->heightForWidth(400), 30);
    }

    // A field's label (rich text that wraps) measures as a new one would
    // once its text or font changed, at every width a layout asked before.
    void fieldLabelFollowsChanges()
    {
        const std::unique_ptr<QWidget> label(getLabel(QStringLiteral("Nama"), true));
        auto *text = qobject_cast<QLabel *>(label.get());
        QVERIFY(text);
        const QList<int> widths{60, 120, 240};
        QList<int> before;
        // Asking these widths first fills whatever heights the label keeps, so that a stale one
        // would show afterwards.
        for (const int w : widths)
            before << text->heightForWidth(w);
        text->setText(QStringLiteral("Nama lengkap pemohon sesuai kartu identitas"));
        // setText() replaces the whole content, including anything the flag true added to the
        // first label, so the reference is built with false.
        const std::unique_ptr<QWidget> longer(
            getLabel(QStringLiteral("Nama lengkap pemohon sesuai kartu identitas"), false));
        QCOMPARE(text->heightForWidth(60),
                 qobject_cast<QLabel *>(longer.get())->heightForWidth(60));
        QVERIFY(text->heightForWidth(60) > before.at(0));
        QFont larger = text->font();
        larger.setPixelSize(larger.pixelSize() * 2);
        const int smallHeight = text->heightForWidth(120);
        text->setFont(larger);
        QVERIFY(text->heightForWidth(120) > smallHeight);
    }

    // A label that keeps its heights and hints measures as a plain label
    // would once anything they depend on changed, at every width asked
    // before; so does a label built anew like it, and one built like the
    // first before the change (the run keeps them by what they measured).
    void keptHeightLabelFollowsChanges_data()
    {
        // Each row carries a function that works on a QLabel reference, so one change can be
        // applied to the kept label and to its plain counterpart. QLabel's setters are not
        // virtual: called through this reference they bypass any redeclared in a subclass, which
        // has to notice the change by other means.
        QTest::addColumn<std::function<void(QLabel &)>>("change");
        QTest::newRow("text") << std::function<void(QLabel &)>([](QLabel &l) {
            l.setText(QStringLiteral("Unggah mutasi rekening tiga bulan terakhir dalam PDF"));
        });
        QTest::newRow("font") << std::function<void(QLabel &)>([](QLabel &l) {
            QFont larger = l.font();
            larger.setPixelSize(28);
            l.setFont(larger);
        });
        QTest::newRow("no wrapping")
            << std::function<void(QLabel &)>([](QLabel &l) { l.setWordWrap(false); });
        QTest::newRow("margins") << std::function<void(QLabel &)>(
            [](QLabel &l) { l.setContentsMargins(30, 6, 30, 6); });
        QTest::newRow("rich text") << std::function<void(QLabel &)>([](QLabel &l) {
            l.setTextFormat(Qt::RichText);
            l.setText(QStringLiteral("Syarat <b>berkas</b>:<br>satu<br>dua<br>tiga"));
        });
        // Frame, indent and margins leave the text alone but take room away from it, so they count
        // as much as the text itself.
        QTest::newRow("frame") << std::function<void(QLabel &)>([](QLabel &l) {
            l.setFrameStyle(QFrame::Box | QFrame::Plain);
            l.setLineWidth(4);
        });
        QTest::newRow("indent") << std::function<void(QLabel &)>(
            [](QLabel &l) { l.setIndent(24); });
        QTest::newRow("widest") << std::function<void(QLabel &)>(
            [](QLabel &l) { l.setMaximumWidth(90); });
        QTest::newRow("selectable") << std::function<void(QLabel &)>(
            [](QLabel &l) { l.setTextInteractionFlags(Qt::TextSelectableByMouse); });
    }

    void keptHeightLabelFollowsChanges()
    {
        QFETCH(std::function<void(QLabel &)>, change);
        const auto dressed = [](QLabel &l) {
            l.setText(QStringLiteral("Syarat berkas mutasi rekening"));
            QFont font(QStringLiteral("Mulish"));
            font.setPixelSize(14);
            l.setFont(font);
            l.setWordWrap(true);
        };
        const QList<int> widths{60, 120, 45, 300};
        // A failed QCOMPARE returns from the lambda, not from the test; the failure is recorded
        // and the later comparisons still run.
        const auto measuresAs = [&widths](const QLabel &label, const QLabel &plain) {
            for (const int w : widths)
                QCOMPARE(label.heightForWidth(w), plain.heightForWidth(w));
            QCOMPARE(label.sizeHint(), plain.sizeHint());
            QCOMPARE(label.minimumSizeHint(), plain.minimumSizeHint());
        };
        KeptHeightLabel kept;
        dressed(kept);
        // Asks for the heights and hints once before the change, so that there are old values
        // which must not be given out afterwards.
        for (const int w : widths)
            kept.heightForWidth(w);
        (void)kept.sizeHint();
        (void)kept.minimumSizeHint();
        change(kept);
        QLabel plain;
        dressed(plain);
        change(plain);
        measuresAs(kept, plain);
        // First measured when already in the changed state: it may take over kept values, but they
        // must be the ones that belong to this state.
        KeptHeightLabel again;
        dressed(again);
        change(again);
        measuresAs(again, plain);
        // Back to the starting state: the values measured first must still hold and not have been
        // overwritten by those of the change.
        KeptHeightLabel unchanged;
        dressed(unchanged);
        QLabel plainUnchanged;
        dressed(plainUnchanged);
        measuresAs(unchanged, plainUnchanged);
    }

    // A message whose words fit its line is as high as a plain label and
    // sits where the label's text would, to the pixel (a snackbar's box and
    // the place of its text follow from it).
    void messageLabelSitsAsALabelDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("spare"); // height beyond what the text asks
        QTest::addColumn<Qt::Alignment>("alignment");
        const QString one = QStringLiteral("ID berhasil disalin");
        const QString three =
            QStringLiteral("Berkas tidak dapat diunggah karena ukurannya melebihi "
                           "batas yang tertera untuk layanan ini");
        // Two enum values joined by | are already flags, but a single one must be wrapped to match
        // the column's type.
        QTest::newRow("one line, centred") << one << 400 << 0 << Qt::Alignment(Qt::AlignCenter);
        QTest::newRow("one line, left") << one << 400 << 0 << (Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("three lines, centred")
            << three << 220 << 0 << Qt::Alignment(Qt::AlignCenter);
        QTest::newRow("three lines, top left")
            << three << 220 << 0 << (Qt::AlignLeft | Qt::AlignTop);
        // 9 spare pixels cannot be halved evenly, so the rounding of the vertical centring has to
        // match the label's too.
        QTest::newRow("in a higher box") << three << 300 << 9 << Qt::Alignment(Qt::AlignCenter);
    }
    void messageLabelSitsAsALabelDoes()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, spare);
        QFETCH(Qt::Alignment, alignment);
        // Without the app's fonts registered the family name could resolve to a substitute, and
        // the measures would be those of another font.
        QVERIFY(AppFonts::registerAll());
        QFont font(QStringLiteral("Poppins"));
        font.setPixelSize(14);
        QLabel label(text);
        label.setWordWrap(true);
        MessageLabel message(text);
        for (QLabel *each : {&label, static_cast<QLabel *>(&message)}) {
            each->setFont(font);
            each->setAlignment(alignment);
            // Uneven margins, 3 above and 4 below, would show up a text that is placed without
            // regard to them.
            each->setContentsMargins(0, 3, 0, 4);
        }
        QCOMPARE(message.heightForWidth(width), label.heightForWidth(width));
        const QSize box(width, label.heightForWidth(width) + spare);
        label.resize(box);
        message.resize(box);
        QCOMPARE(message.grab().toImage(), label.grab().toImage());
    }

    // A text coloured by the shared controls draws in that colour wherever it
    // lies: inside a button a label draws in the button's text role.
    void textColourHoldsInsideAButton()
    {
        QPushButton button;
        auto *row = new QHBoxLayout(&button);
        auto *label = new QLabel(QStringLiteral("Dashboard & Data LBBPR"));
        // Coloured while the label has no parent, so the setter cannot tell in which role the text
        // will later be drawn. A colour set for the window text role alone would be lost inside
        // the button.
        ControlFonts::setTextColor(label, Qt::white);
        row->addWidget(label);
        QCOMPARE(label->palette().color(label->foregroundRole()), QColor(Qt::white));
        label->setEnabled(false);
        QCOMPARE(label->palette().color(QPalette::Disabled, label->foregroundRole()),
                 QColor(Qt::white));
    }

    // A panel looks, to the pixel, as the style sheet it replaced did, and
    // what lies inside it takes the palette it took then.
    void panelBoxLooksAsItsStyleSheetDid_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("radius");
        QTest::addColumn<bool>("filled");
        QTest::newRow("a page's card") << QSize(1047, 500) << 12 << true;
        QTest::newRow("a small card") << QSize(123, 57) << 12 << true;
        QTest::newRow("an example's frame") << QSize(122, 122) << 8 << false;
        // Two corners of radius 12 need 24 px, more than the height of 20, so both ways of drawing
        // must treat the corners alike.
        QTest::newRow("too small for its corners") << QSize(40, 20) << 12 << true;
    }
    void panelBoxLooksAsItsStyleSheetDid()
    {
        QFETCH(QSize, size);
        QFETCH(int, radius);
        QFETCH(bool, filled);
        const QColor border(AppColors::border);
        // Puts a panel into a grey window with 10 px around it, so the pixels outside the round
        // corners are compared too. The window becomes the panel's parent, and the returned
        // pointer therefore owns both.
        const auto page = [&size](QWidget *panel) {
            auto window = std::make_unique<QWidget>();
            window->setAutoFillBackground(true);
            QPalette grey = window->palette();
            grey.setColor(QPalette::Window, QColor(AppColors::offWhite));
            window->setPalette(grey);
            window->resize(size + QSize(20, 20));
            panel->setParent(window.get());
            panel->setGeometry(QRect(QPoint(10, 10), size));
            auto *column = new QVBoxLayout(panel);
            // The scroll bar draws from the palette it inherits, so a panel that passes on a
            // different one changes the picture.
            column->addWidget(new QScrollBar(Qt::Vertical));
            return window;
        };
        auto *styled = new QWidget;
        // The selector goes by this name, so the sheet's rules reach the panel and not the scroll
        // bar inside it.
        styled->setObjectName(QStringLiteral("styledPanel"));
        styled->setAttribute(Qt::WA_StyledBackground);
        styled->setStyleSheet(
            QStringLiteral("#styledPanel { %1 border: 1px solid %2; border-radius: %3px; }")
                .arg(filled ? QStringLiteral("background: white;") : QString(), border.name())
                .arg(radius));
        auto *painted =
            new PanelBox(filled ? QColor(Qt::white) : QColor(Qt::transparent), border, radius);
        const auto before = page(styled);
        const auto now = page(painted);
        QCOMPARE(now->grab().toImage(), before->grab().toImage());
    }

    // A field's editor shows only its text, under a parent with a style
    // sheet too (whose engine fills an editor's panel white whatever its
    // palette), and stays off the engine where no style sheet is.
    void editorStaysClear()
    {
        QWidget window;
        window.resize(300, 120);
        auto *column = new QVBoxLayout(&window);
        auto *card = new QWidget;
        card->setObjectName(QStringLiteral("styledCard"));
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(QStringLiteral("#styledCard { background: #EEEEEE; }"));
        auto *cardColumn = new QVBoxLayout(card);
        auto *holder = new QWidget; // built apart, then placed, as a form's fields are
        auto *holderColumn = new QVBoxLayout(holder);
        auto *styledEditor = new QLineEdit;
        styledEditor->setFrame(false);
        // Applied while the editor has no parent; it comes under the card's style sheet later,
        // when the holder is placed. The clearing must still work after that move.
        ClearEditor::apply(styledEditor);
        holderColumn->addWidget(styledEditor);
        cardColumn->addWidget(holder);
        column->addWidget(card);
        auto *plainEditor = new QLineEdit;
        plainEditor->setFrame(false);
        ClearEditor::apply(plainEditor);
        column->addWidget(plainEditor);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();
        // Samples the middle of the editor, which is empty, so the colour there is what shows
        // through from behind.
        const auto colourIn = [&](const QWidget *editor) {
            return shot.pixelColor(editor->mapTo(&window, editor->rect().center()));
        };
        QCOMPARE(colourIn(styledEditor), QColor(0xEE, 0xEE, 0xEE));
        QCOMPARE(colourIn(plainEditor), window.palette().color(QPalette::Window));
        // Clearing must not leave a style sheet on an editor that has none above it.
        QVERIFY(plainEditor->styleSheet().isEmpty());
    }

    void htmlStyles()
    {
        const QString css = ThtmlStyles::toCss(ThtmlStyles::defaultStyles());
        // Compared as literal text, so the order of properties, the spacing and the lower-case
        // colour digits are part of what is fixed here.
        QVERIFY(css.contains(QStringLiteral("body { font-family: 'Poppins'; font-size: 16px; }")));
        QVERIFY(css.contains(
            QStringLiteral("h1 { font-size: 20px; font-weight: 700; color: #1c3c6b; }")));
    }
};

QTEST_MAIN(TestTextControls)
#include "tst_text_controls.moc"
