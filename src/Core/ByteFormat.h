#pragma once

#include <QString>

/// Sizes and rates in decimal units.
namespace ByteFormat {

/// "2.5 GB", "17 GB".
QString disk(qint64 bytes);

/// "640 KB/s", "12 MB/s".
QString rate(double bytesPerSecond);

} // namespace ByteFormat
