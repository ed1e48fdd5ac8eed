#pragma once

#include "linkage_credit_main_screen_vm.h"

#include "app/components/global/global_layout.h"

#include <QPointer>
#include <QWidget>

class LinkageCreditVm;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

// One step of the wizard's step bar: the status icon with its connector, and
// the step's title and subtitle, which jump to the step when tapped.
class LinkageCreditStepItem : public QWidget
{
    Q_OBJECT

public:
    LinkageCreditStepItem(LinkageCreditMainScreenVm::StepIcon look,
                          bool last,
                          QWidget *parent = nullptr);

    const LinkageCreditMainScreenVm::StepIcon &look() const { return m_look; }
    QWidget *titleBlock() const { return m_block; }
    // A jump to the step changes what is shown: it was shown before and is
    // not the current one.
    bool leadsSomewhere() const;
    // The height that holds its icon and its whole title and name.
    int neededHeight() const;
    QSize sizeHint() const override { return {maximumWidth(), minimumHeight()}; }

Q_SIGNALS:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LinkageCreditMainScreenVm::StepIcon m_look;
    bool m_last;
    QWidget *m_block;
    // The title's and the name's heights, held for their lines at its width.
    int m_textHeight = 0;
};

/*
 * The linkage credit application: one page that owns the wizard's two view
 * models for its lifetime and shows a title, the four-step bar and the page
 * of the current step. Every change of step scrolls the page to the top; the
 * frame's refresh starts the application over.
 */
class LinkageCreditMainScreen : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kScrollMs = 500;

    explicit LinkageCreditMainScreen(QWidget *parent = nullptr);
    ~LinkageCreditMainScreen() override;

    LinkageCreditMainScreenVm *mainVm() const { return m_mainVm; }
    LinkageCreditVm *creditVm() const { return m_creditVm; }
    GlobalLayout *frame() const { return m_frame; }
    QScrollArea *scrollArea() const { return m_scroll; }
    QWidget *stepPage() const { return m_stepPage; }

private:
    GlobalLayout::Params frameParams();
    void rebuild();
    void rebuildStepBar();
    void rebuildStepContent();
    void scrollToTop();
    void resetForm();
    QWidget *pageFor(int step) const;

    LinkageCreditMainScreenVm *m_mainVm;
    LinkageCreditVm *m_creditVm;
    GlobalLayout *m_frame = nullptr;
    QScrollArea *m_scroll = nullptr;
    QHBoxLayout *m_bar = nullptr;
    QVBoxLayout *m_content = nullptr;
    QPointer<QWidget> m_stepPage;
    int m_shownStep = -1;
};
