/*
 * Turns byte counts and rates into short decimal texts.
 */
#include "Core/ByteFormat.h"

#include "Support/Text.h"

QString ByteFormat::disk(qint64 bytes) {
    const double gigabytes = static_cast<double>(bytes) / 1e9;
    // The digits are chosen before rounding, so 9.97 GB still asks for one decimal.
    return Text::fixed(gigabytes, gigabytes >= 10 ? 0 : 1) + " GB";
}

QString ByteFormat::rate(double bytesPerSecond) {
    return bytesPerSecond >= 1e6 ? Text::fixed(bytesPerSecond / 1e6, 0) + " MB/s"
                                 : Text::fixed(bytesPerSecond / 1e3, 0) + " KB/s";
}
