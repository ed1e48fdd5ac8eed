/*
 * Checks how a button's parameters become its colours, corners, padding, font, laid-out contents
 * and reaction to presses. The look tests fill a ButtonParams, pass it to the static lookFor() and
 * compare the ButtonLook it returns, so they need no widget on screen. The later tests build real
 * buttons, because size hints, the placing of contents and clicks belong to a widget. Rows come
 * from the _data slots, which QTest runs ahead of the slot of the same name; the two are tied by
 * column names.
 */
#include "app/widgets/button.h"
#include "app/widgets/tbutton_text.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// The enums serve as test-data columns, which are stored by meta type; the declarations must stand
// at global scope and before the first addColumn() or QFETCH that uses them.
Q_DECLARE_METATYPE(ButtonType)
Q_DECLARE_METATYPE(BorderRadiusType)
Q_DECLARE_METATYPE(ButtonSize)

namespace {
// The leading FF is dropped: QColor built from a QRgb ignores the alpha byte and is opaque. The
// rest reads as red, green, blue, here 27, 101, 140.
const QColor kBrand(0xFF1B658C);
const QColor kWhite(0xFFFFFFFF);
const QColor kGreyed(0xFFDFDFE1);
const QColor kDanger(0xFFB02222);

// Turns the optional border into text, so one column can hold both a colour and its absence.
// HexArgb gives lower-case digits with alpha first, so 0xFF1B658C becomes "#ff1b658c" and the rows
// must be spelled that way.
QString borderText(const ButtonLook &look)
{
    return look.border ? look.border->name(QColor::HexArgb) : QStringLiteral("none");
}
} // namespace

class TestButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colours_data()
    {
        QTest::addColumn<ButtonType>("type");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QString>("border");
        QTest::addColumn<bool>("raised");

        QTest::newRow("primary") << ButtonType::primary << false << false << kBrand << kWhite
                                 << "none" << true;
        QTest::newRow("secondary")
            << ButtonType::secondary << false << false << kWhite << kBrand << "#ff1b658c" << true;
        QTest::newRow("danger") << ButtonType::danger << false << false << kDanger << kWhite
                                << "none" << true;
        QTest::newRow("light blue") << ButtonType::lightBluePrimary << false << false
                                    << QColor(0xFFE8F0F4) << kBrand << "#ffc8dae3" << true;
        QTest::newRow("danger secondary") << ButtonType::dangerSecondary << false << false << kWhite
                                          << kDanger << "#ffb02222" << true;
        // Grey is enabled yet flat, so elevation cannot be derived from the enabled state.
        QTest::newRow("grey has no elevation")
            << ButtonType::grey << false << false << QColor(0xFFF3F4F6) << QColor(0xFF0E1E35)
            << "#ffe0e4e8" << false;
        QTest::newRow("disabled secondary: no border, white label")
            << ButtonType::secondary << true << false << kGreyed << kWhite << "none" << false;
        QTest::newRow("loading secondary keeps border and text colour")
            << ButtonType::secondary << false << true << kGreyed << kBrand << "#ff1b658c" << false;
        // Disabled wins where both flags are set: the label is white and the border gone, although
        // loading alone would keep both, as the row above shows for secondary.
        QTest::newRow("loading and disabled")
            << ButtonType::dangerSecondary << true << true << kGreyed << kWhite << "none" << false;
    }
    void colours()
    {
        QFETCH(ButtonType, type);
        QFETCH(bool, disabled);
        QFETCH(bool, loading);
        ButtonParams params;
        params.type = type;
        params.isDisabled = disabled;
        params.isLoading = loading;
        const ButtonLook look = Button::lookFor(params);
        QTEST(look.background, "background");
        QTEST(look.foreground, "text");
        QTEST(borderText(look), "border");
        QTEST(look.raised, "raised");
        QCOMPARE(look.enabled, !disabled && !loading);
    }

    void corners_data()
    {
        QTest::addColumn<BorderRadiusType>("type");
        QTest::addColumn<double>("radius");
        QTest::newRow("none: square") << BorderRadiusType::none << 0.0;
        QTest::newRow("small") << BorderRadiusType::small << 8.0;
        QTest::newRow("medium") << BorderRadiusType::medium << 16.0;
        QTest::newRow("large") << BorderRadiusType::large << 30.0;
    }
    void corners()
    {
        QFETCH(BorderRadiusType, type);
        QFETCH(double, radius);
        ButtonParams params;
        params.radiusType = type;
        // With no explicit radius set, the radius type decides, so medium gives 16 on all four
        // corners.
        QCOMPARE(Button::lookFor(params).radii, CornerRadii::all(radius));
        params.borderRadius = CornerRadii{2, 3, 4, 5}; // an explicit radius always wins
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(Button::lookFor(params).radii, (CornerRadii{2, 3, 4, 5}));
    }

    void sizes_data()
    {
        QTest::addColumn<ButtonSize>("size");
        QTest::addColumn<QMargins>("padding");
        QTest::addColumn<int>("fontSize");
        // QMargins takes left, top, right, bottom: small has 16 at the sides and 8 above and
        // below.
        QTest::newRow("small") << ButtonSize::small << QMargins(16, 8, 16, 8) << 14;
        QTest::newRow("medium") << ButtonSize::medium << QMargins(24, 12, 24, 12) << 16;
        QTest::newRow("large") << ButtonSize::large << QMargins(32, 16, 32, 16) << 18;
        QTest::newRow("expanded") << ButtonSize::expanded << QMargins(16, 16, 16, 16) << 18;
    }
    void sizes()
    {
        QFETCH(ButtonSize, size);
        ButtonParams params;
        params.size = size;
        ButtonLook look = Button::lookFor(params);
        QTEST(look.padding, "padding");
        QTEST(look.font.pixelSize(), "fontSize");
        QCOMPARE(look.font.family(), QStringLiteral("Poppins"));

        // Explicit values replace those derived from the size; the same params object is reused,
        // so the size is still set and must lose.
        params.padding = QMargins(1, 2, 3, 4);
        params.fontSize = 11;
        params.fontFamily = QStringLiteral("Mulish");
        look = Button::lookFor(params);
        QCOMPARE(look.padding, QMargins(1, 2, 3, 4));
        QCOMPARE(look.font.pixelSize(), 11);
        QCOMPARE(look.font.family(), QStringLiteral("Mulish"));
    }

    void pressRules_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("calls");
        QTest::newRow("enabled") << false << false << 2; // mouse and keyboard
        QTest::newRow("disabled") << true << false << 0;
        QTest::newRow("loading") << false << true << 0;
    }
    void pressRules()
    {
        QFETCH(bool, disabled);
        QFETCH(bool, loading);
        int calls = 0;
        ButtonParams params;
        params.label = QStringLiteral("Kirim");
        params.onPressed = [&] { ++calls; };
        params.isDisabled = disabled;
        params.isLoading = loading;
        Button button(params);
        button.resize(button.sizeHint());
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::keyClick(&button, Qt::Key_Space);
        QTEST(calls, "calls");
    }

    void loadingKeepsItsWidthAndShowsTheSpinnerFirst()
    {
        ButtonParams params;
        params.label = QStringLiteral("Simpan");
        params.width = 200;
        Button button(params);
        // Taken before loading starts, as the hint must not change when the spinner joins the
        // content; otherwise a layout would shift around the button.
        const QSize idle = button.sizeHint();
        button.setIsLoading(true);
        QCOMPARE(button.sizeHint().width(), 200);
        QCOMPARE(button.sizeHint(), idle);

        params.isLoading = true;
        // The empty QIcon still claims a piece of its own, so the row holds three pieces. The
        // fixed width is dropped next, letting the hint follow the content.
        params.icon = IconLook{QIcon(), 20, std::nullopt};
        params.width.reset();
        button.setParams(params);
        button.resize(button.sizeHint());
        const QList<PaintedButton::Piece> pieces = button.contentPieces(button.bodyRect());
        // QCOMPARE returns on failure, so the indexing below cannot run past a shorter list.
        QCOMPARE(pieces.size(), 3);
        QCOMPARE(pieces[0].kind, PaintedButton::Piece::Icon);
        QCOMPARE(pieces[1].kind, PaintedButton::Piece::Spinner);
        QCOMPARE(pieces[2].kind, PaintedButton::Piece::Label);
        // QRectF::right() is left plus width, without QRect's one-pixel offset, so these
        // differences are the true gaps.
        QCOMPARE(pieces[1].rect.left() - pieces[0].rect.right(), 4.0);
        QCOMPARE(pieces[2].rect.left() - pieces[1].rect.right(), 10.0);
        QCOMPARE(pieces[1].rect.width(), 16.0); // as large as the font size
        // The row is centred in the body.
        const QRectF inner = button.bodyRect().marginsRemoved(QMarginsF(button.look().padding));
        QCOMPARE(qRound(pieces[0].rect.left() - inner.left()),
                 qRound(inner.right() - pieces[2].rect.right()));
    }

    void box_data()
    {
        QTest::addColumn<ButtonSize>("size");
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QRect>("body");
        // The parent gives the button 500 px.
        QTest::newRow("expanded fills whatever width says")
            << ButtonSize::expanded << 120.0 << int(Qt::AlignCenter) << QRect(0, 0, 500, 56);
        // (500 - 120) / 2 = 190 px remain on the left.
        QTest::newRow("fixed width, centred")
            << ButtonSize::small << 120.0 << int(Qt::AlignCenter) << QRect(190, 0, 120, 40);
        QTest::newRow("fixed width, centre-left")
            << ButtonSize::small << 120.0 << int(Qt::AlignLeft | Qt::AlignVCenter)
            << QRect(0, 0, 120, 40);
        QTest::newRow("fixed width, centre-right")
            << ButtonSize::small << 120.0 << int(Qt::AlignRight | Qt::AlignVCenter)
            << QRect(380, 0, 120, 40);
    }
    void box()
    {
        QFETCH(ButtonSize, size);
        QFETCH(double, width);
        QFETCH(int, alignment);
        QFETCH(QRect, body);
        QWidget parent;
        auto *column = new QVBoxLayout(&parent);
        column->setContentsMargins(0, 0, 0, 0);
        ButtonParams params;
        params.label = QStringLiteral("Ajukan");
        params.size = size;
        params.width = width;
        params.height = size == ButtonSize::expanded ? 56 : 40;
        params.alignment = Qt::Alignment(alignment);
        auto *button = new Button(params, &parent);
        column->addWidget(button);
        parent.resize(500, 100);
        parent.show();
        // The widget takes the column's whole width even where its body is 120 px wide.
        QCOMPARE(button->width(), 500);
        // The body is moved up to y = 0 before comparing, as the rows state no vertical position:
        // its top depends on the height the layout hands out.
        QCOMPARE(button->bodyRect().toRect().adjusted(
                     0, -button->bodyRect().top(), 0, -button->bodyRect().top()),
                 body);

        // Only the body takes presses.
        QSignalSpy clicks(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->bodyRect().center().toPoint());
        // Picks a point beside the body: x = 2 when there is room on the left, otherwise 5 px past
        // its right edge, such as 119 + 5 = 124 for the left-aligned body.
        const QPoint outside = body.left() > 0 ? QPoint(2, button->height() / 2)
                                               : QPoint(body.right() + 5, button->height() / 2);
        if (body.width() < 500)
            QTest::mouseClick(button, Qt::LeftButton, {}, outside);
        QCOMPARE(clicks.count(), 1);
    }

    void pillButton()
    {
        int calls = 0;
        TbuttonText pill(
            QStringLiteral("Lihat"), [&] { ++calls; }, QColor(0xFF4190EF));
        QCOMPARE(pill.sizeHint(), QSize(200, 50));
        // 25 is half the height of 50, so the ends are half circles.
        QCOMPARE(pill.look().radii, CornerRadii::all(25));
        QCOMPARE(pill.look().font.pixelSize(), 12);
        QCOMPARE(pill.look().font.weight(), QFont::Light);
        pill.resize(200, 50);
        pill.show();
        QTest::mouseClick(&pill, Qt::LeftButton);
        QCOMPARE(calls, 1);
    }
};

QTEST_MAIN(TestButton)
#include "tst_button.moc"
