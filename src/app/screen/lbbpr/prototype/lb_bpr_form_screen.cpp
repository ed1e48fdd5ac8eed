/*
 * Builds an early form page: the login bar stays at the top, and below it scroll the heading, the
 * month and year choices and two collapsible sections of .txt pickers. The texts and choices come
 * from an LbbprFormVm that lives only as long as the constructor runs. What remains is one
 * PickedFileNotifier per picker, owned by the screen and listed in m_picked in the order the
 * sections are built.
 */
#include "lb_bpr_form_screen.h"

#include "app/components/shared/file_picker/file_picker_component.h"
#include "app/components/shared/header/login_app_bar_header.h"
#include "app/components/shared/select/select.h"
#include "app/components/shared/select/select_menu.h"
#include "lbbpr_form_vm.h"
#include "style_kit/system/localization/app_copy.h"
#include "style_kit/system/style/theme/app_colors.h"
#include "utils/font_family.h"
#include "utils/picked_file_notifier.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString copyText(const char *key)
{
    return AppCopy::instance().tr(QLatin1String(key));
}

// The label has no parent yet; the layout it is added to gives it one. The weight is on Qt's 100
// to 900 scale, so 400 is normal and 700 bold, and the size is in pixels, so it does not follow
// the screen's point scaling.
QLabel *label(const QString &text, int pixelSize, int weight, const QColor &colour)
{
    auto *l = new QLabel(text);
    QFont font(FontFamily::poppins);
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    return l;
}

// A titled section, at most 700 wide on a near-white ground, collapsed at first.
QWidget *collapsibleSection(const QString &title, QWidget *body, const QString &name)
{
    auto *section = new QWidget;
    section->setObjectName(name);
    section->setFixedWidth(700);
    // A plain child widget does not paint its own background, so without this the palette colour
    // set below would not show.
    section->setAutoFillBackground(true);
    QPalette palette = section->palette();
    palette.setColor(QPalette::Window, QColor(AppColors::card));
    section->setPalette(palette);
    auto *column = new QVBoxLayout(section);
    auto *header = new QPushButton(title);
    header->setObjectName(name + QStringLiteral("Header"));
    header->setFlat(true);
    header->setCheckable(true);
    header->setStyleSheet(QStringLiteral("text-align: left; font-weight: 600; padding: 12px;"));
    column->addWidget(header);
    column->addWidget(body);
    // Hidden explicitly to match the unchecked header; otherwise the body would appear together
    // with its section. From then on toggled() passes the checked state straight to setVisible(),
    // so header and body stay in step.
    body->setVisible(false);
    QObject::connect(header, &QPushButton::toggled, body, &QWidget::setVisible);
    return section;
}

} // namespace

QWidget *LbBprFormScreen::buildHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 24, 0, 24);
    auto *heading =
        label(copyText("lbbpr_table_screen.header"), 32, 700, QColor(AppColors::darkText));
    heading->setAlignment(Qt::AlignHCenter);
    column->addWidget(heading);
    auto *subheader =
        label(copyText("lbbpr_table_screen.subheader"), 14, 400, QColor(AppColors::themePrimary));
    subheader->setAlignment(Qt::AlignHCenter);
    subheader->setWordWrap(true);
    // A wrapping label has no natural width of its own, so the fixed width decides where the lines
    // break.
    subheader->setFixedWidth(590);
    column->addWidget(subheader, 0, Qt::AlignHCenter);
    return header;
}

LbBprFormScreen::LbBprFormScreen(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lbBprFormScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(LoginAppBarHeader::login());

    auto *scroll = new QScrollArea;
    // The content follows the width of the viewport, which lets the centred column use the whole
    // page. Otherwise it would keep its own size hint.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    column->addWidget(buildHeader());

    // A local object is enough: its functions are static and return their lists by value, so
    // nothing refers to it once the constructor ends.
    LbbprFormVm vm;
    auto *selects = new QHBoxLayout;
    Select::Params month;
    month.items = vm.getMonth();
    month.label = copyText("lbbpr_form_screen.select_month");
    auto *monthSelect = new Select(month);
    monthSelect->setObjectName(QStringLiteral("lbbprFormMonth"));
    monthSelect->setMaximumWidth(330);
    Select::Params year;
    year.items = vm.getYear();
    year.label = copyText("lbbpr_form_screen.select_year");
    auto *yearSelect = new Select(year);
    yearSelect->setObjectName(QStringLiteral("lbbprFormYear"));
    yearSelect->setMaximumWidth(330);
    selects->addWidget(monthSelect);
    selects->addWidget(yearSelect);
    column->addLayout(selects);

    // Builds the body of one section, with one holder and one picker per form. The index starts at
    // 0 on each call, so the prefix keeps the object names apart: basicPicker0 to basicPicker12
    // and dataPicker0 to dataPicker20.
    const auto pickers = [this](const LbbprTextMapList &forms, const QString &prefix) {
        auto *body = new QWidget;
        auto *rows = new QVBoxLayout(body);
        int index = 0;
        for (const QMap<QString, QString> &form : forms) {
            // Starts with no file. The screen is its parent, not the picker, so m_picked stays
            // valid for as long as the screen does.
            auto *holder = new PickedFileNotifier(std::nullopt, this);
            m_picked.append(holder);
            FilePickerComponent::Params params;
            params.label = form.value(QStringLiteral("title"));
            params.subtitle = form.value(QStringLiteral("format"));
            params.buttonText = QStringLiteral("Choose .txt");
            params.allowedExtensions = {QStringLiteral("txt")};
            params.type = FilePickerType::primary;
            params.height = 40;
            params.previewWidth = 500;
            params.previewHeight = 500;
            params.value = holder;
            auto *picker = new FilePickerComponent(params);
            picker->setObjectName(prefix + QString::number(index++));
            rows->addWidget(picker);
        }
        return body;
    };
    // The order of this statement and the next sets the order of m_picked: the 13 basic-data
    // holders take 0 to 12 and the 21 report holders 13 to 33. Swapping the sections would shift
    // what pickedFiles() returns.
    column->addWidget(
        collapsibleSection(copyText("lbbpr_form_screen.basic_data_bpr"),
                           pickers(vm.getLabelBasicDataBpr(), QStringLiteral("basicPicker")),
                           QStringLiteral("basicDataSection")),
        0,
        Qt::AlignHCenter);
    column->addWidget(
        collapsibleSection(copyText("lbbpr_form_screen.data_lbbpr"),
                           pickers(vm.getLabelDataBpr(), QStringLiteral("dataPicker")),
                           QStringLiteral("reportDataSection")),
        0,
        Qt::AlignHCenter);
    // Takes up the spare height, so that collapsed sections stay at the top instead of spreading
    // out.
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
}

// Nothing to free by hand: the holders are children of this widget and go with it, while m_picked
// only lists them.
LbBprFormScreen::~LbBprFormScreen() = default;
