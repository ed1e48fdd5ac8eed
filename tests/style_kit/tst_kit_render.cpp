// Renders every kit control in its states to PNG files under the build folder
// (kit_render/), one file per control and state plus one contact sheet per
// kind, so that a person can look at fonts, colours and sizes.
#include "support/contact_sheet.h"
#include "support/kit_metrics.h"
#include "support/render_checks.h"

#include "style_kit/app/components/button/app_dropdown.h"
#include "style_kit/app/components/button/app_elevated_button.h"
#include "style_kit/app/components/button/app_icon_button.h"
#include "style_kit/app/components/button/app_text_button.h"
#include "style_kit/app/components/divider/app_custom_divider.h"
#include "style_kit/app/components/divider/app_divider.h"
#include "style_kit/app/components/divider/app_dotted_divider.h"
#include "style_kit/app/components/image/app_asset_image.h"
#include "style_kit/app/components/image/app_cached_image.h"
#include "style_kit/app/components/image/app_image_loader.h"
#include "style_kit/app/components/input/app_input.h"
#include "style_kit/app/components/input/app_input_icon.h"
#include "style_kit/app/components/input/app_search_box.h"
#include "style_kit/app/components/text/app_rich_text.h"
#include "style_kit/app/components/text/app_text.h"
#include "style_kit/system/style/theme/app_theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

// Stands in for the image loader so that pictures come without a network and look the same in each
// run.
class FixedLoader : public AppImageLoader
{
public:
    QCoro::Task<QImage> load(QUrl url) override
    {
        // An address whose path ends in "broken" yields a null image, which is how the failed
        // state is brought about further down.
        if (url.path().endsWith(QLatin1String("broken")))
            co_return QImage();
        QImage image(320, 200, QImage::Format_ARGB32);
        image.fill(QColor(0xFF4190EF));
        QPainter p(&image);
        // The dark strip covers rows 120 to 199 of 200, so a picture that is flipped or cropped at
        // the bottom is easy to spot.
        p.fillRect(0, 120, 320, 80, QColor(0xFF1C3C6B));
        co_return image;
    }
};

} // namespace

class TestKitRender : public QObject
{
    Q_OBJECT

private:
    // Set once in initTestCase, while m_prefix changes with the data row. Together they keep the
    // two window sizes apart in one folder.
    QString m_dir;
    QString m_prefix;
    // Owns the windows made by place(). A placed control is a child of its window, so pointers to
    // controls are dead after the next newPage.
    QList<QWidget *> m_hosts;
    int m_pageWidth = 0;
    QColor m_background;
    // Gathers the shots of one kind until saveSheet writes and clears them. Pages and sheets are
    // independent: one page can feed several sheets.
    QList<Shot> m_shots;

    // Shows w alone in a white window of the page's width (left-aligned controls keep
    // their own width), sized to the height the control asks for at that width.
    template<typename W>
    W *place(W *w, Qt::Alignment alignment = {})
    {
        auto *host = new QWidget;
        host->setObjectName(QStringLiteral("renderHost"));
        host->setAutoFillBackground(true);
        QPalette pal = host->palette();
        pal.setColor(QPalette::Window, m_background);
        host->setPalette(pal);
        auto *column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
        // Keeps the layout from forcing a minimum size on the window, so the resize below holds
        // and a control that needs more room is not hidden by a window that grew with it.
        column->setSizeConstraint(QLayout::SetNoConstraint);
        column->addWidget(w, 0, alignment);
        // An empty alignment means full page width; with one set, the control gets the width it
        // asks for, while the window stays as wide as the page.
        const int width = alignment ? w->sizeHint().width() : m_pageWidth;
        // Wrapping controls need their height worked out for the chosen width, because their size
        // hint may assume a different one.
        const int height =
            w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
        // A size hint can be zero or negative when a control has no preference, hence the minimum
        // of one pixel.
        host->resize(alignment ? m_pageWidth : width, std::max(height, 1));
        host->show();
        // On failure QVERIFY leaves with a return that has no value, which does not fit a function
        // returning W*. Inside the lambda it compiles; a failure is recorded and place() still
        // returns the control.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(host)); }();
        // A shown window focuses its first field; the plain shots show none focused.
        if (QWidget *focused = host->focusWidget())
            focused->clearFocus();
        m_hosts.append(host);
        return w;
    }

    void shoot(QWidget *w, const QString &name)
    {
        // Lets pending layout, style and paint events run, so the picture shows the state just set
        // by the caller.
        QCoreApplication::processEvents();
        // The control shows whole in its page, and none of its texts is cut.
        CHECK_INSIDE(w, w->window());
        CHECK_TEXTS(w->window());
        CHECK_LAYOUT(w->window());
        // Takes the control alone, not the window around it, so the image has the control's own
        // size.
        const QImage image = w->grab().toImage();
        QVERIFY2(!image.isNull(), qPrintable(name));
        // Gives names such as w400_elevated_primary_hover.png. The three texts are filled in by
        // one arg call, so a percent sign in one of them is not taken for a placeholder.
        const QString file = QStringLiteral("%1/%2%3.png").arg(m_dir, m_prefix, name);
        QVERIFY2(image.save(file), qPrintable(file));
        m_shots.append({name, image});
    }

    void shootStates(QAbstractButton *b, const QString &name, bool focusable = true)
    {
        // The pointer of the offscreen platform may rest over a new window.
        b->setAttribute(Qt::WA_UnderMouse, false);
        shoot(b, name + QStringLiteral("_normal"));
        // Hover is set through the attribute that the style reads, so the real pointer does not
        // have to move.
        b->setAttribute(Qt::WA_UnderMouse, true);
        shoot(b, name + QStringLiteral("_hover"));
        b->setAttribute(Qt::WA_UnderMouse, false);
        // Shows the button as pressed without emitting a signal, so its handler does not run.
        b->setDown(true);
        shoot(b, name + QStringLiteral("_pressed"));
        b->setDown(false);
        if (focusable) {
            b->window()->activateWindow();
            // A widget gets the keyboard focus only in an active window, so the wait has to come
            // before setFocus.
            QVERIFY(QTest::qWaitForWindowActive(b->window()));
            // Activation may already have focused it; the keyboard's focus comes anew.
            b->clearFocus();
            b->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(b->hasFocus());
            shoot(b, name + QStringLiteral("_focused"));
            b->clearFocus();
        }
        // Comes last because disabling a button also takes its focus away.
        b->setEnabled(false);
        shoot(b, name + QStringLiteral("_disabled"));
        b->setEnabled(true);
    }

    void saveSheet(const QString &kind)
    {
        const QString file = QStringLiteral("%1/%2sheet_%3.png").arg(m_dir, m_prefix, kind);
        QVERIFY(contactSheet(m_shots).save(file));
        // Without this the next sheet would repeat the shots of this one.
        m_shots.clear();
    }

    void newPage(const QSizeF &metrics, int pageWidth)
    {
        // The old windows go before the metrics change, so no control built for the previous scale
        // is alive when the new one is set. Callers must not touch controls from the page before.
        qDeleteAll(m_hosts);
        m_hosts.clear();
        KitMetrics::use(metrics);
        m_pageWidth = pageWidth;
        // Read anew for each page, so a theme toggle made before newPage also reaches the window
        // background.
        m_background = AppTheme::active()->dynamicScaffoldBgColor();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The folder comes from the build as a macro holding a string literal.
        m_dir = QStringLiteral(KIT_RENDER_DIR);
        QVERIFY(QDir().mkpath(m_dir));
    }

    void cleanupTestCase()
    {
        // The last page has no newPage after it, so its windows are deleted here, before the test
        // loader is taken out.
        qDeleteAll(m_hosts);
        AppImageLoader::install(nullptr);
    }

    void render_data()
    {
        QTest::addColumn<QSizeF>("metrics");
        QTest::addColumn<int>("pageWidth");
        QTest::addColumn<QString>("prefix");
        // A narrow window keeps the scaled sizes readable; the desktop row shows the real size.
        QTest::newRow("400x800") << QSizeF(400, 800) << 400 << QStringLiteral("w400_");
        // By the rule tested in tst_app_scales, text is scaled by 1366 / 350, about 3.9, in this
        // row, against 400 / 350, about 1.14, in the one above. The prefix keeps their files
        // apart.
        QTest::newRow("1366x768") << QSizeF(1366, 768) << 1366 << QStringLiteral("w1366_");
    }

    void render()
    {
        QFETCH(QSizeF, metrics);
        QFETCH(int, pageWidth);
        QFETCH(QString, prefix);
        m_prefix = prefix;
        // The controls want a handler, but no click is sent in this test, so it has nothing to do.
        const auto noop = [] {};

        newPage(metrics, pageWidth);
        using B = AppElevatedButton;
        // The list holds functions and not finished buttons: each button is built when its turn
        // comes, goes straight into place() and is owned by its window from then on.
        const QList<std::pair<QString, std::function<B *()>>> elevated = {
            {"primary", [&] { return B::primary(QStringLiteral("Primary"), noop); }},
            {"error", [&] { return B::error(QStringLiteral("Error"), noop); }},
            {"warning", [&] { return B::warning(QStringLiteral("Warning"), noop); }},
            {"outlinedPrimary",
             [&] { return B::outlinedPrimary(QStringLiteral("Outlined Primary"), noop); }},
            {"secondary", [&] { return B::secondary(noop); }},
            {"primaryLight", [&] { return B::primaryLight(noop); }},
            {"primaryTransparent", [&] { return B::primaryTransparent(noop); }},
            {"subduedDefault", [&] { return B::subduedDefault(noop); }},
            {"outlinedCritical", [&] { return B::outlinedCritical(noop); }},
            {"outlinedWarning", [&] { return B::outlinedWarning(noop); }},
            {"withIconShrinkWrap",
             [&] {
                 AppElevatedButton::Options o;
                 o.backgroundColor = QColor(0xFF1C3C6B);
                 o.textColor = Qt::white;
                 o.icon = AppIcon::person();
                 o.shrinkWrap = true;
                 return new B(QStringLiteral("Login"), noop, o);
             }},
            {"withSvgExpanded",
             [&] {
                 AppElevatedButton::Options o;
                 o.svgIcon = QStringLiteral("assets/icons/download.svg");
                 o.isOutlined = true;
                 o.isExpanded = true;
                 return new B(QStringLiteral("Download"), noop, o);
             }},
        };
        // The name from the list becomes part of the file name, so it has to be unique within its
        // kind; a repeated one would overwrite the earlier pictures.
        for (const auto &[name, make] : elevated)
            shootStates(place(make()), QStringLiteral("elevated_") + name);
        saveSheet(QStringLiteral("elevated"));

        using T = AppTextButton;
        const QList<std::pair<QString, std::function<T *()>>> textButtons = {
            {"primaryText", [&] { return T::primaryText(noop); }},
            {"primary", [&] { return T::primary(noop, true); }},
            {"secondary", [&] { return T::secondary(noop); }},
            {"critical", [&] { return T::critical(noop, true); }},
            {"warning", [&] { return T::warning(noop); }},
            {"success", [&] { return T::success(noop, true); }},
            {"rating", [&] { return T::rating(noop); }},
        };
        // The final false leaves out the focused shot for these buttons, and for the icon buttons
        // below.
        for (const auto &[name, make] : textButtons)
            shootStates(place(make()), QStringLiteral("text_button_") + name, false);
        using I = AppIconButton;
        const QList<std::pair<QString, std::function<I *()>>> iconButtons = {
            {"primary", [&] { return I::primary(noop); }},
            {"primaryBorder", [&] { return I::primaryBorder(AppIcon::search(), noop); }},
            {"white", [&] { return I::white(noop); }},
            {"black", [&] { return I::black(noop); }},
            {"transparent", [&] { return I::transparent(AppIcon::close(), noop); }},
        };
        for (const auto &[name, make] : iconButtons) {
            // Aligned left so the icon button keeps its own size; without an alignment it would be
            // laid out over the full page width.
            I *b = place(make(), Qt::AlignLeft);
            shootStates(b, QStringLiteral("icon_button_") + name, false);
        }
        AppDropdown *dropdown = place(AppDropdown::primary([](const QString &) {}));
        // The hint has to be shot first, since choosing an entry on the same control replaces it.
        shoot(dropdown, QStringLiteral("dropdown_hint"));
        dropdown->setCurrentIndex(2);
        shoot(dropdown, QStringLiteral("dropdown_value"));
        // m_shots was not cleared since the elevated sheet, so text buttons, icon buttons and the
        // dropdown share this one.
        saveSheet(QStringLiteral("other_buttons"));

        newPage(metrics, pageWidth);
        const QList<std::pair<QString, std::function<AppText *()>>> texts = {
            {"label", [] { return AppText::label(QStringLiteral("label")); }},
            {"labelCenter", [] { return AppText::labelCenter(); }},
            {"paragraph", [] { return AppText::paragraph(QStringLiteral("paragraph")); }},
            {"paragraphBold",
             [] {
                 return AppText::paragraph(
                     QStringLiteral("paragraph bold"), Qt::AlignLeading, {}, true);
             }},
            {"b1", [] { return AppText::b1(QStringLiteral("b1")); }},
            {"b1Center", [] { return AppText::b1Center(QStringLiteral("b1Center")); }},
            {"b2", [] { return AppText::b2(); }},
            {"caption",
             [] {
                 return AppText::caption(
                     QStringLiteral("caption"), Qt::AlignLeading, QColor(0xFF616469));
             }},
            {"badge", [] { return AppText::badge(QStringLiteral("badge")); }},
            {"smallest", [] { return AppText::smallest(QStringLiteral("smallest")); }},
            {"headline",
             [] {
                 return AppText::headline(QStringLiteral("headline"), QColor(0xFF1B658C), true);
             }},
            {"sectionHeader", [] { return AppText::sectionHeader(); }},
            {"h1", [] { return AppText::h1(); }},
            {"h2", [] { return AppText::h2(QStringLiteral("h2")); }},
            {"h3", [] { return AppText::h3(); }},
            {"h4", [] { return AppText::h4(); }},
            {"h5", [] { return AppText::h5(QStringLiteral("h5")); }},
            {"hero", [] { return AppText::hero(); }},
            {"title", [] { return AppText::title(); }},
            {"formInput", [] { return AppText::formInput(); }},
            {"paragraphElided",
             [] {
                 return AppText::paragraph(
                     QStringLiteral("A long paragraph that runs over more than three lines, so "
                                    "that the kit cuts it "
                                    "at the end of the third line with an ellipsis and never shows "
                                    "the fourth line "
                                    "of text, however wide the window is made in the end by the "
                                    "person using it."));
             }},
            {"richText",
             [] {
                 // The style and colour are read when the function runs, which is after newPage
                 // has set the metrics, so the text follows the current scale and theme.
                 return new AppRichText(QStringLiteral("A dialog message centred over two lines, "
                                                       "as the kit's dialogs show it."),
                                        AppTextStyle::instance().label(),
                                        AppTheme::active()->dynamicTextBlack());
             }},
        };
        for (const auto &[name, make] : texts)
            shoot(place(make()), QStringLiteral("text_") + name);
        saveSheet(QStringLiteral("texts"));

        newPage(metrics, pageWidth);
        // Static because install takes a pointer and the loader stays installed after render()
        // returns, until cleanupTestCase replaces it.
        static FixedLoader loader;
        AppImageLoader::install(&loader);
        // Works on plain QWidget pointers. Where the concrete type is needed later, as for the
        // cached image's state(), the caller keeps its own pointer.
        const auto addLeft = [this](QWidget *w) { return place(w, Qt::AlignLeft); };
        shoot(addLeft(
                  new AppAssetImage(QStringLiteral("assets/images/default_no_image.png"), 120, 80)),
              QStringLiteral("image_asset_cover"));
        // There is no picture to load at this path, so the shot records what the control shows in
        // its place.
        shoot(addLeft(new AppAssetImage(QStringLiteral("assets/images/missing.png"), 80, 80)),
              QStringLiteral("image_asset_missing"));
        shoot(addLeft(new AppAssetImage(
                  QStringLiteral("assets/icons/person.svg"), 48, 48, AppBoxFit::contain)),
              QStringLiteral("image_asset_svg"));
        auto *cached = new AppCachedImage(QStringLiteral("https://images.example/photo"), 160, 100);
        addLeft(cached);
        // Loading is asynchronous, so the test polls while events run; a shot taken at once could
        // catch the state before the picture arrives. The 160 by 100 box has the same proportions
        // as the 320 by 200 test picture.
        QTRY_COMPARE(cached->state(), AppCachedImage::State::loaded);
        shoot(cached, QStringLiteral("image_cached_loaded"));
        shoot(
            addLeft(new AppCachedImage(QStringLiteral("https://images.example/broken"), 160, 100)),
            QStringLiteral("image_cached_failed"));
        shoot(addLeft(new AppCustomDivider(30, 5, QColor(0xFF4190EF))),
              QStringLiteral("divider_custom"));
        // This divider and the dotted one are placed without an alignment and so span the page,
        // unlike the custom one above, which keeps its own width.
        shoot(place(new AppDivider), QStringLiteral("divider_theme"));
        shoot(place(new AppDottedDivider(QColor(0xFF91979D))), QStringLiteral("divider_dotted"));
        saveSheet(QStringLiteral("images_dividers"));

        newPage(metrics, pageWidth);
        AppInput *basic = place(AppInput::basic());
        // The three shots build on one another: hint in the empty field, then typed text, then the
        // same text with focus. Changing the order would change what the pictures show.
        shoot(basic, QStringLiteral("input_basic_hint"));
        basic->setText(QStringLiteral("Typed text"));
        shoot(basic, QStringLiteral("input_basic_text"));
        basic->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(basic->window()));
        basic->lineEdit()->setFocus(Qt::MouseFocusReason);
        // Asks the control and not the line edit, so the shot waits until the control itself knows
        // that its field has focus.
        QTRY_VERIFY(basic->hasFieldFocus());
        shoot(basic, QStringLiteral("input_basic_focused"));
        basic->lineEdit()->clearFocus();
        AppInputOptions off;
        off.hint = QStringLiteral("Disabled Input");
        off.enabled = false;
        // Both border colours are the same, so the outline of this field does not depend on focus.
        off.borderColor = QColor(0xFFC2C9D1);
        off.focusedBorderColor = QColor(0xFFC2C9D1);
        AppInput *disabled = place(new AppInput(off));
        shoot(disabled, QStringLiteral("input_disabled_hint"));
        // The field is disabled for the user, but text set from code must still appear.
        disabled->setText(QStringLiteral("Read only value"));
        shoot(disabled, QStringLiteral("input_disabled_text"));
        AppInput *date = place(AppInput::datePicker(noop));
        shoot(date, QStringLiteral("input_date_hint"));
        date->setText(QStringLiteral("05 Mar 2024"));
        shoot(date, QStringLiteral("input_date_value"));
        auto *search = place(new AppSearchBox(QStringLiteral("Search"), noop));
        shoot(search, QStringLiteral("search_empty"));
        // The text stays in the field for the remaining shots, including the one of the hovered
        // icon at its end.
        search->setText(QStringLiteral("bank"));
        shoot(search, QStringLiteral("search_text"));
        search->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(search->window()));
        search->lineEdit()->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(search->hasFieldFocus());
        shoot(search, QStringLiteral("search_focused"));
        // Marks the icon alone as hovered; the field keeps its focus and text from the shot
        // before.
        search->suffixIconWidget()->setAttribute(Qt::WA_UnderMouse, true);
        shoot(search, QStringLiteral("search_clear_hover"));
        saveSheet(QStringLiteral("inputs"));

        // The dark theme, as the gallery shows it after a toggle.
        AppTheme::active()->toggleTheme();
        // Has to follow the toggle, because newPage reads the window background from the active
        // theme. It also deletes the light page, so the controls below are built under the dark
        // theme.
        newPage(metrics, pageWidth);
        shoot(place(AppElevatedButton::primary(QStringLiteral("Primary"), noop)),
              QStringLiteral("dark_elevated_primary"));
        shoot(place(AppElevatedButton::outlinedPrimary(QStringLiteral("Outlined"), noop)),
              QStringLiteral("dark_elevated_outlined"));
        shoot(place(AppText::paragraph(QStringLiteral("paragraph"))),
              QStringLiteral("dark_text_paragraph"));
        shoot(place(new AppSearchBox(QStringLiteral("Search"), noop)),
              QStringLiteral("dark_search"));
        shoot(place(new AppDivider), QStringLiteral("dark_divider"));
        saveSheet(QStringLiteral("dark"));
        // The active theme is shared by the whole process; without the switch back the next data
        // row would draw its light pages dark.
        AppTheme::active()->toggleTheme();
    }
};

QTEST_MAIN(TestKitRender)
#include "tst_kit_render.moc"
