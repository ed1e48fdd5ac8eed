/*
 * Builds the form column of a password page: logo, title, form with an error line, and a link back
 * to the login page. The page that uses it puts its own rows into the form column, adds spacing
 * with addGap() and reports messages through setErrorText(). Spacers start at zero height and are
 * listed in m_gaps with their unscaled size. applyWindowSize() turns those sizes into real
 * heights, so it has to run after the rows are added and again whenever the window size changes.
 */
#include "password_form_pane.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/input/input_decoration.h"
#include "app/screen/front/login/sign_in_widgets.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

const QColor kTitleInk(AppColors::darkText);
const QColor kLinkInk(AppColors::linkBlue);

QString translated(const QString &key)
{
    return AppCopy::instance().tr(key);
}

// Starts with no height; the caller records it in m_gaps so that applyWindowSize() can size it
// later.
QSpacerItem *gap()
{
    return new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

} // namespace

TextStyle passwordPaneLinkStyle(double size, const QColor &color)
{
    TextStyle style{FontFamily::poppins, size, 500, color};
    style.underline = true;
    return style;
}

PasswordFormPane::PasswordFormPane(const QString &namePrefix,
                                   const QString &titleKey,
                                   QWidget *parent)
    : QWidget(parent)
    , m_frame(new SignInFormFrame(this))
    , m_logo(new SignInPicture(QStringLiteral("assets/images/logo_talvyn_connect_new.svg")))
    , m_title(new QLabel(translated(titleKey)))
    , m_form(new Form)
    , m_formColumn(new QVBoxLayout)
    , m_error(new QLabel)
    , m_backText(new QLabel(translated(QStringLiteral("forgot_password.back_to_login_part_one"))))
    , m_backLink(
          new SignInLink(translated(QStringLiteral("forgot_password.back_to_login_part_two")),
                         passwordPaneLinkStyle(16, kLinkInk)))
{
    setObjectName(namePrefix + QStringLiteral("FormPane"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);

    m_logo->setObjectName(namePrefix + QStringLiteral("Logo"));
    m_title->setObjectName(namePrefix + QStringLiteral("Title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);

    // The form's own rows, then the message under them.
    auto *formOuter = new QVBoxLayout(m_form);
    // With no spacing of its own, the layout leaves the distances to the recorded gaps, which
    // scale with the window; the style's default spacing would not.
    formOuter->setSpacing(0);
    m_formColumn->setContentsMargins(0, 0, 0, 0);
    m_formColumn->setSpacing(0);
    // The rows live in a nested layout, so rows added later by the page still land above the error
    // label.
    formOuter->addLayout(m_formColumn);
    m_error->setObjectName(namePrefix + QStringLiteral("ErrorText"));
    m_error->setWordWrap(true);
    // A QLabel guesses the format by default; plain text shows a message literally even if it
    // contains markup.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setContentsMargins(0, 8, 0, 0);
    // A hidden widget takes no room in the layout, so the 8 pixel margin above the message
    // disappears with it.
    m_error->hide();
    formOuter->addWidget(m_error);

    m_backText->setObjectName(namePrefix + QStringLiteral("BackToLoginText"));
    m_backLink->setObjectName(namePrefix + QStringLiteral("BackToLoginLink"));
    connect(m_backLink, &SignInLink::clicked, this, [] {
        AppNavigator::instance().clearAndPush(LoginRoute());
    });
    auto *back = new QWidget;
    auto *backRow = new QHBoxLayout(back);
    backRow->setContentsMargins(0, 0, 0, 0);
    backRow->setSpacing(4);
    // Equal stretches on both sides keep the text and link together in the middle.
    backRow->addStretch(1);
    backRow->addWidget(m_backText);
    backRow->addWidget(m_backLink);
    backRow->addStretch(1);

    // Logo, gap, title, gap, form, gap, back line; the gaps are responsive 24.
    QVBoxLayout *column = m_frame->column();
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    // The casts give the braced list a single element type, which the range loop needs to deduce
    // it.
    for (QWidget *part : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_form), back}) {
        QSpacerItem *space = gap();
        column->addSpacerItem(space);
        // The layout owns the spacer; m_gaps only keeps a pointer for resizing, so a spacer must
        // not be removed from the layout while it is listed here.
        m_gaps.append({space, 24});
        column->addWidget(part);
    }
}

// Appends a gap below the rows added so far. The base is the unscaled height, and the gap stays at
// zero until the next applyWindowSize().
void PasswordFormPane::addGap(double base)
{
    QSpacerItem *space = gap();
    m_formColumn->addSpacerItem(space);
    m_gaps.append({space, base});
}

void PasswordFormPane::setErrorText(const QString &text)
{
    m_error->setText(text);
    // An empty text hides the line, so passing an empty error code is the way to remove a message.
    m_error->setVisible(!text.isEmpty());
}

void PasswordFormPane::applyWindowSize(const QSizeF &window)
{
    m_scale = SignInScale::forWindow(window);
    const SignInScale &s = m_scale;
    m_logo->setBoxSize({s.responsive(119.5), s.responsive(30)});
    TextStyle{FontFamily::poppins, s.responsive(20), 500, kTitleInk}.applyTo(m_title);
    const int inset = qRound(s.responsive(10));
    m_form->layout()->setContentsMargins(inset, inset, inset, inset);
    TextStyle{FontFamily::poppins, s.responsive(14), 400, InputColors::error}.applyTo(
        m_error);
    TextStyle{FontFamily::poppins, s.responsive(16), 400, kTitleInk}.applyTo(m_backText);
    m_backLink->setStyle(passwordPaneLinkStyle(s.responsive(16), kLinkInk));
    // Each height is computed from the stored base and not from the current height, so repeated
    // resizes do not add up rounding errors.
    for (const auto &[space, base] : std::as_const(m_gaps))
        space->changeSize(0, qRound(s.responsive(base)), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // changeSize() does not tell the layout about the new size; without this call the old heights
    // would stay in its cache.
    m_formColumn->invalidate();
    // The column around the form keeps the form's height for the same width
    // until the form says that it changed.
    m_form->updateGeometry();
    m_frame->column()->invalidate();
}
