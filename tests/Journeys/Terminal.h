/*
 * Starts an xterm running cat, expects the window with its title to get the keyboard, and kills
 * the process when destroyed.
 */
#pragma once

#include "Journeys/Desktop.h"
#include "TestSupport/Testing.h"

#include <QProcess>

/// Another application, which has the keyboard.
struct Terminal {
    static inline const QString title = "Another application";
    QProcess process;

    Terminal() {
        process.start("xterm", {"-T", title, "-geometry", "40x8+10+600", "-e", "cat"});
        EXPECT_TRUE(Desktop::hasKeyboard(title));
    }
    ~Terminal() {
        process.kill();
        process.waitForFinished();
    }
};
