#pragma once

#include "gallery_page.h"

class AppAnimatedSlide;
class AppAnimatedStack;

// Gallery page: the kit's slide-in wrapper and its page stack.
class AnimationListScreen : public GalleryPage
{
    Q_OBJECT

public:
    explicit AnimationListScreen(QWidget *parent = nullptr);

    AppAnimatedSlide *slide() const { return m_slide; }

private:
    AppAnimatedSlide *m_slide;
    AppAnimatedStack *m_stack;
};
