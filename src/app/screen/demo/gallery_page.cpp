#include "gallery_page.h"

#include "style_kit/app/components/divider/app_divider.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/dimensions/app_spacer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

class GalleryPage::Column : public QWidget
{
public:
    using QWidget::QWidget;
    bool unfocusOnTap = false;

protected:
    // Only clicks that no control took arrive here.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (unfocusOnTap) {
            if (QWidget *focused = QApplication::focusWidget())
                focused->clearFocus();
        }
        QWidget::mousePressEvent(event);
    }
};

GalleryPage::GalleryPage(Body body, QWidget *parent)
    : QWidget(parent)
    , m_content(new Column)
    , m_column(new QVBoxLayout(m_content))
{
    const int margin = int(AppSpacer::instance().xxxl());
    m_column->setContentsMargins(margin, margin, margin, margin);
    m_column->setSpacing(int(AppSpacer::instance().md()));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (body == Body::fixed) {
        outer->addWidget(m_content);
        return;
    }
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("galleryPageScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The window's background (it follows the theme) shows through.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_content);
    m_content->setAutoFillBackground(false);
    outer->addWidget(m_scroll);
}

QWidget *GalleryPage::content() const
{
    return m_content;
}

void GalleryPage::addHeading(const QString &text)
{
    m_column->addWidget(AppText::b1(text, std::nullopt, 700));
}

void GalleryPage::addDivider()
{
    m_column->addWidget(new AppDivider);
}

void GalleryPage::addWidget(QWidget *widget, Qt::Alignment alignment)
{
    m_column->addWidget(widget, 0, alignment);
}

void GalleryPage::addSpacing(double height)
{
    m_column->addSpacing(int(height));
}

void GalleryPage::fitToColumn(QWidget *sample)
{
    sample->setSizePolicy(QSizePolicy::Maximum, sample->sizePolicy().verticalPolicy());
    // An explicit minimum wins over the sample's own (its full size).
    sample->setMinimumWidth(1);
}

void GalleryPage::finishColumn() const
{
    m_column->addStretch(1);
}

void GalleryPage::setUnfocusOnBackgroundTap(bool on)
{
    m_content->unfocusOnTap = on;
}
