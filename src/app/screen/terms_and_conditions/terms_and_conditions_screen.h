#pragma once

#include "app/screen/information/html_document_page.h"

// The terms and conditions, shipped with the app as an HTML document.
class TermsAndConditionsScreen : public HtmlDocumentPage
{
    Q_OBJECT

public:
    static QString assetPath() { return QStringLiteral(":/assets/docs/terms_and_conditions.html"); }

    explicit TermsAndConditionsScreen(QWidget *topBar = nullptr, QWidget *parent = nullptr);
};
