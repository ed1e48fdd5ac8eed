/*
 * Builds a form pane whose page adds its own rows, and scales it to the window. The spacers of the
 * pane and of addGap start at zero height and are listed in m_gaps with their base size;
 * applyWindowSize gives them their real height, so it has to run after the page has filled the
 * form. The line back to the login page is refitted both when it is resized and when its fonts
 * change.
 */
#include "password_form_pane.h"

#include "app/components/shared/form/form.h"
#include "app/components/shared/input/input_decoration.h"
#include "app/components/shared/sign_in/sign_in_widgets.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/route/app_navigator.h"
#include "system/route/app_routes.h"
#include "utils/font_family.h"

#include <QBoxLayout>
#include <QEvent>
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

// The layout that takes the spacer owns it; m_gaps only points to it, so a spacer must not be
// removed from its layout while it is listed there.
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

// The parts created here without a parent get one when they are added to a layout that belongs to
// a widget.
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
    formOuter->setSpacing(0);
    m_formColumn->setContentsMargins(0, 0, 0, 0);
    m_formColumn->setSpacing(0);
    // Rows the page adds later go into this nested layout and so still land above the message.
    formOuter->addLayout(m_formColumn);
    m_error->setObjectName(namePrefix + QStringLiteral("ErrorText"));
    m_error->setWordWrap(true);
    m_error->setTextFormat(Qt::PlainText);
    // The space above the message is part of the label, so it disappears with it when there is no
    // message.
    m_error->setContentsMargins(0, 8, 0, 0);
    m_error->hide();
    formOuter->addWidget(m_error);

    m_backText->setObjectName(namePrefix + QStringLiteral("BackToLoginText"));
    m_backLink->setObjectName(namePrefix + QStringLiteral("BackToLoginLink"));
    connect(m_backLink, &SignInLink::clicked, this, [] {
        AppNavigator::instance().clearAndPush(LoginRoute());
    });
    // The line never widens the box: where the box is too narrow for both
    // parts side by side, the link goes under the text (see eventFilter).
    auto *back = new QWidget;
    back->setObjectName(namePrefix + QStringLiteral("BackToLoginLine"));
    // Ignored takes the line's own width wishes out of the layout: it gets the width the column
    // has, and fitBackLine adapts to that.
    back->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    back->installEventFilter(this);
    m_backRow = new QBoxLayout(QBoxLayout::LeftToRight, back);
    m_backRow->setContentsMargins(0, 0, 0, 0);
    m_backRow->setSpacing(4);
    // The stretches centre the pair while it runs left to right; once stacked, each part's
    // AlignHCenter does so instead.
    m_backRow->addStretch(1);
    m_backRow->addWidget(m_backText, 0, Qt::AlignHCenter);
    m_backRow->addWidget(m_backLink, 0, Qt::AlignHCenter);
    m_backRow->addStretch(1);

    // Logo, gap, title, gap, form, gap, back line; the gaps are responsive 24.
    QVBoxLayout *column = m_frame->column();
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    for (QWidget *part : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_form), back}) {
        QSpacerItem *space = gap();
        column->addSpacerItem(space);
        m_gaps.append({space, 24});
        column->addWidget(part);
    }
}

bool PasswordFormPane::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed before m_backRow is set, hence the null check.
    if (event->type() == QEvent::Resize && m_backRow && watched == m_backRow->parentWidget())
        fitBackLine();
    return QWidget::eventFilter(watched, event);
}

void PasswordFormPane::fitBackLine()
{
    const int needed =
        m_backText->sizeHint().width() + m_backRow->spacing() + m_backLink->sizeHint().width();
    const auto direction = needed <= m_backRow->parentWidget()->width() ? QBoxLayout::LeftToRight
                                                                        : QBoxLayout::TopToBottom;
    if (m_backRow->direction() != direction)
        m_backRow->setDirection(direction);
}

// The gap has no height until the next applyWindowSize.
void PasswordFormPane::addGap(double base)
{
    QSpacerItem *space = gap();
    m_formColumn->addSpacerItem(space);
    m_gaps.append({space, base});
}

void PasswordFormPane::setErrorText(const QString &text)
{
    m_error->setText(text);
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
    TextStyle{FontFamily::poppins, s.responsive(14), 400, InputColors::error}.applyTo(m_error);
    TextStyle{FontFamily::poppins, s.responsive(16), 400, kTitleInk}.applyTo(m_backText);
    m_backLink->setStyle(passwordPaneLinkStyle(s.responsive(16), kLinkInk));
    // New fonts change the width needed without necessarily resizing the line, so the event filter
    // alone could miss it. This must follow the two style changes above.
    fitBackLine();
    for (const auto &[space, base] : std::as_const(m_gaps))
        space->changeSize(0, qRound(s.responsive(base)), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // changeSize does not tell the layout, which would go on using its cached sizes. The gaps lie
    // in two layouts, this one and the frame's column, so both are invalidated.
    m_formColumn->invalidate();
    // The column around the form keeps the form's height for the same width
    // until the form says that it changed.
    m_form->updateGeometry();
    m_frame->column()->invalidate();
}
