#include "page_frame_seam.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PageFrameSeam::PageFrameSeam(QWidget *body, QWidget *parent)
    : QWidget(parent)
    , m_body(body)
    , m_title(new QLabel(this))
    , m_back(new QPushButton(QStringLiteral("\u2190"), this))
    , m_forward(new QPushButton(QStringLiteral("\u2192"), this))
    , m_refresh(new QPushButton(QStringLiteral("\u21bb"), this))
{
    setObjectName(QStringLiteral("pageFrame"));
    m_title->setObjectName(QStringLiteral("pageFrameTitle"));
    m_back->setObjectName(QStringLiteral("pageFrameBack"));
    m_forward->setObjectName(QStringLiteral("pageFrameForward"));
    m_refresh->setObjectName(QStringLiteral("pageFrameRefresh"));
    QFont titleFont = m_title->font();
    titleFont.setPixelSize(18);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color: #0E1E35;"));
    for (QPushButton *button : {m_back, m_forward, m_refresh}) {
        button->setFixedSize(32, 32);
        button->setCursor(Qt::PointingHandCursor);
    }

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 12, 20, 12);
    row->setSpacing(8);
    row->addWidget(m_back);
    row->addWidget(m_forward);
    row->addWidget(m_refresh);
    row->addSpacing(8);
    row->addWidget(m_title, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(row);
    layout->addWidget(m_body, 1);

    connect(m_back, &QPushButton::clicked, this, [this] {
        if (m_args.onBack)
            m_args.onBack();
    });
    connect(m_forward, &QPushButton::clicked, this, &PageFrameSeam::forward);
    connect(m_refresh, &QPushButton::clicked, this, [this] {
        if (m_args.onRefresh)
            m_args.onRefresh();
    });
    setArgs({});
}

void PageFrameSeam::setArgs(PageFrameArgs args)
{
    m_args = std::move(args);
    m_title->setText(m_args.pageTitle);
    m_back->setEnabled(bool(m_args.onBack));
    m_forward->setEnabled(bool(m_args.onForward) || m_args.webviewCanGoForward);
    m_refresh->setEnabled(bool(m_args.onRefresh));
}

void PageFrameSeam::forward()
{
    if (m_args.onForward)
        m_args.onForward();
    else if (m_args.webviewCanGoForward && m_args.iframeController)
        m_args.iframeController(QStringLiteral("go-forward"));
}
