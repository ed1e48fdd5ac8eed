#pragma once

#include "footer_information.h"

/*
 * The footer at the bottom of the home dashboard and of the terms, privacy
 * and contact pages: a column, as tall as its content, holding the footer
 * information.
 */
class Footer : public QWidget
{
    Q_OBJECT

public:
    explicit Footer(double maxWidth = FooterInformation::unbounded, QWidget *parent = nullptr);

    FooterInformation *information() const { return m_information; }

private:
    FooterInformation *m_information;
};
