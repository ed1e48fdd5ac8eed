/*
 * Keeps one process-wide services pointer, null until install sets it, without owning it.
 */
#include "tutorial_card_services.h"

namespace {
TutorialCardServices *g_services = nullptr;
}

TutorialCardServices *TutorialCardServices::installed()
{
    return g_services;
}

void TutorialCardServices::install(TutorialCardServices *services)
{
    g_services = services;
}
