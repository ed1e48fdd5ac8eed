#include "footer.h"

#include <QVBoxLayout>

Footer::Footer(double maxWidth, QWidget *parent)
    : QWidget(parent)
    , m_information(new FooterInformation(maxWidth))
{
    setObjectName(QStringLiteral("footer"));
    // As tall as its content at the width it gets.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_information);
}
