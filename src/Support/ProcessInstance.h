#pragma once

#include <QCoreApplication>

#include <utility>

/// Makes the object behind a `shared()`. It is destroyed just before the application, ahead of everything that it was
/// built from.
///
///     static auto& instance = makeProcessInstance<AppSettings>(Defaults::shared(), …);
///     return instance;
template <typename T, typename... Arguments>
T& makeProcessInstance(Arguments&&... arguments) {
    static T* instance = nullptr;
    instance = new T(std::forward<Arguments>(arguments)...);
    qAddPostRoutine([] { delete std::exchange(instance, nullptr); });
    return *instance;
}
