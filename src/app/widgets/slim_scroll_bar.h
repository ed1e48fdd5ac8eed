#pragma once

class QScrollBar;

// Gives a scroll bar the app's slim look: a rounded grey thumb, no arrows, no track.
void makeSlimScrollBar(QScrollBar *bar, int thickness);
