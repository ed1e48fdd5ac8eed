#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class AppIconButton;

/*
 * The kit's top bar, 57 high: an optional back button (it runs the given
 * action, else goes back from the bar: closes the dialog or the page it sits
 * on), the title view and action views at the end. The named constructors
 * are the kit's variants; colours the caller leaves out follow the theme.
 */
class AppBarHeader : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 57;

    struct Params
    {
        QWidget *title = nullptr;
        std::function<void()> onBackPressed;
        std::optional<QColor> iconColor;       // none: the theme's on-primary colour
        std::optional<QColor> backgroundColor; // none: the theme's dark primary colour
        double elevation = 0;
        QList<QWidget *> actions;
        bool showBackButton = false;
    };

    explicit AppBarHeader(Params params, QWidget *parent = nullptr);

    static AppBarHeader *main();
    static AppBarHeader *white(std::function<void()> onBackPressed);
    static AppBarHeader *transparent(std::function<void()> onBackPressed);
    static AppBarHeader *black(std::function<void()> onBackPressed);
    static AppBarHeader *primary(const QString &title, std::function<void()> onBackPressed = {});
    static AppBarHeader *primarySearchBar(std::function<void()> onBackPressed,
                                          std::function<void()> onClear,
                                          std::function<void(const QString &)> onSearch);

    AppIconButton *backButton() const { return m_back; }
    QWidget *title() const { return m_params.title; }
    QColor backgroundColor() const;
    QColor iconColor() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void goBack();

    Params m_params;
    AppIconButton *m_back = nullptr;
};
