#include "linkage_credit_main_screen.h"

#include "linkage_credit_step_page.h"
#include "linkage_credit_vm.h"

#include "app/components/global/app_drawer_model.h"
#include "app/components/global/global_layout.h"
#include "app/screen/linkage_colending/form_page.h"
#include "app/widgets/ttext_body.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "system/state/context_manager.h"
#include "utils/font_family.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Vm = LinkageCreditMainScreenVm;

constexpr int kIconSize = 32;
constexpr int kItemHeight = 115;

QString copyOf(const QString &key)
{
    return AppCopy::instance().tr(key);
}

TtextBody *stepText(const QString &text, QRgb colour)
{
    auto *label = new TtextBody(text, 14, 600, Qt::AlignLeft, QColor(colour), FontFamily::poppins);
    label->setWordWrap(true);
    // The block is narrow: a text on two lines keeps the room for both.
    label->setFixedWidth(110);
    label->setFixedHeight(label->heightForWidth(110));
    return label;
}

} // namespace

LinkageCreditStepItem::LinkageCreditStepItem(Vm::StepIcon look, bool last, QWidget *parent)
    : QWidget(parent)
    , m_look(std::move(look))
    , m_last(last)
{
    setObjectName(QStringLiteral("linkageCreditStep%1").arg(m_look.index));
    // 180 wide where there is room; in the narrowest window the connectors
    // give up a few pixels so the page needs no sideways scrolling.
    setFixedHeight(kItemHeight);
    setMinimumWidth(last ? 110 : 130);
    setMaximumWidth(last ? 110 : 180);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, kIconSize + 4, 0, 0);
    column->setSpacing(0);
    m_block = new QWidget;
    m_block->setObjectName(QStringLiteral("linkageCreditStepTitle%1").arg(m_look.index));
    m_block->setFixedWidth(110);
    m_block->setAccessibleName(Vm::getStepTitle(m_look.index));
    // A step already shown, other than the current one, is a way back to it:
    // what a click on it does, Enter or Space does from the keys. The current
    // step and one never shown lead nowhere, so they are no stop for the
    // keys, which go straight on to the step's fields.
    if (leadsSomewhere()) {
        m_block->setCursor(Qt::PointingHandCursor);
        m_block->setFocusPolicy(Qt::TabFocus);
        m_block->setProperty("takesFocusRing", true);
    }
    auto *texts = new QVBoxLayout(m_block);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(0);
    const bool unvisited = m_look.status == Vm::kUnvisited;
    TtextBody *title =
        stepText(Vm::getStepTitle(m_look.index), unvisited ? AppColors::stepIdle : AppColors::hint);
    TtextBody *name = stepText(Vm::getStepSubTitle(m_look.index),
                               unvisited ? AppColors::stepIdle : AppColors::darkText);
    m_textHeight = title->height() + name->height();
    texts->addWidget(title);
    texts->addWidget(name);
    m_block->installEventFilter(this);
    column->addWidget(m_block, 0, Qt::AlignLeft);
    column->addStretch();
}

int LinkageCreditStepItem::neededHeight() const
{
    return kIconSize + 4 + m_textHeight;
}

bool LinkageCreditStepItem::leadsSomewhere() const
{
    return m_look.status == Vm::kCompleted || m_look.status == Vm::kIncomplete;
}

bool LinkageCreditStepItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_block && event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT tapped(m_look.index);
        return true;
    }
    if (watched == m_block && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
            key->key() == Qt::Key_Space) {
            if (!key->isAutoRepeat())
                Q_EMIT tapped(m_look.index);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void LinkageCreditStepItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour(m_look.colour);
    const QRectF icon(2, 2, kIconSize - 4, kIconSize - 4);
    switch (m_look.icon) {
    case Vm::StepIconKind::ringWithDot:
        painter.setPen(QPen(colour, 2.5));
        painter.drawEllipse(icon);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(icon.center(), 5, 5);
        break;
    case Vm::StepIconKind::checkCircle: {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawEllipse(icon);
        QPainterPath tick;
        tick.moveTo(icon.left() + 8, icon.center().y());
        tick.lineTo(icon.center().x() - 2, icon.bottom() - 8);
        tick.lineTo(icon.right() - 7, icon.top() + 9);
        painter.setPen(QPen(QColor(AppColors::white), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
        break;
    }
    case Vm::StepIconKind::emptyCircle:
        painter.setPen(QPen(colour, 2.5));
        painter.drawEllipse(icon);
        break;
    case Vm::StepIconKind::warning: {
        QPainterPath triangle;
        triangle.moveTo(icon.center().x(), icon.top() + 1);
        triangle.lineTo(icon.right(), icon.bottom() - 2);
        triangle.lineTo(icon.left(), icon.bottom() - 2);
        triangle.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(triangle);
        painter.setPen(QPen(QColor(AppColors::white), 2.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(icon.center().x(), icon.top() + 10),
                         QPointF(icon.center().x(), icon.bottom() - 11));
        painter.drawPoint(QPointF(icon.center().x(), icon.bottom() - 6));
        break;
    }
    }
    if (m_last)
        return;
    const bool reached = m_look.status == Vm::kCompleted || m_look.status == Vm::kFocusedCompleted;
    painter.setPen(QPen(QColor(reached ? AppColors::primary : AppColors::stepIdle), 2));
    const int y = kIconSize / 2;
    painter.drawLine(QPointF(kIconSize + 4, y), QPointF(width(), y));
}

LinkageCreditMainScreen::LinkageCreditMainScreen(QWidget *parent)
    : QWidget(parent)
    , m_mainVm(new LinkageCreditMainScreenVm(this))
    , m_creditVm(new LinkageCreditVm(this))
{
    setObjectName(QStringLiteral("linkageCreditMainScreen"));
    const FormPage::Body page = FormPage::build(QStringLiteral("linkageCredit"));
    m_scroll = page.scroll;
    page.column->addWidget(
        FormPage::heading(copyOf(QStringLiteral("linkage_credit.main_screen.page_title")),
                          copyOf(QStringLiteral("linkage_credit.main_screen.page_subtitle")),
                          12,
                          FontFamily::poppins));
    page.column->addSpacing(40);
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("linkageCreditStepBar"));
    bar->setFixedHeight(kItemHeight);
    m_bar = new QHBoxLayout(bar);
    m_bar->setContentsMargins(0, 0, 0, 0);
    m_bar->setSpacing(0);
    page.column->addWidget(bar, 0, Qt::AlignHCenter);
    page.column->addSpacing(20);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("linkageCreditStepContent"));
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    page.column->addWidget(content);

    m_frame = new GlobalLayout(frameParams());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    connect(m_mainVm, &LinkageCreditMainScreenVm::changed, this, &LinkageCreditMainScreen::rebuild);
    ContextManager::setCustomContext(false);
    // The first step's page, made here, asks for the provinces: once per opening.
    rebuild();
}

LinkageCreditMainScreen::~LinkageCreditMainScreen()
{
    // The step pages talk to the view models while they go.
    delete m_frame;
}

GlobalLayout::Params LinkageCreditMainScreen::frameParams()
{
    GlobalLayout::Params params;
    params.pageTitle = copyOf(QStringLiteral("linkage_credit.main_screen.page_title"));
    params.appBarServices = {
        AppBarServices{QStringLiteral("assets/images/linkage_appbar_monochrome.svg"), 52}};
    params.activeKey = QStringLiteral("linkage_kredit");
    params.drawerModel = AppDrawerModel::linkage();
    params.body = m_scroll;
    params.onRefresh = [this] { resetForm(); };
    const int step = m_mainVm->currentStep();
    if (step >= 1)
        params.onBack = [this] { m_mainVm->goToPreviousStep(); };
    const QString status = m_mainVm->statusOf(step);
    if ((status == Vm::kCompleted || status == Vm::kFocusedCompleted) && step < 3)
        params.onForward = [this] { m_mainVm->goToNextStep(); };
    return params;
}

void LinkageCreditMainScreen::rebuild()
{
    // A step change takes away the control that had the focus (the step's
    // button, a step of the bar); the new step's page takes it, so that Tab
    // goes on from there rather than from the window's first control.
    QWidget *focused = QApplication::focusWidget();
    const bool focusHere = !focused || isAncestorOf(focused);
    const int shownStep = m_shownStep;
    // A step of the bar has the focus only by the keys (a click leaves it
    // where it was): the same step of the new bar takes it back, ringed.
    int focusedTitle = -1;
    for (int i = 0; i < m_bar->count(); ++i) {
        auto *item = qobject_cast<LinkageCreditStepItem *>(m_bar->itemAt(i)->widget());
        if (item && item->titleBlock()->hasFocus())
            focusedTitle = i;
    }
    m_frame->rebuildWith(frameParams());
    rebuildStepBar();
    rebuildStepContent();
    if (focusHere && m_shownStep != shownStep && shownStep >= 0 && m_stepPage) {
        m_stepPage->setFocus(Qt::OtherFocusReason);
    } else if (focusedTitle >= 0 && focusedTitle < m_bar->count()) {
        if (auto *item =
                qobject_cast<LinkageCreditStepItem *>(m_bar->itemAt(focusedTitle)->widget()))
            item->titleBlock()->setFocus(Qt::ShortcutFocusReason);
    }
}

void LinkageCreditMainScreen::rebuildStepBar()
{
    while (QLayoutItem *item = m_bar->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QMap<int, Vm::StepIcon> &icons = m_mainVm->stepIcons();
    QList<LinkageCreditStepItem *> items;
    int height = kItemHeight;
    for (auto it = icons.cbegin(); it != icons.cend(); ++it) {
        auto *item = new LinkageCreditStepItem(it.value(), it.key() == m_mainVm->totalSteps() - 1);
        // Queued: the jump rebuilds the bar, which deletes the tapped item.
        connect(
            item, &LinkageCreditStepItem::tapped, m_mainVm, &Vm::jumpToStep, Qt::QueuedConnection);
        m_bar->addWidget(item);
        items << item;
        height = std::max(height, item->neededHeight());
    }
    // A name that wraps to a third line (the app's font is wider than the
    // one the bar was measured for) makes the whole bar taller rather than
    // cut the line off, or leave it outside the ring the keys draw round
    // it; the items keep one height, so that their icons stay on one line.
    for (LinkageCreditStepItem *item : std::as_const(items))
        item->setFixedHeight(height);
    m_bar->parentWidget()->setFixedHeight(height);
}

void LinkageCreditMainScreen::rebuildStepContent()
{
    const int step = m_mainVm->currentStep();
    if (m_mainVm->previousStep() != step) {
        // After the new page is shown, so the scroll acts on its content.
        QTimer::singleShot(0, this, [this, step] {
            scrollToTop();
            m_mainVm->setPreviousStep(step);
        });
    }
    // The same step keeps its page and the page's state; another step gets a new page.
    if (step == m_shownStep && m_stepPage)
        return;
    delete m_stepPage;
    m_stepPage = pageFor(step);
    m_content->addWidget(m_stepPage);
    m_shownStep = step;
}

QWidget *LinkageCreditMainScreen::pageFor(int step) const
{
    QWidget *page = nullptr;
    if (step == 0)
        page = new LinkageCreditStepOneScreen(m_creditVm, m_mainVm);
    else if (step == 1)
        page = new LinkageCreditStepTwoScreen(m_creditVm, m_mainVm);
    else if (step == 2)
        page = new LinkageCreditStepThreeScreen(m_creditVm, m_mainVm);
    else
        page = new LinkageCreditStepFiveScreen(m_creditVm, m_mainVm);
    page->setObjectName(QStringLiteral("linkageCreditStepPage%1").arg(step));
    return page;
}

void LinkageCreditMainScreen::scrollToTop()
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    auto *animation = new QPropertyAnimation(bar, "value", bar);
    animation->setObjectName(QStringLiteral("linkageCreditScrollToTop"));
    animation->setDuration(kScrollMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setEndValue(0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void LinkageCreditMainScreen::resetForm()
{
    m_mainVm->reset();
    m_creditVm->reset();
    m_creditVm->apiGetMasterGeoList(LinkageCreditVm::kProvinsi, QString(), QString(), QString());
    m_scroll->verticalScrollBar()->setValue(0);
}
