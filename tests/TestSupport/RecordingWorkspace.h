#pragma once

#include "Platform/Workspace/Workspace.h"

/// Opens nothing and remembers what it was asked to. QCoro would move from a returned member that is not const.
struct RecordingWorkspace : Workspace {
    QList<QUrl> opened;
    QStringList revealed;
    Result<> outcome;

    QCoro::Task<Result<>> open(QUrl url) override {
        opened.append(url);
        co_return std::as_const(outcome);
    }

    QCoro::Task<Result<>> reveal(QString path) override {
        revealed.append(path);
        co_return std::as_const(outcome);
    }
};
