/*
 * Builds twelve round keys in a grid of three columns and passes their clicks to the callbacks
 * given at construction. The keys paint themselves, taking colours from the theme and measures
 * from the window width at each paint. The pad holds no entered digits, only the list of keys in
 * reading order, which key() looks up by number.
 */
#include "app_number_keypad.h"

#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/style/dimensions/app_spacer.h"
#include "style_kit/system/style/focus_look.h"
#include "style_kit/system/style/media_query/app_query.h"
#include "style_kit/system/style/text_style/app_text_style.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kSplash(AppColors::splashBlue);

// One key: a round ink surface with a digit or an icon in the theme's text colour.
class KeypadKey : public QAbstractButton
{
public:
    // A key has either a digit or an icon: without a digit, paintEvent() draws the icon.
    KeypadKey(std::optional<int> digit, AppIcon icon, QWidget *parent)
        : QAbstractButton(parent)
        , m_digit(digit)
        , m_icon(std::move(icon))
    {
        const double width = AppQuery::instance().width();
        // At a window width of 400 a key is 96 high and at least 64 wide with a digit, or 60 with
        // an icon; the layout may widen it.
        setFixedHeight(int(std::round(width * 0.24)));
        setMinimumWidth(int(std::round(width * (m_digit ? 0.16 : 0.15))));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        if (m_digit)
            setText(QString::number(*m_digit));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double width = AppQuery::instance().width();
        const double side = width * (m_digit ? 0.16 : 0.15);
        const double pad = AppSpacer::instance().sm();
        // The ink keeps its own size in the middle of the key, however wide the column is. At a
        // width of 400 and a pad of 8, a digit's ink is 64 by 80.
        QRectF box(0, 0, side, side + 2 * pad);
        box.moveCenter(QRectF(rect()).center());
        if (isDown() || underMouse() || FocusLook::shows(this)) {
            QPainterPath ink;
            // Qt limits each radius to half the side, so a 64 by 80 box gets radii of 32 and 40
            // and the ink becomes an oval.
            ink.addRoundedRect(box, 64, 64);
            QColor veil = kSplash;
            // Hover and keyboard focus share the weaker veil; a press shows the full colour.
            if (!isDown())
                veil.setAlphaF(0.6);
            p.fillPath(ink, veil);
        }
        const QColor ink = AppTheme::active()->dynamicTextBlack();
        // Taking the pad off again leaves a square of the key's side, in which the digit or icon
        // is centred.
        const QRectF content = box.adjusted(0, pad, 0, -pad);
        if (m_digit) {
            AppTextStyleData style = AppTextStyle::instance().h3();
            style.weight = 400;
            p.setFont(style.font());
            p.setPen(ink);
            p.drawText(content, Qt::AlignCenter, text());
        } else {
            // The icon takes half of that square: 30 px for a side of 60.
            const double iconSide = std::min(content.width(), content.height()) * 0.5;
            QRectF icon(0, 0, iconSide, iconSide);
            icon.moveCenter(content.center());
            m_icon.paint(p, icon, ink);
        }
    }
    // The button does not repaint on hover by itself here, so both events ask for it; otherwise
    // the veil would appear or vanish late.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    std::optional<int> m_digit;
    AppIcon m_icon;
};

} // namespace

// The callbacks are copied into the click handlers, so the pad needs no members for them. An empty
// callback is allowed, and its key then does nothing.
AppNumberKeypad::AppNumberKeypad(std::function<void(int)> onNumberPressed,
                                 std::function<void()> onDeletePressed,
                                 std::function<void()> onFingerprintPressed,
                                 bool isFingerprintDisabled,
                                 bool isVisible,
                                 QWidget *parent)
    : QWidget(parent)
{
    // The two flags are accepted as every caller passes them; the pad looks and
    // acts the same whatever they say.
    Q_UNUSED(isFingerprintDisabled);
    Q_UNUSED(isVisible);
    setObjectName(QStringLiteral("appNumberKeypad"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    for (int number = 1; number <= 12; ++number) {
        KeypadKey *key = nullptr;
        if (number <= 9 || number == 11) {
            // The keys count in reading order, so position 11 stands for the digit 0 and positions
            // 1 to 9 for themselves. The handler captures the digit by value, since each pass of
            // the loop has its own.
            const int digit = number == 11 ? 0 : number;
            key = new KeypadKey(digit, AppIcon(), this);
            connect(key, &QAbstractButton::clicked, this, [onNumberPressed, digit] {
                if (onNumberPressed)
                    onNumberPressed(digit);
            });
        } else if (number == 10) {
            key = new KeypadKey(std::nullopt,
                                AppIcon::fromAsset(QStringLiteral("assets/icons/fingerprint.svg")),
                                this);
            connect(key, &QAbstractButton::clicked, this, [onFingerprintPressed] {
                if (onFingerprintPressed)
                    onFingerprintPressed();
            });
        } else {
            key = new KeypadKey(
                std::nullopt,
                AppIcon::fromAsset(QStringLiteral("assets/icons/backspace_outlined.svg")),
                this);
            connect(key, &QAbstractButton::clicked, this, [onDeletePressed] {
                if (onDeletePressed)
                    onDeletePressed();
            });
        }
        key->setObjectName(QStringLiteral("keypadKey_%1").arg(number));
        // Counting from zero gives row and column: key 11 goes to 10 / 3 = 3 and 10 % 3 = 1, the
        // middle of the fourth row.
        grid->addWidget(key, (number - 1) / 3, (number - 1) % 3);
        // Keys must be appended in number order, because key() finds number n at index n - 1.
        m_keys.append(key);
    }
    // Equal stretch shares the free width evenly among the columns, although icon keys have a
    // smaller minimum than digit keys.
    for (int c = 0; c < 3; ++c)
        grid->setColumnStretch(c, 1);
    // The keys store no theme colour, so a repaint of the pad and the keys on it is enough.
    connect(AppTheme::active(), &AppTheme::changed, this, [this] { update(); });
}

// A number outside 1 to 12 gives null, which the caller must check.
QAbstractButton *AppNumberKeypad::key(int number) const
{
    return number >= 1 && number <= 12 ? m_keys.at(number - 1) : nullptr;
}
