#pragma once

#include "TestSupport/Testing.h"

#include <QProcess>

/// The desktop's keyboard, ready before it is needed: xdotool, started ahead, lets go of all the keys at once the
/// moment it is told. On two busy cores a release reached the program 25 to 34 ms after `Desktop::letGo` began, which
/// starts xdotool for it, and 20 to 28 ms after the order with xdotool's pause between keys; this takes 3 to 5 ms.
class ReadyKeys {
public:
    ReadyKeys() {
        m_xdotool.start("xdotool", {"-"});
        EXPECT_TRUE(m_xdotool.waitForStarted());
    }

    ~ReadyKeys() {
        m_xdotool.closeWriteChannel();
        m_xdotool.waitForFinished();
    }

    Q_DISABLE_COPY_MOVE(ReadyKeys)

    void letGo(const QString& keys) {
        m_xdotool.write("keyup --delay 0 " + keys.toUtf8() + '\n');
        EXPECT_TRUE(m_xdotool.waitForBytesWritten());
    }

private:
    QProcess m_xdotool;
};
