#include "html_document_page.h"

#include "app/components/shared/consent_letter/html_document_view.h"

#include "app/widgets/tcircular_progress_indicator.h"
#include "system/services/app_local_logger.h"

#include <QFile>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kInnerSpace = 16;

const AppLocalLogger &logger()
{
    static const AppLocalLogger log("talvyn.screen.information");
    return log;
}
} // namespace

HtmlDocumentPage::HtmlDocumentPage(QString assetPath, QWidget *topBar, QWidget *parent)
    : InformationPage(topBar, true, parent)
    , m_assetPath(std::move(assetPath))
    , m_spinnerBox(new QWidget)
    , m_spinner(new TcircularProgressIndicator(m_spinnerBox))
    , m_view(new HtmlDocumentView)
{
    m_spinner->setObjectName(QStringLiteral("htmlDocumentSpinner"));
    auto *spinnerRow = new QHBoxLayout(m_spinnerBox);
    spinnerRow->setContentsMargins(kInnerSpace, kInnerSpace, kInnerSpace, kInnerSpace);
    spinnerRow->addWidget(m_spinner, 0, Qt::AlignCenter);

    m_view->setObjectName(QStringLiteral("htmlDocumentView"));
    m_view->setPadding({kInnerSpace, kInnerSpace, kInnerSpace, kInnerSpace});

    body()->addWidget(m_spinnerBox);
    body()->addWidget(m_view);
    rebuild();
    // The page shows first; the document follows.
    QTimer::singleShot(0, this, &HtmlDocumentPage::loadHtml);
}

void HtmlDocumentPage::loadHtml()
{
    QFile file(m_assetPath);
    if (file.open(QIODevice::ReadOnly)) {
        m_text = QString::fromUtf8(file.readAll());
        if (!m_text.isEmpty())
            m_view->showDocument(m_text);
    } else {
        logger().e(
            QStringLiteral("document %1 not readable: %2").arg(m_assetPath, file.errorString()));
    }
    rebuild();
    Q_EMIT documentRead();
}

void HtmlDocumentPage::rebuild()
{
    m_spinnerBox->setVisible(m_text.isEmpty());
    m_view->setVisible(!m_text.isEmpty());
}
