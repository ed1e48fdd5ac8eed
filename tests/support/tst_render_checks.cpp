#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/datatable/datatable_grid.h"
#include "app/components/shared/tutorial_floating_button.h"
#include "app/widgets/message_label.h"
#include "support/component_env.h"
#include "support/reference_pictures.h"
#include "support/render_checks.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

/*
 * The picture checks themselves: each fails on the fault it is for, and stays
 * quiet on the same widgets laid out soundly, so a render test that passes
 * says something.
 */
class TestRenderChecks : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

    QWidget *window()
    {
        m_window = std::make_unique<QWidget>();
        m_window->setObjectName(QStringLiteral("checkedWindow"));
        m_window->setGeometry(0, 0, 400, 300);
        return m_window.get();
    }

    bool show()
    {
        m_window->show();
        return QTest::qWaitForWindowExposed(m_window.get());
    }

    // A small screen as the reference pictures hold them: a page, a card with
    // a border and round corners, a text, a row and a photograph (more
    // colours than a reference keeps).
    static QImage
    screen(int cardDrop = 0, QColor text = QColor(0x1a, 0x2b, 0x3c), QColor row = Qt::white)
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(QColor(0xf4, 0xf5, 0xf7));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath card;
        card.addRoundedRect(QRectF(20.5, 20.5 + cardDrop, 359, 199), 12, 12);
        painter.fillPath(card, Qt::white);
        painter.strokePath(card, QPen(QColor(0xdd, 0xe1, 0xe6), 1));
        QFont font = painter.font();
        font.setPixelSize(18);
        painter.setFont(font);
        painter.setPen(text);
        painter.drawText(QPointF(40, 70), QStringLiteral("Riwayat Penggunaan"));
        painter.fillRect(QRect(40, 150, 200, 30), row);
        painter.end();
        for (int y = 230; y < 290; ++y) {
            for (int x = 20; x < 120; ++x)
                image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x + y * 5) % 256));
        }
        return image;
    }

private Q_SLOTS:
    void initTestCase() { ComponentEnv::init(); }
    void cleanup() { m_window.reset(); }

    // The help button over a control fails; beside it, under a dialog drawn
    // above it, or over a plain surface, it does not.
    void helpButtonOverControls_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("raisedOverHelp");
        QTest::addColumn<bool>("fails");
        const QPoint under(330, 230);
        QTest::newRow("button under it") << "button" << under << false << true;
        QTest::newRow("field under it") << "field" << under << false << true;
        QTest::newRow("button beside it") << "button" << QPoint(10, 10) << false << false;
        QTest::newRow("button drawn over it") << "button" << under << true << false;
        QTest::newRow("plain surface under it") << "surface" << under << false << false;
    }
    void helpButtonOverControls()
    {
        QFETCH(QString, control);
        QFETCH(QPoint, at);
        QFETCH(bool, raisedOverHelp);
        QFETCH(bool, fails);
        QWidget *w = window();
        QWidget *widget = nullptr;
        if (control == QLatin1String("button"))
            widget = new QPushButton(QStringLiteral("Kirim"), w);
        else if (control == QLatin1String("field"))
            widget = new QLineEdit(w);
        else
            widget = new QWidget(w);
        widget->setGeometry(QRect(at, QSize(60, 30)));
        auto *help = new TutorialFloatingButton(w);
        help->adjustSize();
        help->move(400 - help->width() - 24, 300 - help->height() - 24);
        if (raisedOverHelp)
            widget->raise();
        QVERIFY(show());
        QCOMPARE(!RenderChecks::helpButtonFaults(w).isEmpty(), fails);
    }

    // A child out of the window fails; content that its scroll area can
    // reach does not; content past a side the area cannot scroll fails.
    void cutWidgets_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<bool>("fails");
        QTest::newRow("inside") << "inside" << false;
        QTest::newRow("past the right edge") << "pastRight" << true;
        QTest::newRow("past the bottom") << "pastBottom" << true;
        QTest::newRow("tall content that scrolls") << "scrollsDown" << false;
        QTest::newRow("wide content with no sideways bar") << "cutSideways" << true;
    }
    void cutWidgets()
    {
        QFETCH(QString, layout);
        QFETCH(bool, fails);
        QWidget *w = window();
        if (layout == QLatin1String("inside") || layout == QLatin1String("pastRight") ||
            layout == QLatin1String("pastBottom")) {
            auto *button = new QPushButton(QStringLiteral("Simpan"), w);
            const QPoint at = layout == QLatin1String("pastRight")    ? QPoint(360, 10)
                              : layout == QLatin1String("pastBottom") ? QPoint(10, 280)
                                                                      : QPoint(10, 10);
            button->setGeometry(QRect(at, QSize(80, 30)));
        } else {
            auto *scroll = new QScrollArea(w);
            scroll->setGeometry(0, 0, 400, 300);
            scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            auto *content = new QWidget;
            content->setMinimumSize(layout == QLatin1String("scrollsDown") ? QSize(300, 900)
                                                                           : QSize(700, 200));
            scroll->setWidget(content);
        }
        QVERIFY(show());
        QCOMPARE(!RenderChecks::cutWidgetFaults(w).isEmpty(), fails);
    }

    // A popup window partly outside the window fails. One placed flush with
    // the window's corner by move() is out by its frame on a platform that
    // frames popups (the offscreen one does): move() places the frame there.
    void popupsInside_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("placing");
        QTest::addColumn<bool>("fails");
        const QPoint corner(300, 200); // a 100 x 100 popup flush with the corner
        QTest::newRow("inside") << QPoint(50, 50) << "geometry" << false;
        QTest::newRow("past the bottom") << QPoint(50, 250) << "geometry" << true;
        QTest::newRow("past the right") << QPoint(350, 50) << "geometry" << true;
        QTest::newRow("at the corner by its own area") << corner << "geometry" << false;
        QTest::newRow("at the corner by its frame") << corner << "frame" << true;
    }
    void popupsInside()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, placing);
        QFETCH(bool, fails);
        QWidget *w = window();
        QVERIFY(show());
        QWidget popup(nullptr, Qt::Popup);
        const QRect area(w->mapToGlobal(at), QSize(100, 100));
        if (placing == QLatin1String("frame")) {
            popup.resize(area.size());
            popup.move(area.topLeft());
        } else {
            popup.setGeometry(area);
        }
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        if (placing == QLatin1String("frame") && popup.windowHandle()->frameMargins().isNull())
            QSKIP("this platform gives popups no frame");
        QCOMPARE(!RenderChecks::popupFaults(w).isEmpty(), fails);
        popup.close();
    }
    // A popup whose button lies past the window's edge fails, though the
    // popup's own rectangle is in the window; a button in a list that
    // scrolls is the list's to show.
    void popupButtonsInReach_data()
    {
        QTest::addColumn<int>("buttonTop");
        QTest::addColumn<bool>("inList");
        QTest::addColumn<bool>("fails");
        QTest::newRow("inside") << 60 << false << false;
        QTest::newRow("past the popup's bottom") << 140 << false << true;
        QTest::newRow("in a scrolling list") << 140 << true << false;
    }
    void popupButtonsInReach()
    {
        QFETCH(int, buttonTop);
        QFETCH(bool, inList);
        QFETCH(bool, fails);
        QWidget *w = window();
        QVERIFY(show());
        QWidget popup(nullptr, Qt::Popup);
        QWidget *holder = &popup;
        if (inList) {
            auto *list = new QScrollArea(&popup);
            list->setGeometry(0, 0, 100, 100);
            auto *content = new QWidget;
            content->resize(100, 200);
            list->setWidget(content);
            holder = content;
        }
        auto *button = new QPushButton(QStringLiteral("Oke"), holder);
        button->setGeometry(10, buttonTop, 80, 30);
        popup.setGeometry(QRect(w->mapToGlobal(QPoint(150, 190)), QSize(100, 100)));
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
        QCOMPARE(!RenderChecks::popupFaults(w).isEmpty(), fails);
        popup.close();
    }

    // A window of its own over a part of the page covers it; one beside it
    // does not.
    void windowsOverAPart_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("covers");
        QTest::newRow("over") << QPoint(120, 120) << true;
        QTest::newRow("beside") << QPoint(260, 20) << false;
    }
    void windowsOverAPart()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, covers);
        QWidget *w = window();
        auto *part = new QLabel(QStringLiteral("Gagal"), w);
        part->setGeometry(100, 100, 120, 80);
        QVERIFY(show());
        QWidget panel(nullptr, Qt::Popup);
        panel.setGeometry(QRect(w->mapToGlobal(at), QSize(100, 100)));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QCOMPARE(!RenderChecks::windowsOver(part).isEmpty(), covers);
        panel.close();
    }

    // The cells of a table row share its middle; one moved off it fails,
    // one of fixed height that the table had to centre does not.
    void tableRowMiddles_data()
    {
        QTest::addColumn<int>("shift");
        QTest::addColumn<bool>("fails");
        QTest::newRow("as placed") << 0 << false;
        QTest::newRow("a cell 9 px lower") << 9 << true;
    }
    void tableRowMiddles()
    {
        QFETCH(int, shift);
        QFETCH(bool, fails);
        QWidget *w = window();
        DatatableParams params;
        params.rowHeight = 77;
        params.columns = {DatatableColumn{QStringLiteral("Nama")},
                          DatatableColumn{QStringLiteral("Role")}};
        auto *tall = new QLabel(QStringLiteral("User"));
        tall->setFixedHeight(36);
        params.rows = {DatatableRow{{new QLabel(QStringLiteral("Ayu")), tall}}};
        auto *table = new Datatable(params, w);
        table->setGeometry(0, 0, 400, 300);
        QVERIFY(show());
        QWidget *cell = table->grid()->cell(0, 1);
        QTRY_VERIFY(cell->isVisible());
        cell->move(cell->pos() + QPoint(0, shift));
        QCOMPARE(!RenderChecks::tableFaults(w).isEmpty(), fails);
    }

    // A table its page gives less height than its rows need draws some rows
    // nowhere and its pagination over the others; one given its height, or
    // more, does not fail.
    void squeezedTable_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("fails");
        QTest::newRow("its height") << 323 << false;
        QTest::newRow("taller") << 500 << false;
        QTest::newRow("squeezed to one row") << 170 << true;
    }
    void squeezedTable()
    {
        QFETCH(int, height);
        QFETCH(bool, fails);
        QWidget *w = window();
        w->resize(400, 600);
        DatatableParams params;
        params.rowHeight = 77;
        params.rowsPerPage = 10;
        params.totalRows = 3;
        params.showPagination = true;
        params.columns = {DatatableColumn{QStringLiteral("Nama")}};
        for (const char *name : {"Ayu", "Budi", "Citra"})
            params.rows.append(DatatableRow{{new QLabel(QLatin1String(name))}});
        auto *table = new Datatable(params, w);
        // Heading 42, three rows of 77, the gap of 10 and the bar of 40.
        QCOMPARE(table->minimumSizeHint().height(), 323);
        table->setGeometry(0, 0, 400, height);
        QVERIFY(show());
        QTRY_VERIFY(table->pager()->isVisible());
        const QStringList faults = RenderChecks::tableFaults(w);
        QVERIFY2(faults.isEmpty() != fails, qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // A wrapped text is cut when its box is lower than its lines, and when a
    // word of it is longer than its line (a file name runs past the edge); a
    // message text that breaks such a word is whole at the same width.
    void wrappedTextsCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("breaksWords");
        QTest::addColumn<int>("height"); // 0: the height it asks for
        QTest::addColumn<bool>("fails");
        const QString words = QStringLiteral("Berkas pengaturan tidak dapat dibaca lagi");
        // A file name: nothing in it to break at (a path breaks after each '/').
        const QString name =
            QStringLiteral("Berkas Rekening_Koran_PT_BPR_Sejahtera_Abadi_2026.pdf hilang");
        QTest::newRow("words that wrap") << words << false << 0 << false;
        QTest::newRow("lower than its lines") << words << false << 12 << true;
        QTest::newRow("a file name longer than a line") << name << false << 0 << true;
        QTest::newRow("a file name broken in a message") << name << true << 0 << false;
    }
    void wrappedTextsCut()
    {
        QFETCH(QString, text);
        QFETCH(bool, breaksWords);
        QFETCH(int, height);
        QFETCH(bool, fails);
        QWidget *w = window();
        QLabel *label = breaksWords ? new MessageLabel(text, w) : new QLabel(text, w);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(0, 0, 120, height > 0 ? height : label->heightForWidth(120));
        QVERIFY(show());
        const QStringList cut = RenderChecks::cutLabels(w);
        QVERIFY2(cut.isEmpty() != fails, qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // A reference fails a shot on a change of look and only then: the same
    // shot, one drawn two levels apart everywhere (another processor's
    // blending) and one with a few edge pixels a shade off match; a light
    // grey fill, a text's colour, a card a pixel lower and another size fail.
    void referencePictures_data()
    {
        QTest::addColumn<QImage>("shot");
        QTest::addColumn<bool>("fails");
        const QImage same = screen();
        QImage apart = same;
        for (int y = 0; y < apart.height(); ++y) {
            for (int x = 0; x < apart.width(); ++x) {
                const QRgb was = apart.pixel(x, y);
                const int off = (x + 2 * y) % 5 - 2;
                const auto level = [off](int c) { return std::clamp(c + off, 0, 255); };
                apart.setPixel(x, y, qRgb(level(qRed(was)), level(qGreen(was)), level(qBlue(was))));
            }
        }
        QImage edges = same;
        for (int i = 0; i < 12; ++i)
            edges.setPixel(150 + 7 * i, 21, qRgb(150, 150, 150));
        QTest::newRow("the same shot") << same << false;
        QTest::newRow("two levels apart everywhere") << apart << false;
        QTest::newRow("a few edge pixels a shade off") << edges << false;
        QTest::newRow("a light grey fill")
            << screen(0, QColor(0x1a, 0x2b, 0x3c), QColor(242, 242, 242)) << true;
        QTest::newRow("a text's colour") << screen(0, QColor(0x44, 0x55, 0x66)) << true;
        QTest::newRow("a card a pixel lower") << screen(1) << true;
        QTest::newRow("another size") << same.copy(0, 0, 400, 299) << true;
    }
    void referencePictures()
    {
        QFETCH(QImage, shot);
        QFETCH(bool, fails);
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ReferenceSet set(dir.filePath(QStringLiteral("references")),
                         dir.filePath(QStringLiteral("faults")));
        qputenv("TALVYN_RENEW_REFERENCES", "1");
        const QString made = set.check(screen(), QStringLiteral("a screen"));
        qunsetenv("TALVYN_RENEW_REFERENCES");
        QVERIFY2(made.isEmpty(), qPrintable(made));
        const QString fault = set.check(shot, QStringLiteral("a screen"));
        QVERIFY2(fault.isEmpty() != fails, qPrintable(fault));
        // A failure leaves the shot and where it differs for the reviewer.
        QCOMPARE(QFileInfo::exists(dir.filePath(QStringLiteral("faults/a_screen.png"))), fails);
    }

    // Renewing takes a shot that differs anywhere, even too little to fail,
    // and leaves an unchanged one's picture alone; a reference that no shot
    // names is told, and removed when renewing.
    void renewingReferences()
    {
        const QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString references = dir.filePath(QStringLiteral("references"));
        qputenv("TALVYN_RENEW_REFERENCES", "1");
        ReferenceSet first(references, dir.filePath(QStringLiteral("faults")));
        for (const char *name : {"kept", "touched", "gone"})
            QVERIFY(first.check(screen(), QLatin1String(name)).isEmpty());
        const auto bytesOf = [&references](const char *name) {
            QFile file(references + QLatin1Char('/') + QLatin1String(name) +
                       QStringLiteral(".png"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray kept = bytesOf("kept");
        const QByteArray touched = bytesOf("touched");
        QImage edge = screen();
        edge.setPixel(200, 21, qRgb(150, 150, 150));

        qunsetenv("TALVYN_RENEW_REFERENCES");
        ReferenceSet checked(references, dir.filePath(QStringLiteral("faults")));
        QVERIFY(checked.check(screen(), QStringLiteral("kept")).isEmpty());
        QVERIFY(checked.check(edge, QStringLiteral("touched")).isEmpty());
        QCOMPARE(checked.unnamed(), QStringList{references + QStringLiteral("/gone.png")});

        qputenv("TALVYN_RENEW_REFERENCES", "1");
        ReferenceSet renewed(references, dir.filePath(QStringLiteral("faults")));
        QVERIFY(renewed.check(screen(), QStringLiteral("kept")).isEmpty());
        QVERIFY(renewed.check(edge, QStringLiteral("touched")).isEmpty());
        QVERIFY(renewed.unnamed().isEmpty());
        qunsetenv("TALVYN_RENEW_REFERENCES");
        QCOMPARE(bytesOf("kept"), kept);
        QVERIFY(bytesOf("touched") != touched);
        QVERIFY(!QFileInfo::exists(references + QStringLiteral("/gone.png")));
    }
};

QTEST_MAIN(TestRenderChecks)
#include "tst_render_checks.moc"
