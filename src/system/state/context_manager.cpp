#include "context_manager.h"

#include <QMap>

namespace {
QMap<ContextKey, CustomContext> &contexts()
{
    static QMap<ContextKey, CustomContext> map;
    return map;
}
} // namespace

QString toString(ContextKey key)
{
    switch (key) {
    case ContextKey::unfinishedForm:
        return QStringLiteral("ContextKey.unfinishedForm");
    }
    return {};
}

void ContextManager::setCustomContext(bool value)
{
    contexts().insert(ContextKey::unfinishedForm, CustomContext{value});
}

std::optional<CustomContext> ContextManager::getCustomContext()
{
    const auto it = contexts().constFind(ContextKey::unfinishedForm);
    if (it == contexts().cend())
        return std::nullopt;
    return *it;
}

void ContextManager::resetForTests()
{
    contexts().clear();
}
