/*
 * Shows thirty sample periods, ten to a page, under the login bar and the heading shared with the
 * form page. The constructor builds the frame with a table that has no columns or rows yet, then
 * calls showPage(1). showPage() describes one page completely and hands that to the same table,
 * and the page callback it passes along leads back into showPage() for the next page.
 */
#include "lb_bpr_table_screen.h"

#include "app/components/shared/datatable/datatable.h"
#include "app/components/shared/header/login_app_bar_header.h"
#include "app/widgets/control_icons.h"
#include "app/widgets/tbutton_text.h"
#include "lb_bpr_form_screen.h"
#include "style_kit/app/components/image/app_icon.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"

#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString copyText(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

QLabel *cell(const QString &text)
{
    auto *l = new QLabel(text);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(QColor(AppColors::darkText).name()));
    return l;
}

} // namespace

QList<QVariantMap> LbBprTableScreen::sampleRows()
{
    const QVariantMap row{{QStringLiteral("period"), QStringLiteral("Oktober 2024")},
                          {QStringLiteral("upload_date"), QStringLiteral("01 Juli 2024")},
                          {QStringLiteral("current_uploaded"), 23},
                          {QStringLiteral("total_upload"), 36}};
    // The copies share one map through Qt's implicit sharing, so thirty rows cost little more than
    // one.
    return QList<QVariantMap>(30, row);
}

LbBprTableScreen::LbBprTableScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lbBprTableScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(LoginAppBarHeader::login());

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(LbBprFormScreen::buildHeader());
    // An early page: the button does nothing yet.
    auto *upload = new TbuttonText(
        copyText("lbbpr_table_screen.upload_lbbpr"), [] {}, QColor(AppColors::themePrimary));
    upload->setObjectName(QStringLiteral("lbbprTableUpload"));
    upload->setFixedSize(200, 50);
    column->addWidget(upload, 0, Qt::AlignHCenter);

    DatatableParams params;
    params.rowsPerPage = kRowsPerPage;
    params.showPagination = true;
    // The table has to exist before showPage() runs, which only replaces its parameters and never
    // creates it.
    m_table = new Datatable(params);
    m_table->setObjectName(QStringLiteral("lbbprSampleTable"));
    m_table->setFixedWidth(700);
    column->addWidget(m_table, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    showPage(1);
}

// Pages count from 1; page 0 would start the slice at index -10. The parameters are built from
// scratch each time, so whatever the table should keep, such as the page size, has to be set here
// again.
void LbBprTableScreen::showPage(int page)
{
    DatatableParams params;
    params.rowsPerPage = kRowsPerPage;
    params.showPagination = true;
    params.currentPage = page;
    const QList<QVariantMap> rows = sampleRows();
    // The size of the whole source, not of the slice: 30 rows at ten to a page make three pages,
    // though each call passes ten rows at most.
    params.totalRows = int(rows.size());
    for (const char *key : {"lbbpr_table_screen.period",
                            "lbbpr_table_screen.upload_date",
                            "lbbpr_table_screen.upload_progress",
                            "lbbpr_table_screen.details"}) {
        // The order of the keys is the order of the columns, and the cells of each row below must
        // follow it: period, upload date, progress, details.
        DatatableColumn column;
        column.label = copyText(key);
        params.columns.append(column);
    }
    // The table shows what it is given: this page's slice of the source.
    for (int i = (page - 1) * kRowsPerPage; i < rows.size() && i < page * kRowsPerPage; ++i) {
        // Page 3 runs from index 20 to 29. The size check in the loop ends a short last page
        // early, and a page past the end, such as page 4 starting at 30, gets no rows.
        const QVariantMap &row = rows.at(i);
        auto *details = new QToolButton;
        details->setIcon(sharedIcon(ControlIcons::named("visibility").resourcePath()));
        details->setAutoRaise(true);
        DatatableRow tableRow;
        // The progress cell joins the two counts into one text, here "23/36".
        tableRow.cells = {cell(row.value(QStringLiteral("period")).toString()),
                          cell(row.value(QStringLiteral("upload_date")).toString()),
                          cell(QStringLiteral("%1/%2")
                                   .arg(row.value(QStringLiteral("current_uploaded")).toInt())
                                   .arg(row.value(QStringLiteral("total_upload")).toInt())),
                          details};
        params.rows.append(tableRow);
    }
    // The callback is stored outside this object, so it holds a guarded pointer and does nothing
    // once the screen is gone.
    QPointer<LbBprTableScreen> self(this);
    params.onPageChanged = [self](int next) {
        if (self)
            self->showPage(next);
    };
    // The parameters are moved away here, so everything, the callback included, has to be set
    // before this line.
    m_table->setParams(std::move(params));
    // Measured after the new rows are in, so that the scroll area scrolls the page rather than
    // squeezing the table.
    m_table->setMinimumHeight(m_table->minimumSizeHint().height());
}
