#pragma once

#include <QList>
#include <QString>

#include <optional>

/// The recovery file that a running Firefox rewrites every few seconds. It holds no private windows and no page text.
namespace FirefoxSession {

struct Tab {
    QString title;
    QString url;
};

/// The tabs of the profile that was used last, the front window's first. Nothing when no file can be read. It blocks.
std::optional<QList<Tab>> openTabs();

} // namespace FirefoxSession
