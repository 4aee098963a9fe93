#pragma once

#include "Support/Result.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

/// File operations that never lose data. They block, and any thread may call them.
namespace Files {

enum class Access { standard, ownerOnly };

/// The contents of a regular file. Anything else (a FIFO would block) and anything larger is a failure.
Result<QByteArray> read(const QString& path, qint64 maxBytes = 64 << 20);

/// Replaces the file in one step, creating its folders: after a crash it holds the old or the new contents. An
/// owner-only file's missing folders are made owner-only too.
Result<> write(const QString& path, const QByteArray& contents, Access access = Access::standard);

/// Moves a file, link or folder, and fails when anything is at the destination. A file may cross file systems.
Result<> moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to);
Result<> moveWithoutReplacing(const QString& from, const QString& to);

/// Renames a file that cannot be decoded to a free name beside it, and returns that name.
Result<QString> setAside(const QString& path);

/// The JSON of a stored file; nothing when there is none. A file that cannot be read, or that `isValid` refuses, is set
/// aside, so that the next write cannot destroy it.
std::optional<QJsonValue> loadJson(const QString& path, const std::function<bool(const QJsonValue&)>& isValid);

/// Makes the folder `path` and those between it and `root`, and fails when one of them is a link or not a folder, so
/// that nothing written in `path` lands outside `root`. `root` itself may be a link.
Result<> makeFolderWithin(const QString& root, const QString& path, Access access = Access::standard);

/// Makes the folder and those missing above it open to their owner only (0700), and closes `path` to others where it
/// was open.
Result<> makePrivateFolder(const QString& path);

/// Takes every right of other users from the file, or the folder and everything under it, leaving the owner's as they
/// are. Links are left alone, and not followed.
void closeToOthers(const QString& path);

/// Outside text as one harmless file name: no separator, control character or leading dot or dash, at most 200 bytes.
QString safeName(const QString& text, const QString& fallback);

} // namespace Files
