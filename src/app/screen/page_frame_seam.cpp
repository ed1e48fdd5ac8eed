/*
 * Wraps a body in a GlobalLayout and keeps that one frame across updates. setArgs() stores the
 * arguments, and toParams() translates them for the frame, with the same body each time. The first
 * call creates the frame, so layoutFrame() is null until then; later calls go through
 * rebuildWith().
 */
#include "page_frame_seam.h"

#include "app/components/global/global_layout.h"

#include <QVBoxLayout>

namespace {

GlobalLayout::Params toParams(const PageFrameArgs &args, QWidget *body)
{
    GlobalLayout::Params params;
    params.pageTitle = args.pageTitle;
    params.appBarServices = args.appBarServices;
    params.activeKey = args.activeKey;
    params.drawerModel = AppDrawerModel{args.drawerItems, args.drawerModelKey};
    params.body = body;
    params.onRefresh = args.onRefresh;
    params.iframeController = args.iframeController;
    params.onBack = args.onBack;
    params.onForward = args.onForward;
    params.drawerTitle = args.drawerTitle;
    params.onWebviewItemTap = args.onWebviewItemTap;
    params.webviewCanGoBack = args.webviewCanGoBack;
    params.webviewCanGoForward = args.webviewCanGoForward;
    return params;
}

} // namespace

PageFrameSeam::PageFrameSeam(QWidget *body, QWidget *parent)
    : QWidget(parent)
    , m_body(body)
{
    setObjectName(QStringLiteral("pageFrame"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void PageFrameSeam::setArgs(PageFrameArgs args)
{
    // Stored first, because args is moved from here and both branches below read m_args.
    m_args = std::move(args);
    if (!m_frame) {
        m_frame = new GlobalLayout(toParams(m_args, m_body), this);
        layout()->addWidget(m_frame);
    } else {
        m_frame->rebuildWith(toParams(m_args, m_body));
    }
}
